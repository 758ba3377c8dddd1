// The build screen's pointer handling, driven through the pointer object as the tutorial
// drives it: palette picks, the blocking toolbar, the three tools, strokes across parts and
// the hand-over to the orbit camera.
#include "tests/game/voxel/maker/WorkshopRig.h"

#include "engine/input/InputSimulator.h"
#include "tests/game/voxel/maker/MakerFixture.h"

using namespace engine;
using namespace blockbox;

namespace {

class VoxelBuildControllerTest : public makertest::MakerTest {
protected:
    void SetUp() override {
        MakerTest::SetUp();
        rig = makertest::WorkshopRig::Make();
        rig.controller->usePointerObject = true;
    }
    void PressAt(const Vector3& screen) {
        rig.pointer->SetPosition(screen);
        rig.controller->pointerObjectPressed = true;
        Frame();
    }
    void MoveTo(const Vector3& screen) {
        rig.pointer->SetPosition(screen);
        Frame();
    }
    void Release() {
        rig.controller->pointerObjectPressed = false;
        Frame(3);
    }
    std::optional<Voxel> At(int part, int x, int y, int z) const {
        return rig.parts[part]->GetVoxelAtArrayPosition(x, y, z);
    }

    makertest::WorkshopRig rig;
};

const Color32 kModel(250, 200, 40, 255);

}  // namespace

TEST_F(VoxelBuildControllerTest, APressOnThePalettePicksItsTexelAndMovesOnlyTheMarker) {
    const struct {
        Vector3 at;
        Color colour;
    } cases[] = {{Vector3(125, 90, 0), makertest::WorkshopRig::paletteLeft},
                 {Vector3(155, 90, 0), makertest::WorkshopRig::paletteRight}};
    for (const auto& c : cases) {
        PressAt(c.at);
        Release();
        EXPECT_EQ(rig.controller->paintColour, c.colour);
        EXPECT_EQ(rig.controller->colourMarker->position(), c.at);
        EXPECT_FALSE(rig.controller->hitVolume) << "no ray was cast";
    }
}

TEST_F(VoxelBuildControllerTest, AFingerThatGoesDownOnTheToolbarEditsNothing) {
    rig.controller->usePointerObject = false;
    rig.controller->tool = VoxelBuildController::Paint;
    const Vector3 face = rig.ScreenPointOf(rig.FrontFace(1, 4, 1, 0));
    InputSimulator::TouchDown(0, Vector2(140, 20));
    Frame();
    EXPECT_FALSE(rig.controller->pressed);
    InputSimulator::TouchMove(0, Vector2(face.x, face.y));
    Frame(3);
    InputSimulator::TouchUp(0);
    Frame(3);
    EXPECT_EQ(At(1, 4, 1, 0)->Color, kModel);
}

TEST_F(VoxelBuildControllerTest, EachToolEditsTheTouchedVoxelOrTheCellInFrontOfIt) {
    struct Case {
        const char* name;
        int tool;
        int part, x, y, z;  // the touched face (front of this voxel)
        int ex, ey, ez;     // where the edit lands
        bool active;        // the edited cell afterwards
        bool painted;
    };
    const Case cases[] = {
        {"paint", VoxelBuildController::Paint, 1, 3, 1, 0, 3, 1, 0, true, true},
        {"remove", VoxelBuildController::Remove, 1, 5, 2, 0, 5, 2, 0, false, false},
        // The lower part's front row is empty: the new voxel lands in front of row 1.
        {"add", VoxelBuildController::Add, 0, 2, 1, 1, 2, 1, 0, true, true},
        // In front of the upper part's front row lies no cell of the frame: nothing added.
        {"add outside", VoxelBuildController::Add, 1, 6, 1, 0, 6, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        rig.controller->tool = c.tool;
        rig.controller->paintColour = Color(0, 0, 1, 1);
        PressAt(rig.ScreenPointOf(rig.FrontFace(c.part, c.x, c.y, c.z)));
        EXPECT_FALSE(rig.orbit->touchOrbit) << c.name;
        Frame();
        Release();
        const Voxel edited = *At(c.part, c.ex, c.ey, c.ez);
        EXPECT_EQ(edited.IsActive(), c.active) << c.name;
        if (c.active) {
            EXPECT_EQ(edited.Color, c.painted ? Color32(0, 0, 255, 255) : kModel) << c.name;
            EXPECT_EQ(edited.Value, Voxel::defaultValue) << c.name;
        }
        EXPECT_TRUE(rig.parts[c.part]->GetCurrentFrame()->PreviewVoxels.empty()) << c.name;
    }
}

TEST_F(VoxelBuildControllerTest, AStrokeIntoTheOtherPartCommitsTheFirstPartAtOnce) {
    rig.controller->tool = VoxelBuildController::Paint;
    rig.controller->paintColour = Color(1, 0, 0, 1);
    PressAt(rig.ScreenPointOf(rig.FrontFace(0, 3, 1, 1)));
    Frame();
    MoveTo(rig.ScreenPointOf(rig.FrontFace(1, 3, 2, 0)));
    Frame();
    ASSERT_TRUE(rig.controller->pressed);
    // Still pressed: the lower part's edit is in its voxels, the upper one's in its copy.
    EXPECT_TRUE(rig.parts[0]->GetCurrentFrame()->PreviewVoxels.empty());
    EXPECT_EQ(At(0, 3, 1, 1)->Color, Color32(255, 0, 0, 255));
    EXPECT_FALSE(rig.parts[1]->GetCurrentFrame()->PreviewVoxels.empty());
    EXPECT_EQ(At(1, 3, 2, 0)->Color, kModel);
    Release();
    EXPECT_EQ(At(1, 3, 2, 0)->Color, Color32(255, 0, 0, 255));
}

TEST_F(VoxelBuildControllerTest, APressBesideTheModelTurnsTheCameraAndEditsNothing) {
    rig.controller->tool = VoxelBuildController::Remove;
    PressAt(Vector3(5, 110, 0));
    EXPECT_TRUE(rig.orbit->touchOrbit);
    MoveTo(rig.ScreenPointOf(rig.FrontFace(1, 4, 2, 0)));
    EXPECT_TRUE(At(1, 4, 2, 0)->IsActive()) << "an orbiting finger never edits";
    Release();
    EXPECT_FALSE(rig.orbit->touchOrbit) << "cleared by the finish";
}
