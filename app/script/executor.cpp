// Script timing and sequencing.
#include "app/script/executor.h"

#include "app/script/commands.h"
#include "engine/core/log.h"

namespace app::script {

namespace {
// Frame times add up in binary: 30 frames of 1/60 s must count as 0.5 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// log_ reads the commands from script_, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so script_ must be declared before log_.
Executor::Executor(Script script, double dt, std::filesystem::path screenshotDir)
    : script_(std::move(script)), dt_(dt), screenshotDir_(std::move(screenshotDir)), log_(script_.commands) {}

int Executor::pendingLine() const { return next_ < script_.commands.size() ? script_.commands[next_].line : 0; }

std::string Executor::unfinished(const std::string& ranFor) const {
    int line = pendingLine();
    if (!line) return {};
    return script_.name + ":" + std::to_string(line) + ": the run ended after " + ranFor + " before this command ran";
}

// `At` counts from frame 0, `After` from the frame in which the previous command finished. At 1/60
// s per frame, a command 0.1 s after frame 12 is due at frame 18.
bool Executor::due(const Command& c, uint64_t n) const {
    switch (c.when) {
        case When::NextFrame:
            return n > previousFrame_;
        case When::At:
            return static_cast<double>(n) * dt_ >= c.seconds - kTimeSlack;
        case When::After:
            return static_cast<double>(n - previousFrame_) * dt_ >= c.seconds - kTimeSlack;
    }
    return false;
}

void Executor::done(uint64_t n) {
    previousFrame_ = n;
    ++next_;
}

// Failed is final: beforeFrame() runs commands only while the state is Running.
Executor::State Executor::fail(const Command& c, const std::string& why) {
    failure_ = script_.name + ":" + std::to_string(c.line) + ": " + c.source + ": " + why;
    return state_ = State::Failed;
}

// For a wait-value, `found` keeps the latest mismatch, which the timeout message quotes.
bool Executor::waitOver(const Command& c, std::string& found) {
    if (c.kind == CommandKind::WaitValue) return (found = check(c, log_)).empty();
    // The next wait starts after the line that ended this one, so two waits for the same text need two lines.
    return log_.waitOver();
}

// Runs as many commands as are due before this one frame, and stops at the first that must wait,
// fails or quits.
Executor::State Executor::beforeFrame(uint64_t n) {
    // Reads the log first, so that the commands below see what the last frame wrote.
    log_.catchUp();
    while (state_ == State::Running && next_ < script_.commands.size()) {
        const Command& c = script_.commands[next_];
        if (waitingSince_) {
            std::string found;
            if (waitOver(c, found)) {
                waitingSince_.reset();
                done(n);
                continue;
            }
            // Tested after the condition, so a wait that comes true on its last frame still
            // passes. A 2 s timeout begun at frame 100 with 1/60 s frames runs out at frame 220.
            if (static_cast<double>(n - *waitingSince_) * dt_ >= c.timeout - kTimeSlack) {
                std::string within = " within " + engine::formatFloat(static_cast<float>(c.timeout)) + " s";
                return fail(c, c.kind == CommandKind::WaitLog ? "no such log line" + within
                                                              : "did not hold" + within + ": " + found);
            }
            return state_;
        }
        if (!due(c, n)) return state_;
        if (c.kind == CommandKind::WaitLog || c.kind == CommandKind::WaitValue) {
            // Going round again tests the condition in this same frame, so a wait that already
            // holds costs no frame.
            waitingSince_ = n;
            continue;
        }
        // Lines the command itself causes count for a wait-log that follows it.
        log_.markNow(script_.commands, next_ + 1);
        std::string where = script_.name + ":" + std::to_string(c.line);
        std::string why = isCheck(c.kind) ? check(c, log_) : perform(c, where, screenshotDir_);
        // Counted as run before a failure or quit is looked at, so unfinished() does not name this
        // command as pending.
        done(n);
        if (!why.empty()) return fail(c, why);
        if (c.kind == CommandKind::Quit) return state_ = State::Quit;
    }
    // An empty script finishes at the first call. The test keeps an earlier Failed or Quit from
    // being overwritten.
    if (state_ == State::Running) state_ = State::Finished;
    return state_;
}

}  // namespace app::script
