// `busline validate` on broken content: each broken file gives one located problem on stderr and exit 1,
// never a crash. Every case is a one-scene content folder written on the fly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace {

// One row of the table: the test writes it out as a content folder, runs the tool on that folder
// and looks for the reported text in its stderr. A null prefab means that no prefab file is
// written. The reported text is matched as a substring, so a row can leave out the file name or
// the tail of a long message.
struct Broken {
    const char* what;
    const char* scene;     ///< scenes/s.json
    const char* prefab;    ///< prefabs/p.json, when the case needs one
    const char* reported;  ///< part of the located message
};

// The click handler targets /Nowhere, while the scene holds only /Canvas and /Canvas/Go.
const char* const kButton =
    R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
       {"name":"Go","components":[{"type":"Button","onClick":[{"target":"/Nowhere","component":"AudioSource","call":"Play"}]}]}]}]})";

// A location is the file, then a path of keys and zero-based indexes: /objects/0/components/0/type
// is the type of the first object's first component. A new row must lead to a single problem,
// because the test checks the count as well as the text.
const Broken kCases[] = {
    {"bad JSON", R"({"objects": [ {"name": "A",, } ]})", nullptr, "scenes/s.json: /: bad JSON at line 1"},
    {"unknown component", R"({"objects":[{"name":"A","components":[{"type":"Teleporter"}]}]})", nullptr,
     "scenes/s.json: /objects/0/components/0/type: unknown component type \"Teleporter\""},
    {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"AudioSource","loudness":2}]}]})", nullptr,
     "scenes/s.json: /objects/0/components/0/loudness: unknown field \"loudness\""},
    {"wrong type", R"({"objects":[{"name":"A","components":[{"type":"AudioSource","volume":"loud"}]}]})", nullptr,
     "scenes/s.json: /objects/0/components/0/volume: wrong value type: found text \"loud\""},
    {"dangling reference", kButton, nullptr, "reference \"/Nowhere\" names no object"},
    {"missing prefab", R"({"objects":[{"prefab":"prefabs/none.json"}]})", nullptr,
     "scenes/s.json: /objects/0/prefab: cannot read prefab file \"prefabs/none.json\": there is no such file"},
    {"prefab cycle", R"({"objects":[{"prefab":"prefabs/p.json"}]})",
     R"({"object":{"name":"P","children":[{"prefab":"prefabs/p.json"}]}})",
     "prefab cycle: prefabs/p.json -> prefabs/p.json"},
    {"a scene name outside the build list",
     R"({"objects":[{"name":"Loader","components":[{"type":"DelaySceneLoader","delay":1,"sceneName":"../menu"}]}]})",
     nullptr,
     "/objects/0/components/0/sceneName: /Loader DelaySceneLoader.sceneName: \"../menu\" names no scene of the build "
     "list"},
};

TEST(ValidateCommand, EachBrokenFileGivesOneLocatedProblemAndExitOne) {
    for (const Broken& c : kCases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        // The build list holds the single scene S, which gives the summary its "1 scene" and
        // leaves "../menu" unlisted.
        dir.write("content/build.json", R"({"scenes":[{"name":"S","file":"scenes/s.json"}]})");
        dir.write("content/scenes/s.json", c.scene);
        if (c.prefab) dir.write("content/prefabs/p.json", c.prefab);
        // The quotes keep a path with spaces in one shell word. Each stream gets its own file, so
        // stdout can be checked for being empty.
        std::string cmd = "'" + std::string(BUSLINE_EXE) + "' validate --content '" + (dir / "content").string() +
                          "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        int status = std::system(cmd.c_str());
        // WEXITSTATUS has a meaning only after a normal exit, so a failure here ends the test.
        ASSERT_TRUE(WIFEXITED(status)) << "validate did not exit normally";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::string err = testsupport::TempDir::read(dir / "err");
        EXPECT_NE(err.find(c.reported), std::string::npos) << err;
        // The count catches follow-on problems: a second one would change this line even when the
        // expected text is present.
        EXPECT_NE(err.find("validate: 1 scene, 1 problem\n"), std::string::npos) << err;
        EXPECT_EQ(testsupport::TempDir::read(dir / "out"), "");
    }
}

}  // namespace
