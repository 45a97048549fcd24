// Runs a parsed script between the frames of a headless run: decides which commands are due (at, after, the
// next frame, a wait for a log line or a value), carries them out and stops at the first failed check.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/runner/frame_driver.h"
#include "app/script/log_watch.h"
#include "app/script/script.h"

namespace app::script {

class Executor : public FrameDriver {
public:
    using State = FrameDriver::State;

    /// `dt` is the run's real seconds per frame; the log lines from now on are the run's own.
    Executor(Script script, double dt, std::filesystem::path screenshotDir);

    /// Runs every command that is due now, `framesRun` frames into the run; call it before each frame and once
    /// after the last.
    State beforeFrame(uint64_t framesRun) override;
    State state() const { return state_; }
    /// "file:line: command: what was found" after a failure.
    std::string failure() const override { return failure_; }
    /// "file:line: the run ended after ... before this command ran" while a command is left.
    std::string unfinished(const std::string& ranFor) const override;
    /// The script's name in messages (its file, or "stdin").
    const std::string& name() const { return script_.name; }
    /// Line of the first command not yet run, or 0 when every command ran.
    int pendingLine() const;

private:
    bool due(const Command& c, uint64_t n) const;
    void done(uint64_t n);
    State fail(const Command& c, const std::string& why);
    /// Whether a wait-log or wait-value is over now; what a wait-value found while it is not.
    bool waitOver(const Command& c, std::string& found);

    Script script_;
    double dt_;
    std::filesystem::path screenshotDir_;
    LogWatch log_;
    size_t next_ = 0;                       // first command not yet run
    uint64_t previousFrame_ = 0;            // when the previous command ran (the run start at first)
    std::optional<uint64_t> waitingSince_;  // a wait-log or wait-value in progress
    State state_ = State::Running;
    std::string failure_;
};

}  // namespace app::script
