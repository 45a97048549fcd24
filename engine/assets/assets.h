// Content assets (clips, animator controllers, ...) loaded by path relative to the content root.
// Paths never leave the content root: absolute paths, ".." and NUL bytes are refused.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/content_problem.h"

namespace engine {

class Assets {
public:
    /// Makes one asset from its file's bytes (handed over: an asset may keep them); on failure returns nullptr with
    /// every fault, each located in the file (`name`, the content path).
    using Loader = std::function<std::shared_ptr<const void>(std::string bytes, const std::string& name,
                                                             std::vector<ContentProblem>& problems)>;

    static void setContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();
    /// Registers the loader of an asset type ("AudioClip").
    static void registerLoader(std::string type, Loader loader);
    /// Registers the loader of a type whose parser (bytes, name, error) gives the asset, or nullptr with one reason
    /// for the whole file, as a picture or a sound that cannot be decoded.
    template <class T, class Parse>
    static void registerParser(Parse parse) {
        registerLoader(std::string(T::assetTypeName),
                       [parse](std::string bytes, const std::string& name, std::vector<ContentProblem>& problems) {
                           std::string error;
                           std::shared_ptr<const T> asset = parse(std::move(bytes), name, error);
                           if (!asset) problems.push_back({name, "/", error});
                           return std::static_pointer_cast<const void>(asset);
                       });
    }
    /// Registers a deeper check of a loaded asset than its load makes (a picture's whole body, say), run by
    /// `checkLoaded`; it adds every fault it finds, located in the asset's file.
    template <class T, class Check>
    static void registerCheck(Check check) {
        checks()[std::string(T::assetTypeName)] = [check](const void* asset, std::vector<ContentProblem>& problems) {
            check(*static_cast<const T*>(asset), problems);
        };
    }
    /// Runs the deeper checks over every asset loaded so far.
    static void checkLoaded(std::vector<ContentProblem>& problems);
    static bool hasLoader(std::string_view type);
    /// Where content names an asset, spelled out only when its load reports a problem there.
    using NamedAt = std::function<ContentPlace()>;
    /// Loads (or returns the cached) asset that content names at `namedAt`; nullptr when it cannot. A path or file
    /// that cannot be read is reported at `namedAt`, faults inside the file where they are.
    static std::shared_ptr<const void> load(std::string_view type, std::string_view relativePath,
                                            const NamedAt& namedAt, std::vector<ContentProblem>& problems);
    static std::shared_ptr<const void> load(std::string_view type, std::string_view relativePath,
                                            const ContentPlace& namedAt, std::vector<ContentProblem>& problems) {
        return load(type, relativePath, NamedAt([&namedAt] { return namedAt; }), problems);
    }
    template <class T>
    static std::shared_ptr<const T> load(std::string_view relativePath, const ContentPlace& namedAt,
                                         std::vector<ContentProblem>& problems) {
        return std::static_pointer_cast<const T>(load(T::assetTypeName, relativePath, namedAt, problems));
    }
    /// The file behind a relative content path; empty, with the reason in `why`, when it is no content path.
    static std::filesystem::path resolve(std::string_view relativePath, std::string& why);
    /// Reads a whole content file; false with the reason in `why` (a bad path, no such file, a folder, ...).
    static bool readFile(std::string_view relativePath, std::string& bytes, std::string& why);
    static void clearCache();

private:
    using Check = std::function<void(const void* asset, std::vector<ContentProblem>& problems)>;
    static std::map<std::string, Loader, std::less<>>& loaders();
    static std::map<std::string, Check, std::less<>>& checks();
    static std::map<std::string, std::shared_ptr<const void>, std::less<>>& cache();
};

}  // namespace engine
