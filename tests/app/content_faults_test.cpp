// Hostile content as a new user or an attacker might give it: numbers beyond range, folders, pipes and NUL bytes
// where files are named, deep nesting and prefabs that multiply. `validate` and `run` each give a located error
// and exit 1; neither aborts nor hangs. Every case is a one-scene content folder written on the fly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "tests/app/busline_process.h"

namespace {

using testsupport::TempDir;

// Each case starts from an empty temporary folder: the build list naming scenes/s.json goes in
// first, then the scene and whatever it refers to, and the executable runs on the result as a
// child process. The table's faults are written by small functions and go through both validate
// and run, whose stderr must hold the same text. The last test puts several faults into one
// controller and checks that validate finds them all in one pass. The helpers paste JSON text
// together unchecked, so a malformed piece would be reported as bad JSON in place of the fault
// meant.
struct Fault {
    const char* what;
    std::function<void(const TempDir&)> write;  ///< the content beyond its build list (content/...)
    const char* reported;                       ///< part of stderr, the same from validate and run
};

/// A scene of one object with these components.
std::string sceneWith(const std::string& components) {
    // The text goes into the list as it stands: a caller with several components has to put the
    // commas between them.
    return R"({"objects": [{"name": "A", "components": [)" + components + "]}]}";
}

// The path has to match the one in the build list that the tests write.
void writeScene(const TempDir& d, const std::string& text) { d.write("content/scenes/s.json", text); }

void pipeAt(const TempDir& d, const std::string& rel) {
    // mkfifo makes no parent folders.
    std::filesystem::create_directories((d / rel).parent_path());
    // Opening a pipe for reading blocks until something writes to it, so a program that opened the
    // file before looking at its kind would hang here.
    ASSERT_EQ(mkfifo((d / rel).c_str(), 0600), 0) << rel;
}

/// `files` prefab files, each `levels` objects deep, the innermost instancing the next file.
void prefabChain(const TempDir& d, int files, int levels) {
    for (int f = 1; f <= files; ++f) {
        // The last file ends the chain with a plain object, so the content is finite and depth is
        // its one fault.
        std::string inner =
            f < files ? R"({"prefab": "prefabs/p)" + std::to_string(f + 1) + R"(.json"})" : R"({"name": "End"})";
        // Wraps from the inside out. A level adds an object and a list to the JSON, so 60 levels
        // nest 122 deep with the outer and innermost objects, still under the parser's limit of
        // 128. With 0 levels the prefab's root is itself the instance of the next file.
        for (int l = 0; l < levels; ++l) inner = R"({"name": "L", "children": [)" + inner + "]}";
        d.write("content/prefabs/p" + std::to_string(f) + ".json", R"({"object": )" + inner + "}");
    }
    writeScene(d, R"({"objects": [{"prefab": "prefabs/p1.json"}]})");
}

/// `files` prefab files, each instancing the next `times` times.
void prefabFan(const TempDir& d, int files, int times) {
    for (int f = 1; f <= files; ++f) {
        std::string children;
        // The last file gets no children. With 8 files and 10 instances the objects number 1 + 10
        // + 100 and so on up to 10 million, 11,111,111 in all, though the nesting is just 8 deep;
        // the limit of 100000 is passed within the sixth file's instances.
        for (int i = 0; f < files && i < times; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": "prefabs/p)" + std::to_string(f + 1) + R"(.json"})";
        d.write("content/prefabs/p" + std::to_string(f) + ".json",
                R"({"object": {"name": "P", "children": [)" + children + "]}}");
    }
    writeScene(d, R"({"objects": [{"prefab": "prefabs/p1.json"}]})");
}

// Shared by the cases that write anims/c.json; the path here and there must stay the same.
const char* const kController = R"({"type": "Animator", "controller": "anims/c.json"})";

// The expected texts include places and columns, so a change to the JSON of a case, even in its
// spacing, can change what it must report.
const Fault kFaults[] = {
    {"a number beyond double range in a controller",
     [](const TempDir& d) {
         writeScene(d, sceneWith(kController));
         // Doubles end near 1.8e308. The column is that of the number's last character: 36
         // characters stand before the five of 1e309, which gives 41.
         d.write("content/anims/c.json", R"({"states": [{"name": "A", "length": 1e309}]})");
     },
     "anims/c.json: /: bad JSON at line 1, column 41: number overflow parsing '1e309'"},
    {"a number beyond double range in a clip",
     [](const TempDir& d) {
         writeScene(d, sceneWith(R"({"type": "Animation", "clip": "anims/k.json"})"));
         d.write("content/anims/k.json", R"({"length": 1e309, "tracks": []})");
     },
     "anims/k.json: /: bad JSON at line 1, column 16: number overflow parsing '1e309'"},
    {"a clip path naming a folder",
     [](const TempDir& d) {
         writeScene(d, sceneWith(R"({"type": "AudioSource", "clip": "sounds"})"));
         // The folder has to exist, or the path would fail as a missing file and not as a folder.
         std::filesystem::create_directories(d / "content/sounds");
     },
     "scenes/s.json: /objects/0/components/0/clip: cannot read AudioClip \"sounds\": it is a folder, not a file"},
    {"a clip path naming the content folder itself",
     [](const TempDir& d) { writeScene(d, sceneWith(R"({"type": "AudioSource", "clip": "./"})")); },
     "/objects/0/components/0/clip: cannot read AudioClip \"./\": it is a folder, not a file"},
    {"a controller path naming a folder",
     [](const TempDir& d) {
         writeScene(d, sceneWith(R"({"type": "Animator", "controller": "anims"})"));
         std::filesystem::create_directories(d / "content/anims");
     },
     "/objects/0/components/0/controller: cannot read AnimatorController \"anims\": it is a folder, not a file"},
    {"a clip path with a NUL byte before a real file's end",
     [](const TempDir& d) {
         // The raw string keeps the backslash, so the file holds the JSON escape and the NUL
         // appears when the text is parsed.
         writeScene(d, sceneWith(R"({"type": "AudioSource", "clip": "sounds/x.wav\u0000.txt"})"));
         // A real file at the part before the NUL: code that cut the path there, as C strings do,
         // would open it and report nothing about the path.
         d.write("content/sounds/x.wav", "RIFF");
     },
     "/objects/0/components/0/clip: cannot read AudioClip \"sounds/x.wav\\u0000.txt\": a content path cannot hold a "
     "NUL byte"},
    {"a prefab path naming a folder",
     [](const TempDir& d) {
         writeScene(d, R"({"objects": [{"prefab": "prefabs"}]})");
         std::filesystem::create_directories(d / "content/prefabs");
     },
     "scenes/s.json: /objects/0/prefab: cannot read prefab file \"prefabs\": it is a folder, not a file"},
    {"a pipe as a sound",
     [](const TempDir& d) {
         writeScene(d, sceneWith(R"({"type": "AudioSource", "clip": "sounds/pipe.wav"})"));
         pipeAt(d, "content/sounds/pipe.wav");
     },
     "cannot read AudioClip \"sounds/pipe.wav\": it is not a regular file (a pipe, a device or a socket)"},
    {"a pipe as the first scene file", [](const TempDir& d) { pipeAt(d, "content/scenes/s.json"); },
     "it is not a regular file (a pipe, a device or a socket)"},
    {"100 000 nested lists in a controller",
     [](const TempDir& d) {
         writeScene(d, sceneWith(kController));
         // The brackets balance, so depth is all that is wrong with the text.
         d.write("content/anims/c.json", std::string(100000, '[') + std::string(100000, ']'));
     },
     "anims/c.json: /: bad JSON: nesting deeper than 128 levels"},
    {"200 prefab files of 60 levels each", [](const TempDir& d) { prefabChain(d, 200, 60); },
     "objects nest deeper than 64 levels (counted through prefab instances); this object is skipped"},
    {"40 prefabs whose roots instance the next", [](const TempDir& d) { prefabChain(d, 40, 0); },
     "prefab instances nest deeper than 32 levels (from prefabs/p1.json); the instance is skipped"},
    {"8 prefab files each instancing the next 10 times", [](const TempDir& d) { prefabFan(d, 8, 10); },
     "the scene has more than 100000 object entries (counted through its prefab instances); the rest is not built"},
};

TEST(ContentFaults, ValidateAndRunGiveALocatedErrorAndExitOneNeverAnAbortOrAHang) {
    for (const Fault& f : kFaults) {
        // The run is limited to one frame, so it ends by itself even if the fault goes unnoticed.
        for (const char* command : {"validate --content content", "run --content content --memory-prefs --frames 1"}) {
            SCOPED_TRACE(std::string(f.what) + ": " + command);
            TempDir dir;
            dir.write("content/build.json", R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})");
            f.write(dir);
            auto r = testsupport::runBusline(dir.path().string(), dir, command, "", "", 60);
            // The output is cut in failure messages, since a fault repeated for each object could
            // fill the test log.
            EXPECT_EQ(r.code, 1) << r.err.substr(0, 2000);
            EXPECT_NE(r.err.find(f.reported), std::string::npos) << r.err.substr(0, 2000);
            EXPECT_LT(r.err.size(), 100000u) << "a fault is reported once, not once per object";
        }
    }
}

TEST(ContentFaults, AControllerWithFourFaultsGivesFourLocatedProblems) {
    TempDir dir;
    dir.write("content/build.json", R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})");
    writeScene(dir, sceneWith(kController));
    dir.write("content/anims/c.json", R"({
      "parameters": { "open": "no" },
      "states": [ { "name": "A" }, { "name": "B", "length": 1, "speed": 2 } ],
      "defaultState": "C"
    })");
    auto r = testsupport::runBusline(dir.path().string(), dir, "validate --content content", "", "", 60);
    EXPECT_EQ(r.code, 1);
    // Just the places are compared, which leaves the wording of the messages free to change.
    for (const char* place : {"anims/c.json: /parameters/open: ", "anims/c.json: /states/0: ",
                              "anims/c.json: /states/1/speed: ", "anims/c.json: /defaultState: "})
        EXPECT_NE(r.err.find(place), std::string::npos) << place << " in " << r.err;
    // The count shows that the first problem does not end the reading and that no fault is told
    // twice.
    EXPECT_NE(r.err.find("validate: 1 scene, 4 problems\n"), std::string::npos) << r.err;
}

}  // namespace
