// The names scene files use: every designer field and bound operation of the two packages is in its type's table,
// and bindings reach the operations with their arguments.
#include "package_fixture.h"
#include "packages/splines/junction_marker.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"

namespace {
using ContentNamesTest = PackageTest;
}

// Looks types up in the registry by the names that scene files use, and checks their tables of
// fields and operations. The second test goes on from there: it calls operations by name through
// bindings and reads the result from the components.
TEST_F(ContentNamesTest, EveryTypeListsItsFieldsAndOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> fields, operations;
    } cases[] = {
        {"Spline", {"closed"}, {"Rebuild"}},
        {"JunctionMarker",
         {"UseJunction", "connectedSpline", "entryDistance"},
         {"junctionActivate", "UseJunction", "Toggle"}},
        {"TrainController", {"spline", "startPosition", "speed"}, {"PlaceOnSpline", "setSpeed"}},
        {"SplineController", {"speed", "distanceBehindHead", "distance"}, {}},
        {"SplineWalker", {"spline", "speed", "worldUnits", "mode", "forward", "followOrientation", "position"}, {}},
        {"ChaseCamera", {"lookAtTarget", "moveToTarget", "rollTarget", "smoothTime"}, {}},
        {"WaypointPath", {"closed"}, {}},
        {"SplinePathFollower",
         {"path", "startPoint", "reverse", "playOnStart", "events", "currentPoint", "speed", "turnToPath"},
         {"StartMoving", "Stop", "SetSpeed"}},
        {"AgentPathFollower",
         {"path", "startPoint", "reverse", "playOnStart", "events", "currentPoint", "reachDistance"},
         {"StartMoving", "Stop", "SetSpeed"}},
        {"NavAgent", {"speed", "acceleration", "angularSpeed", "stoppingDistance"}, {"Stop"}},
    };
    for (auto& c : cases) {
        const engine::TypeInfo* t = engine::TypeRegistry::instance().find(c.type);
        // Stops the test here, as the checks below read through the pointer.
        ASSERT_NE(t, nullptr) << c.type;
        // The equal count plus a hit for each name means that the table holds exactly these
        // fields, so a new field must be added to the list above. Operations are only looked up,
        // so an extra one passes unnoticed.
        EXPECT_EQ(t->fields.size(), c.fields.size()) << c.type;
        for (auto& f : c.fields) EXPECT_NE(t->findField(f), nullptr) << c.type << "." << f;
        for (auto& o : c.operations) EXPECT_NE(t->findOperation(o), nullptr) << c.type << "." << o;
    }
    const engine::FieldInfo* events = engine::TypeRegistry::instance().find("SplinePathFollower")->findField("events");
    // The field is a list: its element type describes one row, and the row's calls are in turn a
    // list, of bindings.
    const engine::StructInfo* row = events->type.element->structInfo;
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->findField("point"), nullptr);
    EXPECT_EQ(row->findField("calls")->type.element->kind, engine::FieldKind::Binding);
}

TEST_F(ContentNamesTest, BindingsReachTheOperations) {
    engine::Object& point = object("P");
    auto& marker = point.addComponent<splines::JunctionMarker>();
    engine::Object& car = object("Car");
    auto& agent = car.addComponent<waypoints::NavAgent>();
    auto& follower = car.addComponent<waypoints::AgentPathFollower>();
    go();
    // Goes through invokeBindings with the operation's name, so a wrong name or a badly converted
    // argument shows up, which a direct call would hide.
    auto call = [](engine::Component& c, const char* op, engine::Value arg) {
        engine::Binding b;
        b.target = engine::ComponentRef(&c);
        b.operation = op;
        b.argument = std::move(arg);
        engine::invokeBindings({b});
    };
    call(marker, "Toggle", {});
    EXPECT_TRUE(marker.UseJunction);
    // Here the name means the operation and not the field it shares it with; the false has to
    // arrive as the argument to undo the toggle.
    call(marker, "UseJunction", false);
    EXPECT_FALSE(marker.UseJunction);
    call(follower, "SetSpeed", 0.0f);
    // The follower passes the speed on to the agent on the same object, so the agent is where the
    // result is read.
    EXPECT_EQ(agent.speed, 0);
}
