// The build screen's lesson: it runs once (its flag is set when it starts), a skip hands the
// pointer back to the finger, the orbit drag's end is moved to 462 units from the rest
// point, the hints go when the sequence starts, and the played sequence really edits the
// model and saves it.
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"
#include "game/voxel/maker/VoxelBuildTutorial.h"
#include "tests/game/voxel/maker/MakerFixture.h"
#include "tests/game/voxel/maker/WorkshopRig.h"

using namespace engine;
using namespace blockbox;

namespace {

// Each test gets a fresh workshop rig and adds a lesson to it with MakeTutorial. The lesson's hand
// is also the orbit camera's first pointer and the build controller's pointer, so moving that one
// object can drive both. Nothing happens until a test runs frames through Frame or Seconds.
class VoxelBuildTutorialTest : public makertest::MakerTest {
protected:
    void SetUp() override {
        MakerTest::SetUp();
        // The base fixture is set up first. The rig comes next because the lines below only rewire
        // its gallery, orbit camera and controller.
        rig = makertest::WorkshopRig::Make();
        rig.gallery->previewPanel->outro = [] {};
        rig.orbit->pointerA = GameObject::Create("Hand");
        rig.orbit->pointerB = GameObject::Create("PointerB");
        rig.orbit->pointerC = GameObject::Create("PointerC");
        // Replaces the pointer that WorkshopRig::Make gave the controller, so that painting
        // follows the hand the lesson moves.
        rig.controller->pointerObject = rig.orbit->pointerA->transform();
    }
    // A lesson whose points all lie on the upper part's front, the colours on the palette.
    Ref<VoxelBuildTutorial> MakeTutorial(Vector3 rest, Vector3 orbitEnd) {
        Ref<GameObject> object = GameObject::Create("Lesson");
        // The object stays inactive until every field is filled in, so the component is not
        // switched on with half its references null.
        object->SetActive(false);
        Ref<VoxelBuildTutorial> t = object->AddComponent<VoxelBuildTutorial>();
        t->hand = rig.orbit->pointerA;
        t->buildController = rig.controller;
        t->orbitCamera = rig.orbit;
        t->gallery = rig.gallery;
        t->viewCamera = rig.camera;
        t->viewArea = rig.controller->viewArea;
        t->canvas = rig.canvas;
        t->toolToggle = GameObject::Create("Toggle")->AddComponent<Toggle>();
        // The toggle starts off, so switching it on is a real change that reaches the listener
        // added below. That listener is the only link here between the toggle and the controller's
        // tool.
        t->toolToggle->SetIsOnWithoutNotify(false);
        Ref<VoxelBuildController> controller = rig.controller;
        t->toolToggle->onValueChanged.AddListener(
            [controller](bool on) { controller->tool = on ? VoxelBuildController::Paint : 0; });
        auto point = [](Vector3 at) {
            Ref<GameObject> p = GameObject::Create("Point");
            p->transform()->SetPosition(at);
            return p->transform();
        };
        t->restPoint = point(rest);
        t->orbitEndPoint = point(orbitEnd);
        const Vector3 palette(150, 90, 0);  // the blue half
        // The first two buttons share a spot inside the toolbar, which covers x 120 to 160 and y 0
        // to 60. The other three lie on the palette above it, at x 150, right of the colour
        // boundary at x 140.
        t->buttonPoints = {point(Vector3(140, 20, 0)), point(Vector3(140, 20, 0)), point(palette),
                           point(palette), point(palette)};
        // x runs from 1 to 6 and y is 1 or 2, which keeps the points off the part's outer columns
        // and rows. For i = 7 the voxel is (2, 2, 0), at world (-0.375, 1.625, -1). The pattern
        // repeats after six points, so the 16 points touch six different voxels.
        for (int i = 0; i < 16; ++i) {
            t->modelPoints[i] = point(rig.FrontFace(1, 1 + (i % 6), 1 + (i % 2), 0));
        }
        object->SetActive(true);
        return t;
    }
    makertest::WorkshopRig rig;
};

}  // namespace

TEST_F(VoxelBuildTutorialTest, TheFirstVisitPlaysTheLessonWhichPaintsAndSavesTheModel) {
    // The two points are 472 - 10 = 462 apart, the distance at which the orbit end stays where it
    // was put.
    Ref<VoxelBuildTutorial> tutorial = MakeTutorial(Vector3(10, 60, 0), Vector3(472, 60, 0));
    Frame();
    EXPECT_TRUE(PrefsStore::GetBool(MakerNames::tutorialDoneKey)) << "set as it starts";
    EXPECT_TRUE(rig.orbit->usePointerObjects);
    // Long enough for the whole sequence, because the checks below include the save.
    Seconds(50.0f);
    EXPECT_EQ(rig.controller->tool, VoxelBuildController::Paint) << "the toggle chose the brush";
    int blue = 0;
    // The upper part is the one the model points lie on. MakeParts fills it with (250, 200, 40),
    // so a pure blue voxel can only have been painted since.
    for (const Voxel& v : rig.parts[1]->GetCurrentFrame()->Voxels) {
        blue += v.Color == Color32(0, 0, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(blue, 0) << "the hand painted with the colour it picked";
    EXPECT_EQ(ModelSaves::SavedModelCount(), 1) << "and saved the model";
    EXPECT_TRUE(PrefsStore::GetBool(MakerNames::tutorialSavedKey));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(VoxelBuildTutorialTest, ALaterVisitTurnsTheLessonOffAndLeavesTheCameraAlone) {
    // The flag has to be set before the lesson is made and its first frame runs, or this would
    // count as a first visit.
    PrefsStore::SetBool(MakerNames::tutorialDoneKey, true);
    Ref<VoxelBuildTutorial> tutorial = MakeTutorial(Vector3(10, 60, 0), Vector3(472, 60, 0));
    Frame();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_FALSE(rig.orbit->usePointerObjects);
}

TEST_F(VoxelBuildTutorialTest, TheHintsShowUntilTheSequenceStartsAndOnlyTheHandComesBack) {
    Ref<VoxelBuildTutorial> tutorial = MakeTutorial(Vector3(10, 60, 0), Vector3(472, 60, 0));
    // The hints are assigned after the lesson is switched on but before any frame runs, so the
    // sequence finds them when it starts.
    tutorial->hintA = GameObject::Create("HintA");
    tutorial->hintB = GameObject::Create("HintB");
    // One fixed step and one frame to build the sequence, then 0.2 s before it plays.
    Seconds(0.15f);
    EXPECT_TRUE(tutorial->hintA->activeSelf());
    EXPECT_TRUE(tutorial->hintB->activeSelf());
    EXPECT_TRUE(tutorial->hand->activeSelf());
    // This brings the total to 0.3 s, past the 0.2 s wait and the frames spent building the
    // sequence. The first 0.15 s was still short of that.
    Seconds(0.15f);
    EXPECT_FALSE(tutorial->hintA->activeSelf());
    EXPECT_FALSE(tutorial->hintB->activeSelf());
    EXPECT_FALSE(tutorial->hand->activeSelf()) << "until its first step shows it";
    // S1, the 0.5 s move to the rest point, then S2 shows the hand alone.
    Seconds(0.6f);
    EXPECT_TRUE(tutorial->hand->activeSelf());
    EXPECT_FALSE(tutorial->hintA->activeSelf());
    EXPECT_FALSE(tutorial->hintB->activeSelf());
}

TEST_F(VoxelBuildTutorialTest, SkipGivesThePointerBackToTheFinger) {
    Ref<VoxelBuildTutorial> tutorial = MakeTutorial(Vector3(10, 60, 0), Vector3(472, 60, 0));
    // By now the sequence is well under way and has taken over the pointer, so Skip has something
    // to give back.
    Seconds(1.5f);
    EXPECT_TRUE(rig.controller->usePointerObject);
    tutorial->Skip();
    EXPECT_FALSE(rig.controller->usePointerObject);
    EXPECT_FALSE(rig.orbit->usePointerObjects);
    EXPECT_FALSE(rig.orbit->pointerRotate);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    // Steps left alive by Skip would have time to run here and take the pointer again.
    Seconds(2.0f);
    EXPECT_FALSE(rig.controller->usePointerObject) << "no step of the killed sequence runs";
}

TEST_F(VoxelBuildTutorialTest, TheOrbitEndMovesOnlyWhenNotExactly462Away) {
    // With the rest point at x 10, the three ends start 462, 472 and 442 units away, so only the
    // first is at the exact distance.
    const struct { float endX, expectedX; } cases[] = {{472, 472}, {482, 492}, {452, 432}};
    for (const auto& c : cases) {
        // Clears the flag left by the previous round, which would otherwise turn the next lesson
        // off before it looked at its points.
        PlayerPrefs::DeleteAll();
        Ref<VoxelBuildTutorial> tutorial = MakeTutorial(Vector3(10, 60, 0), Vector3(c.endX, 60, 0));
        Frame();
        EXPECT_FLOAT_EQ(tutorial->orbitEndPoint->position().x, c.expectedX) << c.endX;
        // All rounds share one rig and one hand, so each lesson is ended before the next one is
        // made.
        tutorial->Skip();
    }
}
