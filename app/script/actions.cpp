// The script's actions: touches on UI controls, keys, reflected calls and writes, scene loads, the time scale
// and screenshots.
#include <cmath>
#include <system_error>

#include "app/script/commands.h"
#include "app/script/screen_capture.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_script.h"

namespace app::script {

namespace {

/// A touch on the addressed control: pointer events that hit testing delivers in the next frame, like a finger.
std::string touch(const Command& c) {
    // resolveAddress fills this only when it returns null, and the text goes back unchanged as the
    // reason the command failed.
    std::string error;
    engine::Object* o = resolveAddress(c.address, error);
    if (!o) return error;
    switch (c.kind) {
        case CommandKind::Click:
            return engine::ui::click(*o);
        case CommandKind::Press:
            return engine::ui::press(*o);
        case CommandKind::Release:
            return engine::ui::release(*o);
        default:
            // perform() sends four kinds here, so the one left over is Slide. std::get throws when
            // the variant holds another type, so a Slide command must carry a float.
            return engine::ui::slide(*o, std::get<float>(c.value));
    }
}

// Looks up the target object, its component and the argument in that order and invokes last, so
// nothing has been called when one of the lookups fails.
std::string call(const Command& c) {
    std::string error;
    engine::Object* o = resolveAddress(c.address, error);
    if (!o) return error;
    engine::Component* target = o->getComponent(*c.type);
    if (!target) return o->path() + " has no " + c.type->name;
    engine::Value arg = c.value;
    // An argument written as an address is looked up when the command runs, in the scene active by
    // then; otherwise the value from the script is passed as it stands.
    if (c.argIsAddress) {
        engine::Object* a = resolveAddress(c.argAddress, error);
        if (!a) return "argument: " + error;
        arg = engine::ObjectRef(a);
        // An operation that takes a component cannot use the object itself, so the object
        // reference is replaced by one to a component it accepts.
        if (c.operation->arg == engine::ArgKind::Component) {
            engine::Component* found = nullptr;
            // The loop has no break: testing `found` first keeps the earliest match when the
            // object carries several acceptable components.
            for (auto& comp : a->components())
                if (!found && c.operation->acceptsComponent(*comp)) found = comp.get();
            if (!found) return "argument: " + a->path() + " has no " + c.operation->argTypeName();
            arg = engine::ComponentRef(found);
        }
    }
    c.operation->invoke(*target, arg);
    return {};
}

// The || keeps writePath from running without an object. Both steps leave their reason in the same
// `error`.
std::string set(const Command& c) {
    std::string error;
    engine::Object* o = resolveAddress(c.address, error);
    if (!o || !writePath(c.path, *o, c.value, error)) return error;
    return {};
}

std::string screenshot(const Command& c, const std::string& where, const std::filesystem::path& dir) {
    const ScreenCapture& capture = screenCapture();
    // Without a capture function the command only warns and still succeeds, so a script with
    // screenshots can also run without drawing. The warning needs `where` because it does not pass
    // through the executor's failure message.
    if (!capture) {
        engine::Log::warning(where + ": screenshot " + c.text +
                             ": no frame to capture (frames are drawn only with --screenshot-dir DIR)");
        return {};
    }
    // With an error_code the call reports a failure instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create the screenshot folder " + dir.string() + ": " + ec.message();
    std::filesystem::path file = dir / c.text;
    // The suffix is appended, not swapped in: "menu" becomes "menu.png" and "level.2" becomes
    // "level.2.png". The test is case-sensitive, so "menu.PNG" becomes "menu.PNG.png".
    if (file.extension() != ".png") file += ".png";
    std::string error = capture(file);
    return error.empty() ? "" : "cannot write " + file.string() + ": " + error;
}

}  // namespace

std::string buildListNames() {
    std::string s;
    for (auto& e : engine::SceneManager::buildList()) s += (s.empty() ? "" : ", ") + e.name;
    return s.empty() ? "the build list is empty" : s;
}

// The executor sends the kinds listed here to check() and the other immediate ones to perform(). A
// new expect kind needs a case both here and in check(): left out here, it would reach the default
// of perform() and pass without being tested. WaitValue is absent because the executor polls it
// separately.
bool isCheck(CommandKind kind) {
    switch (kind) {
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNoLog:
        case CommandKind::ExpectPref:
        case CommandKind::ExpectNoPref:
        case CommandKind::ExpectActive:
        case CommandKind::ExpectValue:
        case CommandKind::ExpectScene:
        case CommandKind::ExpectTimescale:
            return true;
        default:
            return false;
    }
}

std::string perform(const Command& c, const std::string& where, const std::filesystem::path& screenshotDir) {
    switch (c.kind) {
        case CommandKind::Click:
        case CommandKind::Press:
        case CommandKind::Release:
        case CommandKind::Slide:
            return touch(c);
        case CommandKind::Key:
            // Down and up before the same frame: the key reads as gone down for exactly that frame.
            engine::Input::pressKey(c.text);
            engine::Input::releaseKey(c.text);
            return {};
        case CommandKind::FocusLost:
            engine::Input::loseFocus();  // as the window reports it when the player switches away
            return {};
        case CommandKind::Call:
            return call(c);
        case CommandKind::Set:
            return set(c);
        case CommandKind::Load:
            // Checked here so the message lists the build; the scene manager would refuse the name as well.
            if (engine::SceneManager::indexOf(c.text) < 0)
                return "\"" + c.text + "\" is not a scene of the build list (" + buildListNames() + ")";
            engine::SceneManager::loadScene(c.text);
            return {};
        case CommandKind::Timescale: {
            const float scale = std::get<float>(c.value);
            // NaN compares false with everything, so the limit alone would let it through;
            // isfinite has to be asked as well.
            if (!std::isfinite(scale) || scale > engine::Time::maxTimeScale)
                return "expected a time scale of at most " + engine::formatFloat(engine::Time::maxTimeScale);
            engine::Time::setTimeScale(scale);
            return {};
        }
        case CommandKind::Screenshot:
            return screenshot(c, where, screenshotDir);
        default:
            return {};  // quit and wait-log are the executor's
    }
}

}  // namespace app::script
