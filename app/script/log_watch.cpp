// Following the log for the script's checks and waits.
#include "app/script/log_watch.h"

#include <algorithm>

#include "engine/core/log.h"

namespace app::script {

// Numbers the log lines from construction on and matches them against the texts that the script's
// checks and waits name. The other methods first run catchUp, which moves seen_ up to the newest
// line, so each line is handled once. markNow restarts the list of waits, and waitOver then hands
// out their matches one by one.
LogWatch::LogWatch(const std::vector<Command>& commands) : start_(engine::Log::lineCount()), seen_(start_) {
    for (const Command& c : commands)
        if (c.kind == CommandKind::ExpectLog || c.kind == CommandKind::ExpectNoLog) firstSeen_.emplace(c.text, 0);
    markNow(commands, 0);
}

void LogWatch::catchUp() {
    const auto& held = engine::Log::lines();
    const uint64_t written = engine::Log::lineCount();
    const uint64_t firstHeld = written - held.size();
    // Starts at the oldest line still held if some have gone: with 1000 written and 200 held,
    // firstHeld is 800, and a seen_ of 950 reads held[150] to held[199].
    for (uint64_t n = std::max(seen_, firstHeld); n < written; ++n) {
        const std::string& line = held[static_cast<size_t>(n - firstHeld)];
        if (auto it = firstSeen_.find(line); it != firstSeen_.end() && it->second == 0) it->second = n - start_ + 1;
        if (waitsMatched_ < waits_.size() && line == waits_[waitsMatched_]) ++waitsMatched_;
    }
    seen_ = written;
}

uint64_t LogWatch::runLines() {
    catchUp();
    return seen_ - start_;
}

uint64_t LogWatch::firstLine(const std::string& text) {
    catchUp();
    auto it = firstSeen_.find(text);
    return it == firstSeen_.end() ? 0 : it->second;
}

void LogWatch::markNow(const std::vector<Command>& commands, size_t next) {
    catchUp();
    waits_.clear();
    waitsMatched_ = waitsOver_ = 0;
    for (size_t i = next; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (c.kind == CommandKind::WaitLog)
            waits_.push_back(c.text);
        else if (c.kind != CommandKind::WaitValue)
            break;
    }
}

bool LogWatch::waitOver() {
    catchUp();
    if (waitsOver_ >= waitsMatched_) return false;
    ++waitsOver_;
    return true;
}

}  // namespace app::script
