// The replay folder: names that sort by date, and the last ten kept.
#include "app/replay/replay_folder.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/platform/user_dirs.h"

namespace app::replay {

namespace {
constexpr const char* kExtension = ".blreplay";
}

std::filesystem::path replayFolder() { return engine::userDataDir() / "replays"; }

std::string replayName(const Replay& r, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(date) + "_mode" + std::to_string(r.start.mode) + "_level" + std::to_string(r.start.level) +
           kExtension;
}

std::filesystem::path keepInFolder(const std::filesystem::path& folder, const Replay& r, std::string& error) {
    std::filesystem::path file = folder / replayName(r, std::time(nullptr));
    // Two levels ended within one second: the later one gets a number.
    for (int n = 2; std::filesystem::exists(file); ++n) file = numbered(folder / replayName(r, std::time(nullptr)), n);
    if (!writeFile(file, r, error)) return {};
    std::error_code ec;
    // Oldest first by when they were written (names of one second would not sort so).
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == kExtension) kept.emplace_back(entry.last_write_time(ec), entry.path());
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + kRunsKept < kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
    return file;
}

std::filesystem::path numbered(const std::filesystem::path& file, int n) {
    if (n <= 1) return file;
    return file.parent_path() / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
}

}  // namespace app::replay
