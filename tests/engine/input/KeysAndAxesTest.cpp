// Keys, the named axes and buttons table, text typed and the keyboard tilt.
#include <cmath>

#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::InputAxes;
using engine::InputAxis;
using engine::InputSimulator;
using engine::KeyCode;
using engine::Vector2;

// GetKeyDown and GetKeyUp report the change for a single frame, while GetKey stays true from the
// press to the release. The name "a" and KeyCode::A read the same key.
TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    InputSimulator::KeyDown(KeyCode::A);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::anyKeyDown());
    InputSimulator::KeyUp(KeyCode::A);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeyPressIsDownOneFrameAndUpTheNext) {
    // One call queues both press and release; the release is seen a frame later, so the press is
    // not lost. The press also types its character.
    InputSimulator::KeyPress("space");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::inputString(), " ");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, KeyNamesReadBack) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Letters are accepted in upper case too. "enter" is the keypad's key and "return" the main
    // one, so the two names are not interchangeable.
    const Case cases[] = {{"a", KeyCode::A},
                          {"Z", KeyCode::Z},
                          {"7", KeyCode::Alpha7},
                          {"space", KeyCode::Space},
                          {"left shift", KeyCode::LeftShift},
                          {"right ctrl", KeyCode::RightControl},
                          {"up", KeyCode::UpArrow},
                          {"[4]", KeyCode::Keypad4},
                          {"enter", KeyCode::KeypadEnter},
                          {"return", KeyCode::Return},
                          {"escape", KeyCode::Escape},
                          {"backspace", KeyCode::Backspace},
                          {"mouse 1", KeyCode::Mouse1},
                          {"f12", KeyCode::F12}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << c.name;
        // Compares keys rather than spellings, so the name given back may differ from the one in
        // the table.
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(c.key)), c.key) << c.name;
    }
    // The plain lookup answers None for an unknown name, while the calls that need a real key
    // throw.
    EXPECT_EQ(engine::KeyCodeFromName("no such key"), KeyCode::None);
    EXPECT_THROW(Input::GetKey("no such key"), std::invalid_argument);
    EXPECT_THROW(InputSimulator::KeyPress("spacebar"), std::invalid_argument);
}

TEST_F(InputTest, MouseKeyCodesAreTheMouseButtons) {
    InputSimulator::KeyDown(KeyCode::Mouse1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    // A button number outside the range reads as not pressed instead of throwing.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, RawAxisJumpsWhileSmoothedAxisEasesIn) {
    // The smoothed value climbs by 3 / 60 = 0.05 a frame: 0.05 after one frame, 0.55 after eleven,
    // and after twenty-one it would be 1.05 but is held at 1.
    InputSimulator::KeyDown(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kFrame, 1e-5f);  // sensitivity 3
    Frame(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 33.0f * kFrame, 1e-4f);
    Frame(10);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    InputSimulator::KeyUp(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f * kFrame, 1e-5f);  // gravity 3
    // Falling by 0.05 a frame, the value needs 20 frames to reach zero; the rest show that it
    // stops there and does not go negative.
    Frame(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, SnapJumpsToZeroWhenTheOppositeKeyIsPressed) {
    InputSimulator::KeyDown(KeyCode::RightArrow);
    Frame(30);
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputSimulator::KeyUp(KeyCode::RightArrow);
    // Changes to different keys land in the same frame. The value drops from 1 to 0 and then takes
    // its first step to -0.05; without the snap it would still be near 0.95.
    InputSimulator::KeyDown(KeyCode::LeftArrow);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, BothDirectionsHeldCancelOut) {
    InputSimulator::KeyDown(KeyCode::W);
    InputSimulator::KeyDown(KeyCode::S);
    // The two keys count as +1 and -1, so neither the first nor the last pressed wins.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownAxisOrButtonThrowsLikeTheOriginal) {
    // Caught by hand because EXPECT_THROW checks the type but not the message.
    try {
        Input::GetAxis("Nope");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Input Axis Nope is not setup.");
    }
    EXPECT_THROW(Input::GetAxisRaw("Nope"), std::invalid_argument);
    EXPECT_THROW(Input::GetButton("Nope"), std::invalid_argument);
    EXPECT_THROW(Input::GetButtonDown("Nope"), std::invalid_argument);
}

TEST_F(InputTest, GameRegistersItsOwnAxesAtRunTime) {
    InputAxis turn;
    turn.name = "Turn";
    turn.negativeButton = "q";
    turn.positiveButton = "e";
    // At 100 a second, one frame would move the value by about 1.67, so it reaches its limit of 1
    // at once. Inverting then makes the positive key read -1.
    turn.gravity = 100.0f;
    turn.sensitivity = 100.0f;
    turn.invert = true;
    InputAxes::Add(turn);
    ASSERT_TRUE(InputAxes::Has("Turn"));

    InputSimulator::KeyDown(KeyCode::E);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), -1.0f);
    // The button follows the key being held, not the sign of the axis.
    EXPECT_TRUE(Input::GetButton("Turn"));

    EXPECT_TRUE(InputAxes::Remove("Turn"));
    EXPECT_THROW(Input::GetAxis("Turn"), std::invalid_argument);

    // Key names are checked when the axis is added, and a rejected axis leaves no entry behind.
    InputAxis broken;
    broken.name = "Broken";
    broken.positiveButton = "not a key";
    EXPECT_THROW(InputAxes::Add(broken), std::invalid_argument);
    EXPECT_FALSE(InputAxes::Has("Broken"));
}

TEST_F(InputTest, EntriesSharingANameCombine) {
    // "Submit" is return/enter and, in a second entry, space.
    InputSimulator::KeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // Space is still held here. The second entry's own press is enough for the shared name to
    // report a new down.
    InputSimulator::KeyDown(KeyCode::Return);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
}

TEST_F(InputTest, MouseAxesReadMovementAndWheel) {
    // Sets a starting position first, so the next frame measures exactly 10 px right and 5 px
    // down.
    InputSimulator::MouseMove(Vector2(100, 100));
    Frame();
    InputSimulator::MouseMove(Vector2(110, 95));
    InputSimulator::Scroll(2.0f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);  // 10 px * 0.1
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -0.5f, 1e-5f);
    // The axis scales the two notches by 0.1, while mouseScrollDelta keeps the raw count.
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_VEC2_NEAR(Input::mouseScrollDelta(), 0, 2);
    // Movement axes do not ease out: a frame without movement reads zero straight away.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_VEC2_NEAR(Input::mouseScrollDelta(), 0, 0);
}

TEST_F(InputTest, ResetInputAxesZeroesSmoothedValues) {
    InputSimulator::KeyDown(KeyCode::D);
    Frame(5);
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.0f);
    // Takes effect without another frame, even though the key is still held.
    Input::ResetInputAxes();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    InputSimulator::TypeText("hé");
    // Backspace adds its control character after the typed text, so a text field can handle both
    // from one string.
    InputSimulator::KeyDown(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(Input::inputString(), "hé\b");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, KeyboardTiltsTheAccelerometerStandIn) {
    // At rest the reading is one unit of gravity along -z.
    Frame();
    EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-6f);
    EXPECT_NEAR(Input::acceleration().z, -1.0f, 1e-6f);

    // The two keys tilt towards +x and +y. The tilt eases in, so the first frame's value is
    // smaller than the later one, and the length stays 1 because z gives up what x and y gain.
    InputSimulator::KeyDown(KeyCode::L);
    InputSimulator::KeyDown(KeyCode::Keypad8);
    Frame();
    float early = Input::acceleration().x;
    EXPECT_GT(early, 0.0f);
    Frame(30);
    engine::Vector3 tilted = Input::acceleration();
    EXPECT_GT(tilted.x, early);
    EXPECT_NEAR(tilted.x, tilted.y, 1e-5f);
    EXPECT_NEAR(tilted.magnitude(), 1.0f, 1e-5f);

    InputSimulator::KeyUp(KeyCode::L);
    InputSimulator::KeyUp(KeyCode::Keypad8);
    // Half a second without keys is enough to ease back to level.
    Frame(30);
    EXPECT_NEAR(Input::acceleration().z, -1.0f, 1e-6f);
}

TEST_F(InputTest, SecondChangeOfAKeyInAFrameWaitsForTheNext) {
    // A key changes state at most once a frame. The three queued changes therefore come out in
    // order over three frames: down, up, down.
    InputSimulator::KeyDown(KeyCode::Escape);
    InputSimulator::KeyUp(KeyCode::Escape);
    InputSimulator::KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, PenAndCursorStandIns) {
    EXPECT_EQ(engine::Pen::current(), nullptr);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());
    // The fixture makes no calls on Cursor, so the test puts back the free, visible cursor itself.
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
}

}  // namespace
