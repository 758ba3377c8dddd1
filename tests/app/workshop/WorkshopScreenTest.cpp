// The build screen and the gallery as a child meets them: the lesson's hints show until
// the lesson starts, the toolbar's model buttons put the car or the robot on the stage, and
// a tap on a gallery tile opens that saved model on the build screen again.
#include <gtest/gtest.h>

#include "app/workshop/GalleryScene.h"
#include "app/workshop/StartModelChooser.h"
#include "app/workshop/WorkshopArt.h"
#include "app/workshop/WorkshopModels.h"
#include "app/workshop/WorkshopScene.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/app/GameSceneTest.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

using Model = WorkshopModels::Model;

class WorkshopScreenTest : public apptest::GameSceneTest {
protected:
    static void Open(const char* scene) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Frames(2);
    }
    static void Press(const char* name) {
        Ref<GameObject> object = GameObject::Find(name);
        ASSERT_TRUE(object) << name;
        object->GetComponent<Button>()->Press();
    }
    // The build screen's parts, lower then upper.
    static std::vector<Ref<VoxelVolume>> Parts() {
        return GameObject::Find(WorkshopScene::modelRootName)
            ->GetComponentsInChildren<VoxelVolume>();
    }
    // Whether the parts hold exactly the ready model.
    static bool Holds(Model model) {
        const auto parts = Parts();
        for (int i = 0; i < 2; ++i) {
            const auto& voxels = parts[i]->GetCurrentFrame()->Voxels;
            for (int z = 0; z < 32; ++z) {
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 32; ++x) {
                        const Voxel& v = voxels[x + 32 * (y + 16 * z)];
                        const auto wanted = WorkshopModels::VoxelOf(model, x, y + 16 * i, z);
                        if (v.IsActive() != wanted.has_value() || (wanted && v.Color != *wanted)) {
                            return false;
                        }
                    }
                }
            }
        }
        return true;
    }
    static Ref<Sprite> ButtonPicture(Model model) {
        return GameObject::Find(WorkshopScene::modelButtonNames[static_cast<int>(model)])
            ->GetComponent<Image>()
            ->sprite;
    }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(WorkshopScreenTest, TheLessonsHintsSayWhatToDoAndGoWhenTheLessonStarts) {
    Open(WorkshopScene::sceneName);
    const char* words[2] = {"Watch the hand!", "Skip"};
    for (int i = 0; i < 2; ++i) {
        Ref<GameObject> hint = GameObject::Find(WorkshopScene::hintNames[i]);
        ASSERT_TRUE(hint) << "shown while the lesson gets ready";
        EXPECT_EQ(hint->GetComponentInChildren<Text>()->text, words[i]);
    }
    // The sequence starts 0.2 s after it is built, and hides the hints as it does.
    Frames(20);
    for (const char* name : WorkshopScene::hintNames) {
        EXPECT_FALSE(GameObject::Find(name)) << name;
    }
    EXPECT_TRUE(GameObject::Find(WorkshopScene::tutorialName)) << "the lesson plays on";
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(WorkshopScreenTest, TheModelButtonsPutThatModelOnTheStage) {
    PrefsStore::SetBool(MakerNames::tutorialDoneKey, true);
    Open(WorkshopScene::sceneName);
    EXPECT_TRUE(Holds(Model::Dog)) << "the dog comes first";
    EXPECT_EQ(ButtonPicture(Model::Dog), WorkshopArt::ModelIcon(Model::Dog, true));

    for (Model model : {Model::Car, Model::Robot, Model::Dog}) {
        SCOPED_TRACE(static_cast<int>(model));
        Press(WorkshopScene::modelButtonNames[static_cast<int>(model)]);
        Frames(2);
        EXPECT_TRUE(Holds(model));
        for (Model other : {Model::Dog, Model::Car, Model::Robot}) {
            EXPECT_EQ(ButtonPicture(other), WorkshopArt::ModelIcon(other, other == model))
                << "only the chosen model's button is lit";
        }
    }

    // A stroke's preview in flight does not come back over the chosen model.
    Ref<VoxelFrame> lower = Parts()[0]->GetCurrentFrame();
    lower->PreviewVoxels = lower->Voxels;
    lower->PreviewVoxels[0] = Voxel(VoxelState::Active, 128, Color32(1, 2, 3, 255));
    Press(WorkshopScene::modelButtonNames[static_cast<int>(Model::Car)]);
    Frames(2);
    EXPECT_TRUE(lower->PreviewVoxels.empty());
    EXPECT_TRUE(Holds(Model::Car));
}

TEST_F(WorkshopScreenTest, ATappedGalleryTileOpensThatModelOnTheBuildScreen) {
    PrefsStore::SetBool(MakerNames::tutorialDoneKey, true);
    // Two saved models: the car as model 1, the robot as model 2.
    {
        Ref<GameObject> holder = GameObject::Create("Saver");
        auto parts =
            WorkshopModels::MakeParts(holder->transform(), WorkshopModels::SharedMaterial(), false);
        int slot = 1;
        for (Model model : {Model::Car, Model::Robot}) {
            WorkshopModels::Fill(model, parts);
            for (int i = 0; i < 2; ++i) {
                ModelSaves::WriteRecord(ModelSaves::PartKey(slot, WorkshopModels::partNames[i]),
                                        parts[i]->GetCurrentFrame()->Serialise());
            }
            ModelSaves::CommitSlot(slot++);
        }
        DestroyImmediate(holder);
    }
    Open(GalleryScene::sceneName);
    Press((std::string(GalleryScene::tileNamePrefix) + "2").c_str());
    Frames(3);
    ASSERT_TRUE(GameObject::Find(WorkshopScene::modelRootName)) << "the build screen opened";
    EXPECT_TRUE(Holds(Model::Robot)) << "with the tapped model";
    for (Model model : {Model::Dog, Model::Car, Model::Robot}) {
        EXPECT_EQ(ButtonPicture(model), WorkshopArt::ModelIcon(model, false));
    }

    // The next visit starts from the dog again.
    Open(WorkshopScene::sceneName);
    EXPECT_TRUE(Holds(Model::Dog));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}
