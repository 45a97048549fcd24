// The player's volumes: a master volume over everything, and one each for music and for effects (every source
// that is not music: clicks, the horn, the bus's engine, trains, bells). A source is heard at its own volume times
// the master and its kind's volume; 0 is silence. They last for the run, like the time scale.
#pragma once

namespace engine {

class AudioMix {
public:
    struct Levels {
        float master = 1, music = 1, effects = 1;
    };
    /// Each level is held within 0..1 (a level that is not a number reads 0).
    static void set(const Levels& levels);
    static const Levels& levels() { return levels_; }
    /// The factor on a source of this kind.
    static float factor(bool music) { return levels_.master * (music ? levels_.music : levels_.effects); }
    /// Back to full volume (tests, a new run).
    static void reset() { levels_ = {}; }

private:
    static Levels levels_;
};

}  // namespace engine
