// Content assets (clips, animator controllers, fonts, ...) loaded by path relative to the content root.
// Paths never leave the content root: absolute paths and ".." are refused.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    /// Reads one asset file; on failure returns nullptr and says why in `error`.
    using Loader = std::function<std::shared_ptr<const void>(const std::filesystem::path& file, const std::string& name,
                                                             std::string& error)>;

    static void setContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();
    /// Registers the loader of an asset type ("AudioClip").
    static void registerLoader(std::string type, Loader loader);
    static bool hasLoader(std::string_view type);
    /// Loads (or returns the cached) asset; nullptr with `error` set when it cannot.
    static std::shared_ptr<const void> load(std::string_view type, std::string_view relativePath, std::string& error);
    template <class T>
    static std::shared_ptr<const T> load(std::string_view relativePath, std::string& error) {
        return std::static_pointer_cast<const T>(load(T::assetTypeName, relativePath, error));
    }
    /// The file behind a relative content path, or empty when the path would leave the content root.
    static std::filesystem::path resolve(std::string_view relativePath);
    static void clearCache();

private:
    static std::map<std::string, Loader, std::less<>>& loaders();
    static std::map<std::string, std::shared_ptr<const void>, std::less<>>& cache();
};

}  // namespace engine
