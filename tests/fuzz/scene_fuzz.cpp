// Fuzzes the scene and prefab loader. One input holds up to eight files split at NUL bytes: the scene
// (fuzz/scene.json), then prefabs fuzz/p1.json ... fuzz/p7.json that it and each other may instance. The content
// folder around them links the real prefabs, animations and sounds, so seeds taken from content/scenes load
// whole, with the game's component types registered.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxFiles = 8;
fs::path g_root;

void removeRoot() {
    std::error_code ec;
    fs::remove_all(g_root, ec);
}

void write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string fileName(int i) { return i == 0 ? "fuzz/scene.json" : "fuzz/p" + std::to_string(i) + ".json"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "busline-scene-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    g_root = pattern;
    atexit(removeRoot);
    fs::create_directories(g_root / "fuzz");
    for (const char* folder : {"prefabs", "anims", "sounds"})
        fs::create_directory_symlink(fs::path(BUSLINE_CONTENT_DIR) / folder, g_root / folder);
    write(g_root / "build.json", R"({"scenes": [{"name": "Fuzz", "file": "fuzz/scene.json"}]})");
    engine::Log::setEcho(false);
    std::vector<engine::ContentProblem> problems;
    if (!engine::openContent(g_root, problems)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < kMaxFiles; ++i) {
        fs::path file = g_root / fileName(i);
        if (rest.data() == nullptr) {
            std::error_code ec;
            fs::remove(file, ec);  // no such file this time: an instance of it is a located error
            continue;
        }
        size_t cut = i + 1 < kMaxFiles ? rest.find('\0') : std::string_view::npos;
        write(file, rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    std::vector<engine::ContentProblem> problems;
    engine::readSceneFile(fileName(0), "Fuzz", problems);
    engine::Log::clear();  // components may report while they are checked; the log must not grow run after run
    return 0;
}
