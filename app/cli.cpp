// Command-line parsing (kept in one translation unit: CLI11 is slow to compile).
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>

#include "app/autoplay/autoplay.h"
#include "app/install_layout.h"
#include "app/play/play.h"
#include "app/play/presentation.h"
#include "app/replay/replay_command.h"
#include "app/runner/prefs_text.h"
#include "app/runner/runner.h"
#include "app/validate.h"
#include "app/version_text.h"
#include "engine/core/log.h"
#include "packages/ads/ads_switch.h"

namespace app {

namespace {
/// A whole number that fits the option's type. Left to itself the parser would wrap "-1" around, saturate an
/// unsigned number that is too large and read "0x10" as hex.
template <class T>
CLI::Validator wholeNumber() {
    // The validator answers with an empty string for good text and with the error otherwise.
    // Reading must stop exactly at the end, so "12a" is refused, and a number outside the range of
    // T comes back as an error code rather than a clipped value.
    return CLI::Validator(
        [](std::string& s) -> std::string {
            T v{};
            const char* end = s.data() + s.size();
            auto [stop, ec] = std::from_chars(s.data(), end, v);
            if (!s.empty() && ec == std::errc() && stop == end) return "";
            return "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        },
        "");
}

const std::string kContentHelp = "content root (default: the content installed with the executable)";
const std::string kNoAdsHelp = "no ad is ever loaded or ready (also BUSLINE_ADS=off)";
const std::string kSizeHelp = "window or picture size in pixels, WxH (default 1280x720)";

/// Reads a WxH size; false, with the reason on stderr, when it is not one. Empty text keeps `out`.
bool readSize(const std::string& text, glm::ivec2& out) {
    // An empty text means that the option was not given, so the caller has to put its default into
    // `out` beforehand.
    if (text.empty() || parseSize(text, out)) return true;
    engine::Log::error("--size '" + text + "': expected WIDTHxHEIGHT in pixels, like 1280x720");
    return false;
}

/// The subcommands, each with an example that `busline --help` lists under the options.
struct Commands {
    CLI::App& cli;
    std::string examples = "Examples:\n" + example("busline", "play in a window from the first scene") +
                           example("busline SUBCOMMAND --help", "the options of a subcommand");

    static std::string example(const std::string& line, const std::string& says) {
        // The explanations start in one column: "busline" has 7 characters and gets 33 spaces. The
        // test comes before the subtraction because the sizes are unsigned: a line longer than 40
        // would wrap to a huge count, so it gets one space.
        return "  " + line + std::string(line.size() < 40 ? 40 - line.size() : 1, ' ') + says + "\n";
    }
    // The examples appear in the help in the order of these calls.
    CLI::App* add(const std::string& name, const std::string& what, const std::string& line, const std::string& says) {
        examples += example(line, says);
        return cli.add_subcommand(name, what);
    }
};

/// The options of a headless run, shared by `run` and `autoplay`: declared on one subcommand, copied into
/// `options` once parsed.
struct RunFlags {
    // Some options are bound straight to fields in here and others to the plain members below,
    // which `apply` carries over after checking or converting them.
    RunOptions options;
    std::string script, prefsFile;
    double seconds = 0;
    uint64_t frames = 0;
    bool memoryPrefs = false;
    std::vector<std::string> setPrefs;
    std::string size;
    bool noAds = false;
    uint64_t timeWarmup = 0;
    // These tell whether an option was given at all, which its value cannot: an explicit --seconds
    // 0 and no --seconds both leave 0 in `seconds`. The parser owns them, so they are good only
    // while it lives.
    CLI::Option *scriptOpt = nullptr, *secondsOpt = nullptr, *framesOpt = nullptr, *prefsOpt = nullptr,
                *shotsOpt = nullptr, *recordOpt = nullptr, *timeOpt = nullptr;

    // The parser keeps references to the members and to `content`, so this object must neither
    // move nor die before parsing is over. `content` is one variable for the whole command line:
    // --content works before or after the subcommand's name.
    void declare(CLI::App& sub, std::string& content) {
        sub.add_option("--content", content, kContentHelp);
        scriptOpt = sub.add_option("--script", script, "input script file; - reads it from stdin");
        secondsOpt = sub.add_option("--seconds", seconds, "how long in real seconds (default: until the script ends)");
        framesOpt = sub.add_option("--frames", frames, "how long in frames")->check(wholeNumber<uint64_t>());
        secondsOpt->excludes(framesOpt);
        sub.add_option("--dt", options.dt, "real seconds per frame (default 1/60)");
        sub.add_option("--seed", options.seed, "random seed (default 1)")->check(wholeNumber<uint64_t>());
        prefsOpt = sub.add_option("--prefs", prefsFile, "saved-key store file (default: the user's store)");
        auto* memoryOpt = sub.add_flag("--memory-prefs", memoryPrefs, "keep saved keys in memory only");
        prefsOpt->excludes(memoryOpt);
        // Each --set-pref takes just one value. A list option would otherwise also take the plain
        // arguments after it, such as the file name of `replay`.
        sub.add_option("--set-pref", setPrefs,
                       "seed a key before start: KEY=int:V, KEY=float:V or KEY=text:V (repeatable)")
            ->allow_extra_args(false);
        sub.add_flag("--no-ads", noAds, kNoAdsHelp);
        sub.add_flag("--dump-prefs", options.dumpPrefs, "at the end print every key: KEY<TAB>TYPE<TAB>VALUE, sorted");
        shotsOpt = sub.add_option("--screenshot-dir", options.screenshotDir,
                                  "draw offscreen; the script's screenshots go to this folder");
        sub.add_option("--size", size, kSizeHelp);
        sub.add_flag("--audio", options.audio, "mix the sound through OpenAL (silent where there is no output)");
        recordOpt = sub.add_option("--record", options.record,
                                   "write each level's replay to FILE (the later levels to FILE-2, FILE-3, ...)");
        timeOpt = sub.add_option("--time-frames", timeWarmup,
                                 "time every frame after this many warm-up frames; one line of figures on stderr")
                      ->check(wholeNumber<uint64_t>());
    }

    /// False, with the reason on stderr, for a --set-pref that cannot be read.
    bool apply(const std::string& content) {
        // Call this once, after parsing: before that the option pointers report nothing as given.
        options.content = content;
        // The flag can only switch ads off. Leaving it out changes nothing, so a switch made
        // elsewhere stays as it is.
        if (noAds) ads::setEnabled(false);
        // Starting from the current size lets a missing --size keep the defaults of `options`.
        glm::ivec2 picture{options.width, options.height};
        if (!readSize(size, picture)) return false;
        options.width = picture.x, options.height = picture.y;
        // Frames are drawn only when a screenshot folder is named; otherwise the run has no
        // picture.
        options.draw = static_cast<bool>(*shotsOpt);
        if (*scriptOpt) options.script = script;
        if (*secondsOpt) options.seconds = seconds;
        if (*framesOpt) options.frames = frames;
        if (*timeOpt) options.timeFrames = timeWarmup;
        if (*prefsOpt) options.prefs = RunOptions::Store::File, options.prefsFile = prefsFile;
        // The parser refuses --prefs together with --memory-prefs, so this does not override a
        // named file. With neither option the default store of `options` stands.
        if (memoryPrefs) options.prefs = RunOptions::Store::Memory;
        // Taken in the order given, stopping at the first bad one. The earlier ones are then
        // already in `options`, so after a false result the run must not be started with them.
        for (auto& text : setPrefs) {
            std::string key, error;
            engine::PrefValue value;
            if (!parsePrefAssignment(text, key, value, error)) {
                engine::Log::error("--set-pref '" + text + "': " + error);
                return false;
            }
            options.setPrefs.emplace_back(std::move(key), std::move(value));
        }
        return true;
    }
};
}  // namespace

// First every option is declared with a local variable as its target, then the parser fills them
// in, and then the chosen subcommand is looked up and run. The targets have to outlive the parse,
// which is why they all live in this function.
int main(int argc, char** argv) {
    CLI::App cli{"busline: a bus-driving game"};
    // No subcommand at all is allowed and means playing in a window.
    cli.require_subcommand(0, 1);
    cli.set_version_flag(
        "--version", [] { return versionText(); }, "the game's version, its build and its libraries");
    Commands commands{cli};
    // Given as a function so that the text is read when help is printed, by which time every
    // subcommand has added its example.
    cli.footer([&commands] { return commands.examples; });
    // The default is in place before parsing, which overwrites it only when --content is given.
    std::string content = defaultContentDir().string();
    cli.add_option("--content", content, kContentHelp);
    // This is the flag written before a subcommand; the one written after it lands in that
    // subcommand's own RunFlags. Either is enough to switch ads off.
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, kNoAdsHelp);
    // Playing in a window.
    PlayOptions window;
    std::string windowSize;
    double windowSeconds = 0;
    cli.add_option("--size", windowSize, kSizeHelp);
    cli.add_flag("--fullscreen", window.fullscreen, "start in fullscreen (F11 or alt+enter toggles it)");
    auto* windowSecondsOpt = cli.add_option("--seconds", windowSeconds, "quit after this many real seconds");
    std::string windowScript;
    auto* windowScriptOpt =
        cli.add_option("--script", windowScript, "an input script played in the window; the game quits at its end");

    // Each subcommand that takes these options has its own set, so the defaults and values of one
    // never reach another.
    RunFlags run;
    std::string scene;
    CLI::App* runCmd = commands.add("run", "headless, deterministic: fixed frame time, seeded random",
                                    "busline run --script demo.script", "play an input script headless");
    run.declare(*runCmd, content);
    auto* sceneOpt = runCmd->add_option("--scene", scene, "first scene by name");
    auto* indexOpt = runCmd->add_option("--index", run.options.index, "first scene by build index (default 0)")
                         ->check(wholeNumber<int>());
    sceneOpt->excludes(indexOpt);

    CLI::App* check = commands.add("validate", "check every scene of the build list; exit 1 on any problem",
                                   "busline validate --content ./content", "check a content folder");
    check->add_option("--content", content, kContentHelp);

    RunFlags bot;
    AutoplayOptions play;
    CLI::App* autoplayCmd =
        commands.add("autoplay", "a bot plays levels through the real controls (headless; takes the options of run)",
                     "busline autoplay --mode 2 --level 3", "the bot drives level 3 of the desert");
    autoplayCmd->add_option("--mode", play.mode, "1 city, 2 desert (default 1)")->check(wholeNumber<int>());
    auto* levelOpt =
        autoplayCmd->add_option("--level", play.level, "the level to play (default 1)")->check(wholeNumber<int>());
    auto* allOpt =
        autoplayCmd->add_flag("--all", play.all, "every level of the mode in turn, through the next-level button");
    levelOpt->excludes(allOpt);
    autoplayCmd->add_option("--bus", play.bus, "the bus to drive, from 0 in showroom order (default 0)")
        ->check(wholeNumber<int>());
    autoplayCmd->add_flag("--verbose", play.verbose, "the bot's decisions on stderr as it takes them");
    bot.declare(*autoplayCmd, content);

    RunFlags replayRun;
    replay::ReplayCommand replayOptions;
    CLI::App* replayCmd = commands.add(
        "replay",
        "plays a recorded level: in a window, or headless with --headless or --check (takes the options of run)",
        "busline replay run.blreplay --check", "replays a recorded level headless; exit 1 where play differs");
    replayCmd->add_option("FILE", replayOptions.file, "the replay file")->required();
    replayCmd->add_flag("--check", replayOptions.check,
                        "headless: compare the run with its recording; exit 1 at the first frame that differs");
    replayCmd->add_flag("--headless", replayOptions.headless, "play it headless, without a check");
    replayRun.declare(*replayCmd, content);

    try {
        // A request for help or the version also arrives as an exception, with exit code 0. Every
        // real usage error has some other code of the parser's and is turned into 2, the code
        // promised for usage errors.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and usage errors alike go to stderr: stdout carries only the game's log.
        return cli.exit(e, std::cerr, std::cerr) == 0 ? 0 : 2;
    }

    // Done before any command is started, so it holds for all of them.
    if (noAds) ads::setEnabled(false);
    if (*check) return validate(content);
    // `apply` must succeed before the options are used; it has already logged the reason when it
    // fails, so only the code is left to return.
    if (*autoplayCmd) return bot.apply(content) ? runAutoplay(play, bot.options) : 2;
    if (*replayCmd) {
        // The replay brings its own start: what would change it is refused rather than ignored.
        for (const char* own : {"--seed", "--dt", "--prefs", "--memory-prefs", "--set-pref", "--record"})
            if (replayCmd->count(own) > 0) {
                engine::Log::error(std::string(own) +
                                   ": a replay starts from its recorded seed, frame times and saved keys");
                return 2;
            }
        if (!replayRun.apply(content)) return 2;
        // A replay needs to know whether the size was asked for, which the size itself cannot tell
        // once defaults are filled in.
        replayOptions.sizeGiven = !replayRun.size.empty();
        window.content = content;
        // The size given after `replay` wins over one given before it: `busline --size 800x600
        // replay FILE` opens at 800x600 unless a second --size follows.
        if (!readSize(replayOptions.sizeGiven ? replayRun.size : windowSize, window.size)) return 2;
        return replay::runReplay(replayOptions, replayRun.options, window);
    }
    // The other subcommands have returned by now, so without `run` there was none and the game
    // opens its window.
    if (!*runCmd) {
        window.content = content;
        if (!readSize(windowSize, window.size)) return 2;
        window.sizeGiven = !windowSize.empty();
        if (*windowSecondsOpt) window.seconds = windowSeconds;
        if (*windowScriptOpt) window.script = windowScript;
        return app::play(window);
    }
    // Set only when named, so that --index or its default decides otherwise. `apply` leaves the
    // scene alone, so this may come before it.
    if (*sceneOpt) run.options.scene = scene;
    return run.apply(content) ? runHeadless(run.options) : 2;
}

}  // namespace app
