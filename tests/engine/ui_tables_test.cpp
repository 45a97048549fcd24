// The UI types' reflection tables as scripts and scene files use them: operations by name, fields by name
// (two-number fields as {"x", "y"}), and the scene checks that name what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_stage.h"

using namespace engine;

namespace {

// Drives UI components through their reflection tables instead of their typed members. `call` and
// `read` look up an operation or a field by name, and the first test uses them on three components
// of one object. The second test is a table of deliberately broken components: each is built in a
// fresh Stage, `validate` fills a SceneCheck, and the problems found are flattened to text and
// compared with the expected list.
void call(Component& c, std::string_view op, const Value& arg) {
    const OperationInfo* info = c.type().findOperation(op);
    // A fatal assertion leaves only this helper: it prevents the null dereference below, but the
    // calling test carries on with its next line.
    ASSERT_NE(info, nullptr) << op;
    info->invoke(c, arg);
}

// The field must be in the type's table, because the lookup result is dereferenced at once. ASSERT
// macros need a void function, so they cannot guard this one as they do `call`.
Value read(const Component& c, std::string_view field) { return c.type().findField(field)->get(&c); }

TEST(UiTables, OperationsAndFieldsByName) {
    Stage s;
    Object& o = s.ui.add("Bar");
    auto& slider = o.addComponent<ui::Slider>();
    auto& image = o.addComponent<ui::Image>();
    auto& text = o.addComponent<ui::Text>();
    s.ui.go();

    call(slider, "SetValue", 3);  // an int from a script reads as a float
    // The operation clamps to the slider's range: 3 becomes 1, the default maxValue.
    EXPECT_EQ(read(slider, "value"), Value(1.0f));
    call(slider, "SetInteractable", false);
    EXPECT_EQ(read(slider, "interactable"), Value(false));
    call(image, "SetFillAmount", 1.5f);
    EXPECT_EQ(read(image, "fillAmount"), Value(1.0f));
    // Together with the 1.5 above, this covers both ends of the clamp to 0..1.
    call(image, "SetFillAmount", -2.0f);
    EXPECT_EQ(read(image, "fillAmount"), Value(0.0f));
    call(text, "SetText", std::string("Stop At Green Area"));
    EXPECT_EQ(read(text, "text"), Value(std::string("Stop At Green Area")));

    // A two-number field is a struct of "x" and "y".
    auto* rt = o.getComponent<ui::RectTransform>();
    const FieldInfo* pos = rt->type().findField("anchoredPosition");
    ASSERT_EQ(pos->type.kind, FieldKind::Struct);
    const FieldInfo* y = pos->type.structInfo->findField("y");
    // Two steps are needed: `address` finds the pair inside the component, then the setter of "y"
    // works relative to that pair, not to the component.
    ASSERT_TRUE(y->set(pos->address(rt), Value(12.5f)));
    // x must still be 0, which shows that setting one number leaves its neighbour alone.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 12.5f));
}

struct CheckCase {
    const char* name;
    // The component returned belongs to the Stage's scene, so the reference is good only while
    // that Stage lives.
    std::function<Component&(Stage&)> build;
    // A problem with the whole component has an empty field name, so its line starts with ": ".
    std::vector<std::string> problems;  // field: message
};

TEST(UiTables, SceneChecksNameTheFieldAndWhatIsWrong) {
    const CheckCase cases[] = {
        {"slider range upside down and an unknown direction",
         [](Stage& s) -> Component& {
             auto& sl = s.ui.add("S").addComponent<ui::Slider>();
             // Setting the field directly stores 5 as it is and leaves maxValue at 1, so the range
             // is upside down and validation has something to report.
             sl.type().findField("minValue")->set(&sl, Value(5.0f));
             sl.direction = "Sideways";
             sl.fillRect = s.ui.canvas;
             return sl;
         },
         {"minValue: is 5, above maxValue 1",
          "direction: is \"Sideways\"; expected LeftToRight, RightToLeft, BottomToTop or TopToBottom",
          "fillRect: /Canvas has no RectTransform to move"}},
        {"image fill out of range",
         [](Stage& s) -> Component& {
             auto& i = s.ui.add("I").addComponent<ui::Image>();
             // Unlike SetFillAmount, which would turn 1.5 into 1, the field setter keeps the
             // value, so the check can quote it.
             i.type().findField("fillAmount")->set(&i, Value(1.5f));
             i.fillDirection = "Up";
             return i;
         },
         {"fillAmount: is 1.5; must lie within 0..1",
          "fillDirection: is \"Up\"; expected LeftToRight, RightToLeft, BottomToTop or TopToBottom"}},
        {"text alignment and size",
         [](Stage& s) -> Component& {
             auto& t = s.ui.add("T").addComponent<ui::Text>();
             t.alignment = "Centre";
             t.fontSize = 0;
             return t;
         },
         {"fontSize: is 0; must be positive",
          "alignment: is \"Centre\"; expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
          "MiddleRight, LowerLeft, LowerCenter or LowerRight"}},
        {"a button with no place on a canvas",
         [](Stage& s) -> Component& { return s.ui.scene->createObject("Loose").addComponent<ui::Button>(); },
         {": needs a RectTransform on the same object to have a place on the screen",
          ": is under no Canvas, so it is never drawn or touched"}},
        {"a key binding with no key and no control",
         [](Stage& s) -> Component& { return s.ui.add("K").addComponent<ui::KeyBinding>(); },
         {"key: is empty; name the key that drives this control",
          "key: needs a button, slider or joystick on the same object to drive"}},
        {"a canvas without a reference size",
         [](Stage& s) -> Component& {
             auto& c = *s.ui.canvas->getComponent<ui::Canvas>();
             // One zero side is enough to fail; the message still quotes both numbers.
             c.referenceResolution = {0, 720};
             c.matchWidthOrHeight = 2;
             c.screenMatchMode = "Fit";
             return c;
         },
         {"referenceResolution: is 0 x 720; both must be positive", "matchWidthOrHeight: is 2; must lie within 0..1",
          "screenMatchMode: is \"Fit\"; must be MatchWidthOrHeight or Expand"}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Stage for each case keeps one case's changes, such as those to the shared canvas,
        // out of the next. It must outlive `comp`.
        Stage s;
        Component& comp = c.build(s);
        SceneCheck check;
        comp.validate(check);
        std::vector<std::string> got;
        for (auto& p : check.problems()) got.push_back(p.field + ": " + p.message);
        // Whole lists are compared, so a missing, extra or reordered problem fails the case.
        EXPECT_EQ(got, c.problems);
    }
}

}  // namespace
