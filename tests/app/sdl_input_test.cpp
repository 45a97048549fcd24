// Window events reaching the game: key names, the mouse and touches as pointers, the wheel axis, a game
// controller through the controls' keys, and the window's own fullscreen keys.
#include "app/play/sdl_input.h"

#include <gtest/gtest.h>

#include "app/play/presentation.h"
#include "engine/input/input.h"
#include "engine/ui/key_map.h"
#include "support/engine_test.h"

using engine::Input;
using engine::PointerEvent;

namespace {

// Tests build SDL events with the helpers below and pass them straight to SdlInput::handle,
// without a window. Keys, pointers and axes are read after Input::beginFrame has opened the next
// frame, so events handled between two such calls belong to the same frame.
struct SdlInputTest : testsupport::EngineTest {
    int toggles = 0;
    glm::ivec2 drawable{1280, 720};
    // The two callbacks give the screen size and count fullscreen toggles. `input` is declared
    // last so that the members they read already exist when it is constructed.
    app::SdlInput input{{[this] { return drawable; }, [this] { ++toggles; }}};

    // By default this is a fresh press without modifiers. A repeat of 1 marks the events the
    // system sends while a key is held.
    void keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        input.handle(e);
    }
    void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        input.handle(e);
    }
    // The id is SDL's own number for the finger, which the input maps to a small pointer id; x and
    // y run from 0 to 1 across the screen, unlike the mouse's coordinates.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        input.handle(e);
    }
    void padButton(Uint32 type, SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(b);
        input.handle(e);
    }
    // Sticks report -32768 to 32767 and triggers 0 to 32767.
    void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        input.handle(e);
    }
};

// The main enter key and the one on the number pad have different names, "return" and "enter", so
// a binding to one does not answer to the other.
TEST(SdlKeyNames, AreTheNamesKeyBindingsUse) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_ESCAPE, "escape"}, {SDLK_F9, "f9"},          {SDLK_SPACE, "space"},
        {SDLK_UP, "up"},         {SDLK_LEFT, "left"},      {SDLK_d, "d"},
        {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "enter"}, {SDLK_LSHIFT, "left shift"}};
    for (auto& [key, name] : cases) EXPECT_EQ(app::keyName(key), name);
}

// keyDown is true just in the frame of the press, while key stays true until the release. The
// repeat event must not count as another press.
TEST_F(SdlInputTest, KeysGoDownOnceAndStayHeldUntilReleased) {
    keyEvent(SDL_KEYDOWN, SDLK_SPACE);
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("space"));
    keyEvent(SDL_KEYDOWN, SDLK_SPACE, 0, 1);  // the key repeating while held
    Input::beginFrame();
    EXPECT_FALSE(Input::keyDown("space"));
    EXPECT_TRUE(Input::key("space"));
    keyEvent(SDL_KEYUP, SDLK_SPACE);
    Input::beginFrame();
    EXPECT_FALSE(Input::key("space"));
}

// F11 and Alt+Enter make two toggles; the repeated Alt+Enter adds none, or holding the keys would
// flip the window back and forth. No release is sent before the plain enter, so its keyDown also
// shows that the earlier presses left nothing held.
TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenAndTheGameDoesNotSeeThem) {
    keyEvent(SDL_KEYDOWN, SDLK_F11);
    keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1);
    Input::beginFrame();
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(Input::keyDown("f11"));
    EXPECT_FALSE(Input::keyDown("return"));
    keyEvent(SDL_KEYDOWN, SDLK_RETURN);  // enter alone is the game's
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("return"));
}

// The mouse holds id 0, finger 77 gets 1 and finger 12 gets 2. Lifting 77 frees 1, which finger 40
// then takes while 12 keeps its own. All six events arrive in one frame, in the order they were
// sent.
TEST_F(SdlInputTest, TheMouseIsPointerZeroAndTouchesTakeTheLowestFreeIds) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouseButton(SDL_MOUSEBUTTONUP, 110, 55);
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 12, 0.25f, 0.25f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 40, 0.75f, 0.75f);  // takes the id the first finger freed
    Input::beginFrame();
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[0].position, glm::vec2(100, 50));
    EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(ev[2].id, 1);
    EXPECT_EQ(ev[2].position, glm::vec2(640, 360));  // touches come in fractions of the screen
    EXPECT_EQ(ev[3].id, 2);
    EXPECT_EQ(ev[4].id, 1);
    EXPECT_EQ(ev[4].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(ev[5].id, 1);
}

// This goes through SDL's queue: pump() takes the event out and the axis can be read with no
// beginFrame here. Two wheel steps give 0.2, so a step is worth 0.1, and a pump without a wheel
// event brings the axis back to 0.
TEST_F(SdlInputTest, TheWheelMovesItsAxisForOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    SDL_PushEvent(&e);
    input.pump();
    EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), 0.2f);
    input.pump();
    EXPECT_EQ(Input::axis("Mouse ScrollWheel"), 0);
}

// The event carries no size here; the new one comes from the drawable callback. It can be read at
// once, without a new frame.
TEST_F(SdlInputTest, AResizeIsTheNewScreenSize) {
    drawable = {800, 600};
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    input.handle(e);
    EXPECT_EQ(Input::screenSize(), glm::vec2(800, 600));
}

TEST_F(SdlInputTest, AControllerDrivesTheControlsThroughTheirKeysAndTheSticksThroughTheAxes) {
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL counts a stick pushed away as negative, so the sign is turned to make up +1.
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: up
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("return"));
    EXPECT_TRUE(Input::keyDown("space"));
    EXPECT_TRUE(Input::keyDown("up"));
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 1);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    Input::beginFrame();
    // The left stick is still pushed up here, so "up" came from the trigger alone; the stick moves
    // the axis and presses no key.
    EXPECT_FALSE(Input::key("up"));
    EXPECT_FALSE(Input::key("return"));
    // X was not released, so its key stays held although A's was let go in the same frame.
    EXPECT_TRUE(Input::key("space"));
    EXPECT_EQ(Input::axis("Horizontal"), 0);
    EXPECT_TRUE(app::padButtonKeys(SDL_CONTROLLER_BUTTON_GUIDE).empty());
}

TEST_F(SdlInputTest, LosingTheWindowFocusReadsForOneFrame) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(e);
    Input::beginFrame();
    EXPECT_TRUE(Input::focusLost());
    Input::beginFrame();
    EXPECT_FALSE(Input::focusLost());
}

// X works the brake action, which gives space in the controller test above. Bound to "b", the same
// button presses b and leaves space alone.
TEST_F(SdlInputTest, AControllerButtonFollowsItsActionToTheKeyThePlayerChose) {
    ASSERT_EQ(engine::ui::KeyMap::bind("brake", "b"), "");
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("b"));
    EXPECT_FALSE(Input::key("space"));
    // Rebound while held, the button still lets go of the key it pressed.
    ASSERT_EQ(engine::ui::KeyMap::bind("brake", "n"), "");
    // Were the key looked up again at the release, n would be let go and b would stay held.
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
    Input::beginFrame();
    EXPECT_FALSE(Input::key("b"));
    EXPECT_FALSE(Input::key("n"));
}

TEST(WindowSize, ReadsWidthTimesHeight) {
    const std::pair<const char*, glm::ivec2> good[] = {{"1280x720", {1280, 720}}, {"1x1", {1, 1}}};
    for (auto& [text, size] : good) {
        glm::ivec2 s;
        EXPECT_TRUE(app::parseSize(text, s)) << text;
        EXPECT_EQ(s, size);
    }
    // The refused texts cover missing parts, a zero, a sign, a third part, a space and a number
    // that is too large.
    for (const char* text : {"", "1280", "1280x", "x720", "0x720", "-5x10", "12x10x3", "1280 x720", "99999x10"}) {
        // The 7 by 7 start value shows that a refused text leaves the caller's size as it was,
        // even where the width could be read, as in "1280x".
        glm::ivec2 s{7, 7};
        EXPECT_FALSE(app::parseSize(text, s)) << text;
        EXPECT_EQ(s, glm::ivec2(7, 7));
    }
}

}  // namespace
