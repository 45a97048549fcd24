// The busline executable end to end on the fixture content: exit codes, stdout carrying nothing but the game's
// log (the fixtures hold engine components, which log nothing) and the saved-key dump, located messages on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/app/busline_process.h"

namespace {

using Result = testsupport::ProcessResult;

/// Runs the executable from the fixtures folder (see runBusline).
Result busline(const testsupport::TempDir& dir, const std::string& args, const std::string& script = "") {
    // The fixtures folder is the working directory, so relative names such as content and
    // first.script are found there, while the output and the user's data go to the temporary
    // folder.
    return testsupport::runBusline(std::string(BUSLINE_TEST_DIR) + "/app/fixtures", dir, args, script);
}

TEST(Executable, APassingScriptExitsZeroAndStdoutHoldsOnlyTheSavedKeys) {
    testsupport::TempDir dir;
    Result r = busline(dir,
                       "run --content content --script first.script --memory-prefs --set-pref levelno=int:3 "
                       "--set-pref 'vehicle=text:Bus 2' --set-pref tilt=float:0.25 --dump-prefs");
    EXPECT_EQ(r.code, 0) << r.err;
    // The dump is sorted by key, not in the order the keys were set, with tabs between key, type
    // and value; the space within "Bus 2" is kept.
    EXPECT_EQ(r.out, "levelno\tint\t3\ntilt\tfloat\t0.25\nvehicle\ttext\tBus 2\n");
    // A screenshot that has no frame to take is told with its script line but does not fail the
    // run, as the exit code above shows.
    EXPECT_NE(r.err.find("first.script:16: screenshot first: no frame to capture"), std::string::npos) << r.err;
}

TEST(Executable, SavedKeysLastInTheStoreFileFromOneRunToTheNext) {
    testsupport::TempDir dir;
    std::string file = (dir / "keys.db").string();
    // Checked with ASSERT because the second process has nothing but this file to learn the value
    // from.
    ASSERT_EQ(busline(dir, "run --content content --frames 1 --prefs '" + file + "' --set-pref cash=int:1600").code, 0);
    Result r = busline(dir, "run --content content --prefs '" + file + "' --dump-prefs --script -",
                       "expect pref cash == 1600\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "cash\tint\t1600\n");
}

TEST(Executable, SavedKeysTheDiskRefusesToTheEndAreNamedAndFailTheRun) {
    testsupport::TempDir dir;
    std::string file = (dir / "keys.db").string();
    // Written without the limit, so the store exists with a known value before the run that cannot
    // write.
    ASSERT_EQ(busline(dir, "run --content content --frames 1 --prefs '" + file + "' --set-pref cash=int:5").code, 0);
    // Files may grow to 50 KB (512-byte blocks): a 110 KB text cannot reach the store's log, like a full disk.
    const std::string big(110000, 'x');
    // A process that outgrows the file limit is normally killed by SIGXFSZ. The shell ignores the
    // signal and the executable inherits that, so its writes fail with an error it can report.
    Result r = testsupport::runBusline(std::string(BUSLINE_TEST_DIR) + "/app/fixtures", dir,
                                       "run --content content --frames 30 --prefs '" + file +
                                           "' --set-pref big=text:" + big + " --set-pref cash=int:6",
                                       "", "trap '' XFSZ; ulimit -f 100;");
    EXPECT_EQ(r.code, 1) << r.err;
    // The run lasts 30 frames, so a message for each failed try would give far more than two
    // lines.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2)
        << "said when writing starts to fail, and at exit: " << r.err;
    // The value of cash alone would fit within the limit, yet it is lost along with the big text
    // and has to be named too.
    EXPECT_NE(r.err.find("saved keys: 2 key(s) could not be written to " + file + " and are lost: \"big\", \"cash\""),
              std::string::npos)
        << r.err;
    // What the store held before stays as it was.
    r = busline(dir, "run --content content --frames 1 --prefs '" + file + "' --dump-prefs");
    // Neither key of the failed run shows: cash is still 5, not 6, and big is absent.
    EXPECT_EQ(r.out, "cash\tint\t5\n");
}

TEST(Executable, ScreenshotsAreOffscreenFramesOfTheAskedSize) {
    testsupport::TempDir dir;
    Result r = busline(dir,
                       "run --content content --memory-prefs --size 320x200 --screenshot-dir '" +
                           (dir / "shots").string() + "' --script -",
                       "screenshot menu\nafter 0.5 screenshot later\n");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"menu.png", "later.png"}) {
        const std::string png = testsupport::TempDir::read(dir / "shots" / name);
        // The size fields read below end at byte 24, so a shorter file has to stop the test before
        // the indexing.
        ASSERT_GT(png.size(), 24u) << name;
        // The first byte of a PNG is not a letter, so the comparison starts at the second.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // PNG stores numbers with the high byte first. The casts matter where char is signed: a
        // byte of 0x80 or more would otherwise turn negative and spoil the sum. A width of 320 is
        // stored as 0, 0, 1, 64, which gives 256 + 64.
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts
        // at 16 and the height at 20.
        EXPECT_EQ(be32(16), 320u);  // the header chunk's width and height
        EXPECT_EQ(be32(20), 200u);
    }
}

TEST(Executable, HelpListsEverySubcommandWithAnExample) {
    testsupport::TempDir dir;
    Result r = busline(dir, "--help");
    ASSERT_EQ(r.code, 0) << r.err;
    // The list is read from between these two headings, so they must stay in this order.
    const size_t subcommands = r.err.find("Subcommands:\n"), examples = r.err.find("Examples:\n");
    ASSERT_NE(subcommands, std::string::npos) << r.err;
    ASSERT_NE(examples, std::string::npos) << r.err;
    std::istringstream list(r.err.substr(subcommands, examples - subcommands));
    std::string line;
    // Drops the heading itself.
    std::getline(list, line);
    int named = 0;
    // The list ends at the first blank line.
    while (std::getline(list, line) && !line.empty()) {
        // An entry is indented by two spaces and its name runs to the next space: in "  run  ..."
        // that space is at 5, and 5 - 2 gives the three letters of run.
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        // The search starts at the examples, so a mention higher up does not count, and the space
        // after the name keeps a longer name with the same beginning from matching.
        EXPECT_NE(r.err.find("\n  busline " + name + " ", examples), std::string::npos) << "no example for " << name;
        ++named;
    }
    // Without this the test would pass on an empty list, where the loop checks nothing.
    EXPECT_GE(named, 3) << r.err;
}

TEST(Executable, VersionNamesTheGameItsBuildItsContentAndItsLibraries) {
    testsupport::TempDir dir;
    Result r = busline(dir, "--version");
    ASSERT_EQ(r.code, 0) << r.err;
    // The version goes to stderr, which keeps stdout for the game's log and the key dump.
    EXPECT_EQ(r.out, "");
    // The leading newlines tie a name to the start of its line; the first entry has none because
    // it opens the output. The versions are given just far enough to allow smaller updates of a
    // library.
    for (const std::string line : {"busline 1.", "\nbuild: ", ", commit ", "\nSDL 2.", "\nOpenAL 1.1 ALSOFT ",
                                   "\nBullet 3.", "\nSQLite 3.", "\nnlohmann-json 3.", "\nglm 0.", "\nCLI11 2."})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << " in\n" << r.err;
    // A build folder's executable has no installed content beside it: it uses the source tree's.
    EXPECT_NE(r.err.find("\ncontent: " + std::filesystem::path(BUSLINE_CONTENT_DIR).lexically_normal().string()),
              std::string::npos)
        << r.err;
}

TEST(Executable, ADataFolderThatCannotBeMadeIsNamedAndTheGamePlaysWithItsKeysInMemory) {
    testsupport::TempDir dir;
    // runBusline makes this folder the user's data folder, so a plain file of that name stands
    // where the game would make its own.
    dir.write("busline", "a file where the data folder should be");
    Result r =
        busline(dir, "run --content content --set-pref cash=int:7 --dump-prefs --script -", "expect pref cash == 7\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "cash\tint\t7\n");
    const std::string folder = (dir / "busline").string();
    EXPECT_NE(r.err.find("cannot create the folder " + folder), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot use " + folder + "/prefs.sqlite"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("keeps its keys in memory only"), std::string::npos) << r.err;
    // The file in the way must be neither replaced nor written to.
    EXPECT_EQ(testsupport::TempDir::read(dir / "busline"), "a file where the data folder should be");
}

TEST(Executable, TheScreenshotKeyInAHeadlessRunWritesTheFrameOfThatMoment) {
    testsupport::TempDir dir;
    // The game writes screenshot<n>.png where it runs; the script's own screenshots show the same moments.
    Result r = testsupport::runBusline(
        dir.path().string(), dir,
        "run --content '" + std::string(BUSLINE_TEST_DIR) +
            "/app/fixtures/shots' --memory-prefs --size 64x36 --screenshot-dir shots --script -",
        "key f9\nscreenshot shown\nset /Canvas/Panel active false\nkey f9\nscreenshot hidden\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string shown = testsupport::TempDir::read(dir / "shots/shown.png");
    const std::string hidden = testsupport::TempDir::read(dir / "shots/hidden.png");
    // A missing file may read as empty, and two empty texts would compare equal below.
    ASSERT_FALSE(shown.empty());
    // If hiding the panel did not change the picture, the comparisons below could not tell an old
    // frame from a new one.
    ASSERT_TRUE(shown != hidden);
    // Compared whole (a difference would print two pictures' bytes).
    EXPECT_TRUE(testsupport::TempDir::read(dir / "screenshot1.png") == shown) << "the first press has a frame to write";
    EXPECT_TRUE(testsupport::TempDir::read(dir / "screenshot2.png") == hidden)
        << "the second press shows the panel gone";
}

// One run of the executable and what it must answer; a row whose arguments lack "--script -"
// leaves the script empty, and then nothing is fed on stdin.
struct Case {
    const char* args;
    const char* script;  ///< fed on stdin with --script -
    int code;
    const char* reported;  ///< part of stderr
};

// Lets GoogleTest print a failing row as its command and script and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.args << " | " << c.script; }

class ExitCodeTest : public testing::TestWithParam<Case> {};

// The rows use no --dump-prefs and the fixtures log nothing, so stdout has to stay empty whether
// the run passes or fails.
TEST_P(ExitCodeTest, SaysWhatAndWhereOnStderrAndNothingOnStdout) {
    const Case& c = GetParam();
    testsupport::TempDir dir;
    Result r = busline(dir, c.args, c.script);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.reported), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A script read from stdin is called "stdin" in messages, followed by the line number, which the
// rows below rely on.
constexpr const char* kRun = "run --content content --memory-prefs --script -";

// Exit code 1 means that the run or the validation began and something in it failed; 2 means that
// the request was refused beforehand, for its options, its script's text, its content folder or
// the lack of a display. The row with "at 2 quit" ends early because one second at the default
// frame time is 60 frames. The largest whole number named, 18446744073709551615, is the top of an
// unsigned 64-bit integer, so the --seed row goes just one beyond it.
const Case kCases[] = {
    {kRun, "expect scene First\n", 0, ""},
    {kRun, "expect value /Radio AudioSource.volume > 0.7\n", 1,
     "stdin:1: expect value /Radio AudioSource.volume > 0.7: found 0.5"},
    {kRun, "click /Radio\n", 1, "stdin:1: click /Radio: /Radio has no button, slider or joystick to touch"},
    {kRun, "wait-log \"never\" 0.25\n", 1, "stdin:1: wait-log \"never\" 0.25: no such log line within 0.25 s"},
    {kRun, "load Third\n", 1, "stdin:1: load Third: \"Third\" is not a scene of the build list (First, Second)"},
    // a bad line anywhere stops the run before any frame: the failing check on line 1 never runs
    {kRun, "expect scene Second\n\nclik /Radio\n", 2, "stdin:3: unknown command 'clik'"},
    {"run --content content --memory-prefs --seconds 1 --script -", "at 2 quit\n", 1,
     "stdin:1: the run ended after 60 frames (1 s) before this command ran"},
    {"run --content content --memory-prefs --frames 3", "", 0, ""},
    {"run --content content --memory-prefs --script nowhere.script", "", 2, "cannot read the script nowhere.script"},
    {"run --content content --memory-prefs --script content", "", 2,
     "cannot read the script content: it is a folder, not a file"},
    // old Mac line ends: three lines, the failing check is the second
    {kRun, "expect scene First\rexpect value /Radio AudioSource.volume > 0.7\rquit\r", 1,
     "stdin:2: expect value /Radio AudioSource.volume > 0.7: found 0.5"},
    {"run --content content --scene Nope", "", 2, "--scene: \"Nope\" is not a scene of the build list (First, Second)"},
    {"run --content content --index 2", "", 2, "--index 2: the build list has 2 scenes"},
    {"run --content missing", "", 2, "cannot open the content at missing"},
    {"run --content broken --memory-prefs", "", 1, "the first scene \"Broken\" could not be loaded"},
    // numbers out of range are refused before anything runs, never wrapped, saturated or turned infinite
    {"run --frames -3", "", 2, "--frames: expected a whole number from 0 to 18446744073709551615"},
    {"run --frames 99999999999999999999999", "", 2, "--frames: expected a whole number from 0 to 18446744073709551615"},
    {"run --frames 0x10", "", 2, "--frames: expected a whole number from 0"},
    {"run --seed 18446744073709551616", "", 2, "--seed: expected a whole number from 0 to 18446744073709551615"},
    {"run --index 99999999999", "", 2, "--index: expected a whole number from -2147483648 to 2147483647"},
    {"autoplay --level 99999999999", "", 2, "--level: expected a whole number from -2147483648 to 2147483647"},
    {"run --content content --dt 1e39", "", 2, "--dt 1e+39: expected a frame time above 0 s and at most 1 s"},
    {"run --content content --dt 1e10", "", 2, "--dt 1e+10: expected a frame time above 0 s and at most 1 s"},
    {"run --content content --seconds 1e309", "", 2, "--seconds inf: expected 0 s or more"},
    {"run --content content --prefs ''", "", 2, "--prefs '': expected a file for the saved keys"},
    {kRun, "timescale 1e30\nexpect timescale == 1\n", 1,
     "stdin:1: timescale 1e30: expected a time scale of at most 100"},
    {"run --seconds 1 --frames 2", "", 2, "--seconds excludes --frames"},
    {"run --prefs a.db --memory-prefs", "", 2, "--prefs excludes --memory-prefs"},
    {"run --content content --dt 0", "", 2, "--dt 0: expected a frame time above 0 s"},
    {"run --set-pref levelno=3", "", 2, "--set-pref 'levelno=3': expected KEY=int:V, KEY=float:V or KEY=text:V"},
    {"run --bogus", "", 2, "--bogus"},
    {"validate --content content", "", 0, "validate: 2 scenes, 0 problems"},
    {"validate --content broken", "", 1, "scenes/broken.json"},
    {"validate --content missing", "", 2, "cannot open the content at missing"},
    {"run --content content --memory-prefs --frames 3 --audio", "", 0, "busline run: sound: OpenAL Soft"},
    // the tests' SDL has only its offscreen video driver: there is no display to play on
    {"--content content", "", 2, "no display to open a window on"},
    {"--size 12x", "", 2, "--size '12x': expected WIDTHxHEIGHT in pixels"},
    {"run --content content --size 0x10", "", 2, "--size '0x10': expected WIDTHxHEIGHT in pixels"},
    {"autoplay --content content --memory-prefs --mode 3", "", 2, "--mode 3: expected 1 (the city) or 2 (the desert)"},
    {"autoplay --content content --memory-prefs --bus -1", "", 2, "--bus -1: expected a bus from 0"},
    {"autoplay --level 2 --all", "", 2, "--level excludes --all"},
    {"autoplay --scene First", "", 2, "--scene"},
    // the fixture build has no level scene: the mode's scene is refused like a --scene naming nothing
    {"autoplay --content content --memory-prefs", "", 2,
     "\"GameScene\" is not a scene of the build list (First, Second)"},
};

// No name function is given, so the tests are numbered by row: a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Runs, ExitCodeTest, testing::ValuesIn(kCases));

}  // namespace
