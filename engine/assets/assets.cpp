// Asset loading and caching.
#include "engine/assets/assets.h"

#include "engine/assets/regular_file.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Turns a type name and a content path into a shared asset, reading and parsing the file only when
// the cache has no entry for the pair. A load goes from the cache to the type's registered loader,
// then through path resolution and the file read, and a loader must be registered before its type
// is first loaded. Deeper checks are kept in a table of their own and run later over whatever the
// cache holds.
std::filesystem::path g_root = ".";
}

void Assets::setContentRoot(std::filesystem::path root) {
    g_root = std::move(root);
    // Cache keys hold relative paths only, so entries from the old root would otherwise answer for
    // files under the new one.
    clearCache();
}
const std::filesystem::path& Assets::contentRoot() { return g_root; }

std::map<std::string, Assets::Loader, std::less<>>& Assets::loaders() {
    // Built at the first call, so a registration made during static initialisation finds the map
    // ready.
    static std::map<std::string, Loader, std::less<>> l;
    return l;
}
std::map<std::string, std::shared_ptr<const void>, std::less<>>& Assets::cache() {
    static std::map<std::string, std::shared_ptr<const void>, std::less<>> c;
    return c;
}

std::map<std::string, Assets::Check, std::less<>>& Assets::checks() {
    static std::map<std::string, Check, std::less<>> c;
    return c;
}

void Assets::registerLoader(std::string type, Loader loader) { loaders()[std::move(type)] = std::move(loader); }
bool Assets::hasLoader(std::string_view type) { return loaders().count(type) > 0; }

std::filesystem::path Assets::resolve(std::string_view rel, std::string& why) {
    if (rel.find('\0') != std::string_view::npos) {
        why = "a content path cannot hold a NUL byte";
        return {};
    }
    std::filesystem::path p(rel);
    bool outside = rel.empty() || p.is_absolute() || p.has_root_name();
    // Compares whole path components: "a..b" passes, while "a/../b" is refused even though it
    // would stay inside the root.
    for (auto& part : p) outside = outside || part == "..";
    if (outside) {
        why = "the path must be relative to the content folder, without \"..\"";
        return {};
    }
    return g_root / p;
}

bool Assets::readFile(std::string_view rel, std::string& bytes, std::string& why) {
    std::filesystem::path file = resolve(rel, why);
    return !file.empty() && readRegularFile(file, bytes, why);
}

namespace {
std::string cacheKey(std::string_view type, std::string_view rel) { return std::string(type) + ":" + std::string(rel); }
}  // namespace

std::shared_ptr<const void> Assets::load(std::string_view type, std::string_view rel, const NamedAt& namedAt,
                                         std::vector<ContentProblem>& problems) {
    // The type is part of the key, so one path loaded as two types gives two entries.
    std::string key = cacheKey(type, rel);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto cannot = [&](const std::string& why) {
        problems.push_back(namedAt().problem("cannot read " + std::string(type) + " " + quotedName(rel) + ": " + why));
        return nullptr;
    };
    auto loader = loaders().find(type);
    if (loader == loaders().end()) return cannot("no loader for assets of type " + std::string(type));
    std::string bytes, why;
    if (!readFile(rel, bytes, why)) return cannot(why);
    auto asset = loader->second(std::move(bytes), std::string(rel), problems);
    // Only successes are kept: a failed asset is read again, and its problems reported again, at
    // each later load.
    if (asset) cache()[key] = asset;
    return asset;
}

void Assets::checkLoaded(std::vector<ContentProblem>& problems) {
    for (const auto& [key, asset] : cache()) {
        // The text before the first colon is the type, so a type name must not contain one.
        auto check = checks().find(std::string_view(key).substr(0, key.find(':')));
        if (check != checks().end()) check->second(asset.get(), problems);
    }
}

void Assets::clearCache() { cache().clear(); }

BUSLINE_JOIN_RUNTIME(Service::Assets, &Assets::clearCache, [] { Assets::setContentRoot("."); })

}  // namespace engine
