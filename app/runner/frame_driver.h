// What acts between the frames of a headless run: the input script, the autoplay bot. The runner asks each
// driver before every frame (and once after the last) and ends the run when all are done or one fails.
#pragma once
#include <cstdint>
#include <string>

namespace app {

class FrameDriver {
public:
    enum class State { Running, Finished, Quit, Failed };
    virtual ~FrameDriver() = default;

    /// Acts on the game before frame `framesRun` of the run (0 before the first).
    virtual State beforeFrame(uint64_t framesRun) = 0;
    /// After Failed: "where: what went wrong", for stderr.
    virtual std::string failure() const = 0;
    /// When the run stops while this driver still has work: why that fails the run, naming what was left
    /// ("" when stopping there is fine). `ranFor` describes how long the run went ("600 frames (10 s)").
    virtual std::string unfinished(const std::string& ranFor) const = 0;
};

}  // namespace app
