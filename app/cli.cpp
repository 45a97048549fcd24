// Command-line parsing (kept in one translation unit: CLI11 is slow to compile).
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/play/play.h"
#include "app/play/presentation.h"
#include "app/runner/prefs_text.h"
#include "app/runner/runner.h"
#include "app/validate.h"
#include "engine/core/log.h"
#include "packages/ads/ads_switch.h"

namespace app {

namespace {
// The unsigned options would otherwise take "-1" and wrap it around.
const CLI::Validator kWholeNumber(
    [](std::string& s) { return s.empty() || s[0] == '-' ? std::string("expected a whole number of 0 or more") : ""; }, "");
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"busline: a bus-driving game"};
    cli.require_subcommand(0, 1);
    std::string content = BUSLINE_CONTENT_DIR;
    const std::string contentHelp = "content root (default: the content built with the executable)";
    cli.add_option("--content", content, contentHelp);
    bool noAds = false;
    const std::string noAdsHelp = "no ad is ever loaded or ready (also BUSLINE_ADS=off)";
    cli.add_flag("--no-ads", noAds, noAdsHelp);
    // Playing in a window.
    PlayOptions play;
    std::string playSize, runSize;
    double playSeconds = 0;
    const std::string sizeHelp = "window or picture size in pixels, WxH (default 1280x720)";
    cli.add_option("--size", playSize, sizeHelp);
    cli.add_flag("--fullscreen", play.fullscreen, "start in fullscreen (F11 or alt+enter toggles it)");
    auto* playSecondsOpt = cli.add_option("--seconds", playSeconds, "quit after this many real seconds");

    RunOptions o;
    std::string scene, script, prefsFile;
    double seconds = 0;
    uint64_t frames = 0;
    bool memoryPrefs = false;
    std::vector<std::string> setPrefs;
    CLI::App* run = cli.add_subcommand("run", "headless, deterministic: fixed frame time, seeded random");
    run->add_option("--content", content, contentHelp);
    auto* sceneOpt = run->add_option("--scene", scene, "first scene by name");
    auto* indexOpt = run->add_option("--index", o.index, "first scene by build index (default 0)");
    sceneOpt->excludes(indexOpt);
    auto* scriptOpt = run->add_option("--script", script, "input script file; - reads it from stdin");
    auto* secondsOpt = run->add_option("--seconds", seconds, "how long in real seconds (default: until the script ends)");
    auto* framesOpt = run->add_option("--frames", frames, "how long in frames")->check(kWholeNumber);
    secondsOpt->excludes(framesOpt);
    run->add_option("--dt", o.dt, "real seconds per frame (default 1/60)");
    run->add_option("--seed", o.seed, "random seed (default 1)")->check(kWholeNumber);
    auto* prefsOpt = run->add_option("--prefs", prefsFile, "saved-key store file (default: the user's store)");
    auto* memoryOpt = run->add_flag("--memory-prefs", memoryPrefs, "keep saved keys in memory only");
    prefsOpt->excludes(memoryOpt);
    run->add_option("--set-pref", setPrefs, "seed a key before start: KEY=int:V, KEY=float:V or KEY=text:V (repeatable)")
        ->allow_extra_args(false);
    run->add_flag("--no-ads", noAds, noAdsHelp);
    run->add_flag("--dump-prefs", o.dumpPrefs, "at the end print every key: KEY<TAB>TYPE<TAB>VALUE, sorted");
    auto* shotsOpt = run->add_option("--screenshot-dir", o.screenshotDir,
                                     "draw offscreen; the script's screenshots go to this folder");
    run->add_option("--size", runSize, sizeHelp);
    run->add_flag("--audio", o.audio, "mix the sound through OpenAL (silent where there is no output)");

    CLI::App* check = cli.add_subcommand("validate", "check every scene of the build list; exit 1 on any problem");
    check->add_option("--content", content, contentHelp);

    CLI::App* autoplay = cli.add_subcommand("autoplay", "a bot plays through the real controls");
    autoplay->allow_extras();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and usage errors alike go to stderr: stdout carries only the game's log.
        return cli.exit(e, std::cerr, std::cerr) == 0 ? 0 : 2;
    }

    o.content = content;
    if (noAds) ads::setEnabled(false);
    if (*check) return validate(o.content);
    if (*autoplay) {
        engine::Log::error("busline autoplay: the autoplay bot is not built yet");
        return 2;
    }
    auto size = [](const std::string& text, glm::ivec2& out) {
        if (text.empty() || parseSize(text, out)) return true;
        engine::Log::error("--size '" + text + "': expected WIDTHxHEIGHT in pixels, like 1280x720");
        return false;
    };
    if (!*run) {
        play.content = content;
        if (!size(playSize, play.size)) return 2;
        if (*playSecondsOpt) play.seconds = playSeconds;
        return app::play(play);
    }
    glm::ivec2 picture{o.width, o.height};
    if (!size(runSize, picture)) return 2;
    o.width = picture.x, o.height = picture.y;
    o.draw = static_cast<bool>(*shotsOpt);
    if (*sceneOpt) o.scene = scene;
    if (*scriptOpt) o.script = script;
    if (*secondsOpt) o.seconds = seconds;
    if (*framesOpt) o.frames = frames;
    if (*prefsOpt) o.prefs = RunOptions::Store::File, o.prefsFile = prefsFile;
    if (memoryPrefs) o.prefs = RunOptions::Store::Memory;
    for (auto& text : setPrefs) {
        std::string key, error;
        engine::PrefValue value;
        if (!parsePrefAssignment(text, key, value, error)) {
            engine::Log::error("--set-pref '" + text + "': " + error);
            return 2;
        }
        o.setPrefs.emplace_back(std::move(key), std::move(value));
    }
    return runHeadless(o);
}

}  // namespace app
