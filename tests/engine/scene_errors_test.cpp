// Broken scene files: each gives exactly one located problem (file, JSON path, what was found and expected),
// never a crash; a file with several faults reports them all in one pass; the build check covers the list.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/binding.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Has a field for each kind of value that the fixtures get wrong: a number, an object, a component
// of a given type, an asset and a list of bindings.
class Beacon : public Component {
    BUSLINE_COMPONENT(Beacon)
public:
    int count = 0;
    float range = 0;
    ObjectRef target;
    Handle<Beacon> partner;
    std::shared_ptr<const AudioClip> clip;
    Bindings onHit;
    void Flash() {}
    // Takes an argument while Flash takes none, so that both a wrong argument and an unwanted one
    // can be provoked.
    void SetCount(int n) { count = n; }
};
// The names given here are what the scene files use and what the messages list in this order,
// "count, range" and "Flash, SetCount". Renaming or reordering them changes texts that the table
// of broken cases expects.
void Beacon::describe(TypeBuilder<Beacon>& t) {
    t.field("count", &Beacon::count).field("range", &Beacon::range, "reach", "m").field("target", &Beacon::target);
    t.field("partner", &Beacon::partner).field("clip", &Beacon::clip).field("onHit", &Beacon::onHit);
    t.op("Flash", &Beacon::Flash).op("SetCount", &Beacon::SetCount);
}
// Makes the type known by its name to the scene reader; a type that is not registered is reported
// as an unknown component.
BUSLINE_REGISTER(Beacon)

// A shelf reads its slots by index: the scene must give it two.
class Rack : public Component {
    BUSLINE_COMPONENT(Rack)
public:
    // The file of a rack with too few slots is well formed, so this rule is the only thing that
    // refuses it. One child gives "needs two slot children, found 1"; more than two are accepted.
    void validate(SceneCheck& check) const override {
        if (object().childCount() < 2)
            check.problem("", "needs two slot children, found " + std::to_string(object().childCount()));
    }
};
void Rack::describe(TypeBuilder<Rack>&) {}
BUSLINE_REGISTER(Rack)

const char* const kRoot = BUSLINE_TEST_DIR "/engine/fixtures/scene_errors";

struct SceneErrorsTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        // Beacon's clip field reads AudioClip assets, so their loader is registered before any
        // test reads a scene.
        registerAudioClipLoader();
        std::vector<ContentProblem> problems;
        // Opening succeeds although the build list names a scene twice and lists a missing file:
        // those faults are left to validateContent().
        ASSERT_TRUE(openContent(kRoot, problems));
    }
};

// The file is given apart from the scene because a fault is reported where it lies, which may be a
// prefab or a texture that the scene uses.
struct BrokenCase {
    const char* scene;  // under scenes/
    const char* file;   // where the problem is reported
    const char* jsonPath;
    const char* message;  // a part of the message
};

// File and path must match exactly, while the message only has to contain the text given here. In
// the cycle case, cycle_a leads to cycle_b, whose child names cycle_a again, so the problem is
// placed in cycle_b, where the loop closes.
const BrokenCase kBroken[] = {
    {"bad_json", "scenes/bad_json.json", "/", "bad JSON at line 2, column 21"},
    {"too_deep", "scenes/too_deep.json", "/", "nesting deeper than 128 levels"},
    {"unknown_component", "scenes/unknown_component.json", "/objects/0/components/0/type",
     "unknown component type \"Lighthouse\""},
    {"unknown_field", "scenes/unknown_field.json", "/objects/0/components/0/colour",
     "unknown field \"colour\" of Beacon; its fields: enabled, count, range"},
    {"unknown_key", "scenes/unknown_key.json", "/objects/0/colour",
     "unknown key \"colour\"; expected one of: name, tag"},
    {"wrong_type", "scenes/wrong_type.json", "/objects/0/components/0/count",
     "found text \"three\", expected a whole number (int)"},
    {"dangling_reference", "scenes/dangling_reference.json", "/objects/1/components/0/target",
     "reference \"/Yard/Gate\" names no object: /Yard has no child \"Gate\""},
    {"bad_path_form", "scenes/bad_path_form.json", "/objects/1/components/0/target",
     "found text \"Yard\", expected an object path"},
    {"wrong_component_reference", "scenes/wrong_component_reference.json", "/objects/1/components/0/partner",
     "/Yard has no Beacon component (no components)"},
    {"missing_prefab", "scenes/missing_prefab.json", "/objects/0/prefab",
     "cannot read prefab file \"prefabs/nowhere.json\": there is no such file"},
    {"cycle", "prefabs/cycle_b.json", "/object/children/0/prefab",
     "prefab cycle: prefabs/cycle_a.json -> prefabs/cycle_b.json -> prefabs/cycle_a.json"},
    {"bad_override", "scenes/bad_override.json", "/objects/0/overrides/0/path", "the prefab has no object \"Bulb\""},
    {"wrong_binding_argument", "scenes/wrong_binding_argument.json", "/objects/0/components/0/onHit/0/arg",
     "wrong binding argument: Beacon.SetCount takes a whole number (int); found text \"lots\""},
    {"unknown_operation", "scenes/unknown_operation.json", "/objects/0/components/0/onHit/0/call",
     "unknown operation \"Blink\" of Beacon; its operations: Flash, SetCount"},
    {"argument_for_no_argument", "scenes/argument_for_no_argument.json", "/objects/0/components/0/onHit/0/arg",
     "Beacon.Flash takes no argument"},
    {"unreadable_asset", "scenes/unreadable_asset.json", "/objects/0/components/0/clip",
     "cannot read AudioClip \"sounds/missing.wav\""},
    {"missing_texture", "scenes/missing_texture.json", "/objects/0/components/0/texture",
     "cannot read Texture \"textures/missing.png\": there is no such file"},
    // a fault inside an asset is located in the asset's own file
    {"corrupt_texture", "textures/corrupt.png", "/", "textures/corrupt.png is not a PNG picture"},
    {"broken_contract", "scenes/broken_contract.json", "/objects/0/components/0",
     "/Shelf Rack: needs two slot children, found 1"},
};

}  // namespace

TEST_F(SceneErrorsTest, EachBrokenFileGivesExactlyOneLocatedProblem) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.scene);
        std::vector<ContentProblem> problems;
        auto scene = readSceneFile(std::string("scenes/") + c.scene + ".json", c.scene, problems);
        // A single problem is enough to refuse the scene: no half-built one is returned.
        EXPECT_EQ(scene, nullptr);
        // Exactly one, so a fault must not set off others that merely follow from it. It asserts
        // because the first problem is read below, which also means that a wrong count ends the
        // loop and leaves the later cases unrun.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? ""
                                                            : problems[0].text() + " ... " + problems.back().text());
        EXPECT_EQ(problems[0].file, c.file);
        EXPECT_EQ(problems[0].jsonPath, c.jsonPath);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

TEST_F(SceneErrorsTest, EveryProblemOfAFileIsReportedInOnePass) {
    std::vector<ContentProblem> problems;
    EXPECT_EQ(readSceneFile("scenes/many_problems.json", "Many", problems), nullptr);
    std::vector<std::string> paths;
    for (auto& p : problems) paths.push_back(p.jsonPath);
    // Sorted, so that the test fixes which problems are found but not the order in which the
    // reader meets them.
    std::sort(paths.begin(), paths.end());
    // Three of the five lie in the same component, so the reader goes on to the next field after a
    // fault and to the next object after that.
    EXPECT_EQ(paths, (std::vector<std::string>{"/objects/0/components/0/count", "/objects/0/components/0/range",
                                               "/objects/0/components/0/target", "/objects/1/components/0/type",
                                               "/objects/1/shape"}));
}

TEST_F(SceneErrorsTest, BuildCheckReportsNamesGivenTwiceMissingFilesAndSceneProblems) {
    // A picture is decoded when it is first drawn: its scene loads with only the header read, and the check of the
    // whole content finds the broken body.
    std::vector<ContentProblem> loading;
    EXPECT_NE(readSceneFile("scenes/broken_texture_body.json", "BrokenPicture", loading), nullptr);
    // The text after the check is evaluated only when it fails, and then there is a first problem
    // to show.
    EXPECT_TRUE(loading.empty()) << loading[0].text();
    std::vector<std::string> found;
    std::string pictureFault;
    for (auto& p : validateContent()) {
        // Only the place is collected, which keeps the list below short; the one message of
        // interest is kept apart.
        found.push_back(p.file + " " + p.jsonPath);
        if (p.file == "textures/broken_body.png") pictureFault = p.message;
    }
    // Compared unsorted, so the order is part of what is checked: the build list first, then the
    // prefab, then the texture. The broken files under scenes/ do not turn up, as the check takes
    // its scenes from the build list.
    EXPECT_EQ(found, (std::vector<std::string>{"build.json /scenes/1/name", "build.json /scenes/2/file",
                                               "prefabs/cycle_b.json /object/children/0/prefab",
                                               "textures/broken_body.png /"}));
    EXPECT_EQ(pictureFault, "textures/broken_body.png cannot be decoded (bad compression)");
}

TEST_F(SceneErrorsTest, UnreadableBuildListIsRefused) {
    std::vector<ContentProblem> problems;
    // The scenes folder exists, so it is the missing list alone that makes this fail.
    EXPECT_FALSE(openContent(std::string(kRoot) + "/scenes", problems));  // no build.json there
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "build.json");
    EXPECT_NE(problems[0].message.find("cannot read"), std::string::npos);
    // SetUp has already opened good content, so an empty list shows that a refused folder does not
    // leave the earlier scenes in place.
    EXPECT_TRUE(SceneManager::buildList().empty());
}
