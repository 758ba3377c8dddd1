// SDL events as the window forwards them: coordinates flipped to y up, fingers scaled from
// SDL's normalised range, SDL's own touch-made mouse events dropped.
#include <SDL.h>

#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Strings = std::vector<std::string>;

// A which of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID makes the event look like
// one SDL derived from a finger. Coordinates are given as SDL has them, from the top-left corner
// with y down.
SDL_Event MouseMotion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

// Press and release differ in the event type alone. The position travels with the button event
// itself, so a click can land somewhere no motion event has reported.
SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The coordinates are fractions of the window, 0 to 1 with y down, and not pixels. The finger id
// can be any number SDL picks; the tests use large ones to show that it is not the id the game
// sees.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A nonzero repeat marks a key-down that the system generated because the key was held.
SDL_Event Key(SDL_Keycode key, bool down, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

TEST_F(InputTest, SdlMouseIsFlippedToYUp) {
    Input::HandleSdlEvent(MouseMotion(100, 150, 5, -5));
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 450.0f);  // 600 - 150
    // Relative motion is reported as SDL gives it, y up.
    EXPECT_VEC2_NEAR(Input::mousePositionDelta(), 5, 5);

    // The button event moves the pointer too: y 100 in a 600 px high window becomes 500. A left
    // press also shows up as a touch with finger id 0, so touch code works with a mouse.
    Input::HandleSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 120, 100));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 120, 500);

    // Two buttons change in one frame and both edges must be seen. SDL numbers left 1 and middle
    // 2, while Input uses 0 for left and 2 for middle, so the numbers have to be mapped, not just
    // lowered by one.
    Input::HandleSdlEvent(MouseButton(SDL_BUTTON_LEFT, false, 120, 100));
    Input::HandleSdlEvent(MouseButton(SDL_BUTTON_MIDDLE, true, 120, 100));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

// SDL sends a finger twice, as a finger event and as an imitation mouse event. Taking both would
// count one tap as two touches, so the imitation has to leave neither a touch nor a held button.
TEST_F(InputTest, SdlMouseEventsMadeFromTouchesAreDropped) {
    Input::HandleSdlEvent(MouseMotion(300, 300, 1, 1, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 300, 300, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SdlFingersBecomeTouchesInPixels) {
    // The view is 800 x 600, so (0.25, 0.25) becomes x = 0.25 * 800 = 200 and y = (1 - 0.25) * 600
    // = 450. SDL's ids 1001 and 1002 come out as the small finger ids 0 and 1.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(TouchPhases(), (Strings{"0:Began", "1:Began"}));
    EXPECT_VEC2_NEAR(Input::GetTouch(0).position, 200, 450);
    EXPECT_VEC2_NEAR(Input::GetTouch(1).position, 600, 300);
    // The first finger drives the mouse.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // The motion that came in the same frame as the down shows next frame.
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Moved", "1:Stationary"}));
    // From 0.25 to 0.5 of the width is a quarter of 800, so 200 px. The mouse follows the same
    // finger to x = 400.
    EXPECT_VEC2_NEAR(Input::GetTouch(0).deltaPosition, 200, 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 400.0f);

    // Lifting the second finger leaves the first one in place at index 0. The lifted touch is
    // reported as Ended for one frame and is gone in the next.
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 1002, 0.75f, 0.5f));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary", "1:Ended"}));
    Frame();
    EXPECT_EQ(TouchPhases(), (Strings{"0:Stationary"}));
}

// A repeat must not count as a new press, or a held key would fire GetKeyDown again and again.
// Text is different: a held Backspace should go on deleting, so its repeats do reach inputString.
TEST_F(InputTest, SdlKeysIgnoreRepeatsButTypeText) {
    Input::HandleSdlEvent(Key(SDLK_SPACE, true));
    Input::HandleSdlEvent(Key(SDLK_LSHIFT, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetButton("Fire3"));

    // Space went down in the frame before, so this repeat leaves GetKey true and GetKeyDown false.
    Input::HandleSdlEvent(Key(SDLK_SPACE, true, 1));
    Input::HandleSdlEvent(Key(SDLK_BACKSPACE, true));
    Input::HandleSdlEvent(Key(SDLK_BACKSPACE, true, 1));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed-size array inside the event, so the copy is bounded by its size.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "x");
    Input::HandleSdlEvent(text);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Two backspaces, from the press and its repeat, then the x of the text event. The Space key
    // adds no blank, because printable characters are taken from SDL_TEXTINPUT and not from key
    // events.
    EXPECT_EQ(Input::inputString(), "\b\bx");

    Input::HandleSdlEvent(Key(SDLK_KP_4, true));
    Input::HandleSdlEvent(Key(SDLK_F5, true));
    Input::HandleSdlEvent(Key(SDLK_UP, true));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Keypad4));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, SdlWheelAndFocusLoss) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // With the FLIPPED direction SDL delivers the amount with its sign reversed, so -1.5 has to be
    // read as +1.5. The fraction must survive as well, which the whole-number wheel field could
    // not carry.
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::HandleSdlEvent(wheel);
    Input::HandleSdlEvent(Key(SDLK_a, true));
    Frame();
    EXPECT_VEC2_NEAR(Input::mouseScrollDelta(), 0, 1.5f);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));

    // After focus is lost the key's release goes to another window and never arrives here. The
    // loss itself therefore has to release what is held, with a normal GetKeyUp edge, or A would
    // stay down for good.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(lost);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

}  // namespace
