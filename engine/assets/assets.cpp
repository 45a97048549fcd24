// Asset loading and caching.
#include "engine/assets/assets.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
std::filesystem::path g_root = ".";
}

void Assets::setContentRoot(std::filesystem::path root) {
    g_root = std::move(root);
    clearCache();
}
const std::filesystem::path& Assets::contentRoot() { return g_root; }

std::map<std::string, Assets::Loader, std::less<>>& Assets::loaders() {
    static std::map<std::string, Loader, std::less<>> l;
    return l;
}
std::map<std::string, std::shared_ptr<const void>, std::less<>>& Assets::cache() {
    static std::map<std::string, std::shared_ptr<const void>, std::less<>> c;
    return c;
}

void Assets::registerLoader(std::string type, Loader loader) { loaders()[std::move(type)] = std::move(loader); }
bool Assets::hasLoader(std::string_view type) { return loaders().count(type) > 0; }

std::filesystem::path Assets::resolve(std::string_view rel) {
    std::filesystem::path p(rel);
    if (rel.empty() || p.is_absolute() || p.has_root_name()) return {};
    for (auto& part : p)
        if (part == "..") return {};
    return g_root / p;
}

std::shared_ptr<const void> Assets::load(std::string_view type, std::string_view rel, std::string& error) {
    std::string key = std::string(type) + ":" + std::string(rel);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto loader = loaders().find(type);
    if (loader == loaders().end()) {
        error = "no loader for assets of type " + std::string(type);
        return nullptr;
    }
    std::filesystem::path file = resolve(rel);
    if (file.empty()) {
        error = "asset path \"" + std::string(rel) + "\" must be relative to the content folder, without \"..\"";
        return nullptr;
    }
    auto asset = loader->second(file, std::string(rel), error);
    if (asset) cache()[key] = asset;
    return asset;
}

void Assets::clearCache() { cache().clear(); }

BUSLINE_JOIN_RUNTIME(Service::Assets, &Assets::clearCache, [] { Assets::setContentRoot("."); })

}  // namespace engine
