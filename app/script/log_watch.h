// The script's view of the debug log. The engine keeps only recent lines, so the watch takes in each line as it
// passes and remembers what the script's log checks and waits ask about: its memory follows the script's
// length, never the run's.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/script/script.h"

namespace app::script {

class LogWatch {
public:
    /// Watches from the next line on: the run's lines are those logged from now.
    explicit LogWatch(const std::vector<Command>& commands);

    /// Lines the run has logged so far.
    uint64_t runLines();
    /// Number within the run (from 1) of the first line equal to a text of an `expect log` or `expect nolog`;
    /// 0 when none so far.
    uint64_t firstLine(const std::string& text);
    /// Waits look at lines logged from now on: the wait-log commands from `next` up to the next command that is
    /// not a wait are served, in order, by those lines.
    void markNow(const std::vector<Command>& commands, size_t next);
    /// Whether the line that the next wait-log of the run of waits is looking for has come; each line serves
    /// one wait.
    bool waitOver();

    /// Takes in the lines logged since the last look; called before every frame, so that no line leaves the
    /// engine's history unseen (a single frame would have to log more than the history).
    void catchUp();

private:
    std::map<std::string, uint64_t, std::less<>> firstSeen_;  // checked texts -> first line in the run, or 0
    std::vector<std::string> waits_;                          // texts of the run of waits since the mark, in order
    size_t waitsMatched_ = 0, waitsOver_ = 0;
    uint64_t start_, seen_;
};

}  // namespace app::script
