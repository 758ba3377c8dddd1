// The workshop's creature entry: a saved model loads part by part, is merged into one mesh
// and skinned to the walking rig once, keeps its place, a model that cannot be read is
// skipped, and the respawn makes entries only for the models that are stored.
#include <gtest/gtest.h>

#include "app/workshop/CreatureEntry.h"
#include "app/workshop/WorkshopModels.h"
#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/MakerBridge.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/MakerBridgeHandlers.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

// Models are saved through the same records the workshop uses, then an entry is spawned from the
// prefab and given a slot. Loading happens in Activate, while merging and skinning are checked
// after a few frames, so tests look at the parts before stepping and at the skin afterwards.
class CreatureEntryTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override {
        Player::ResetWorld();
        MakerBridge::Clear();
        PlayerPrefs::Close();
    }
    void Frame(int count = 1) { Player::Run(count, 1.0f / 60.0f); }

    // Saves the car's parts under `slot`; `parts` limits which.
    static void SaveCar(int slot, std::initializer_list<int> parts = {0, 1}) {
        Ref<GameObject> holder = GameObject::Create("Saver");
        // Fills real volumes with the car and stores each requested part as its serialised frame.
        // Parts left out get no record, and the saved-model count is not touched.
        auto volumes =
            WorkshopModels::MakeParts(holder->transform(), WorkshopModels::SharedMaterial(), false);
        WorkshopModels::Fill(WorkshopModels::Model::Car, volumes);
        for (int part : parts) {
            ModelSaves::WriteRecord(ModelSaves::PartKey(slot, WorkshopModels::partNames[part]),
                                    volumes[part]->GetCurrentFrame()->Serialise());
        }
        // Removed at once, so the saver's volumes are gone before an entry is spawned.
        DestroyImmediate(holder);
    }
    static Ref<AnimatedCreature> Spawn(int slot, Vector3 at) {
        Ref<GameObject> entry = Instantiate(CreatureEntry::Prefab());
        // Placed before Activate, so the model is built at its final position.
        entry->transform()->SetPosition(at);
        // Passing true includes inactive objects, so the creature is found even if the prefab
        // keeps it switched off.
        Ref<AnimatedCreature> creature = entry->GetComponentInChildren<AnimatedCreature>(true);
        creature->Activate(slot);
        return creature;
    }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

// Searches from the parent of the creature root, the whole entry, and includes inactive objects,
// so a hidden second skin would be counted too.
int SkinnedRenderers(const Ref<AnimatedCreature>& creature) {
    Transform* entry = creature->creatureRoot->parentPtr();
    return static_cast<int>(
        entry->gameObjectPtr()->GetComponentsInChildren<SkinnedMeshRenderer>(true).size());
}

}  // namespace

// Follows one model from its loaded parts through the merge to the skin, then builds it again to
// show that the second build adds nothing.
TEST_F(CreatureEntryTest, ASavedModelIsMergedAndSkinnedOnceAndKeepsItsPlace) {
    SaveCar(1);
    const Vector3 place(2, 0, 1);
    Ref<AnimatedCreature> creature = Spawn(1, place);
    // The parts load at once; the chunk meshes are what the merge takes.
    int chunkVertices = 0;
    // Counted before any frame runs, because the model root is switched off once the skin is made.
    // A filter without a mesh adds 0.
    for (const Ref<MeshFilter>& filter :
         creature->modelRoot->GetComponentsInChildren<MeshFilter>()) {
        chunkVertices +=
            filter->sharedMesh() ? static_cast<int>(filter->sharedMesh()->vertexCount()) : 0;
    }
    EXPECT_GT(chunkVertices, 0);
    Frame(3);
    ASSERT_TRUE(creature->isSkinned());
    // Equal totals show that the merge neither dropped a chunk nor took one twice.
    EXPECT_EQ(static_cast<int>(creature->bodyMeshFilter->sharedMesh()->vertexCount()),
              chunkVertices);
    EXPECT_FALSE(creature->modelRoot->activeSelf());
    EXPECT_FALSE(creature->gameObject()->activeInHierarchy()) << "the holder is put away";
    EXPECT_TRUE(creature->skinnedObject->activeInHierarchy());
    EXPECT_EQ(creature->skinnedObject->transform()->parent(), creature->creatureRoot);
    EXPECT_EQ(creature->creatureRoot->localScale(), Vector3::one() * CreatureEntry::creatureScale);
    EXPECT_EQ(creature->transform()->position(), place);
    EXPECT_EQ(SkinnedRenderers(creature), 1);
    const Ref<Mesh> skinnedMesh =
        creature->skinnedObject->GetComponent<SkinnedMeshRenderer>()->sharedMesh();
    EXPECT_EQ(skinnedMesh->boneWeights().size(), skinnedMesh->vertices().size());

    // Built again (as the persistent controller does for its creatures): no second skin.
    const Ref<GameObject> skinned = creature->skinnedObject;
    // buildCount goes up for this call as well, so it counts builds and not skins. The skinned
    // object must be the same one as before.
    creature->BuildSkinnedModel();
    Frame(2);
    EXPECT_EQ(creature->skinnedObject, skinned);
    EXPECT_EQ(SkinnedRenderers(creature), 1);
    EXPECT_EQ(creature->buildCount, 2);
    EXPECT_TRUE(creature->animator->GetBool(MakerNames::creatureSkinnedBool));
}

// Slot 2 holds the lower part alone. The load goes on past the missing upper part, and one record
// is enough for HasSavedModel, while slot 3 has none.
TEST_F(CreatureEntryTest, APartWithoutARecordKeepsThePrefabsVoxels) {
    SaveCar(2, {0});
    Ref<AnimatedCreature> creature = Spawn(2, Vector3::zero());
    auto parts = creature->modelRoot->GetComponentsInChildren<VoxelVolume>(true);
    ASSERT_EQ(parts.size(), 2u);
    // Counts the filled voxels of a part, so 0 means the part is there but empty.
    auto active = [](const Ref<VoxelVolume>& part) {
        int count = 0;
        for (const Voxel& v : part->GetCurrentFrame()->Voxels) {
            count += v.IsActive() ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(active(parts[0]), 0) << "the lower half of the car";
    EXPECT_EQ(active(parts[1]), 0) << "no upper record: the prefab's empty part";
    EXPECT_TRUE(creature->HasSavedModel(2)) << "one stored part is a stored model";
    EXPECT_FALSE(creature->HasSavedModel(3));
}

TEST_F(CreatureEntryTest, AModelWithNoReadablePartIsSkipped) {
    const struct {
        // The second case is well-formed text that holds just three numbers, so it exists as a
        // record but cannot be loaded as a part.
        const char* name;
        const char* record;  // null: no record at all
    } cases[] = {{"counter past the records", nullptr}, {"broken record", "{\"data\":[1,2,3]}"}};
    int slot = 10;
    for (const auto& c : cases) {
        // Cleared for each case, otherwise the warning of the first would satisfy the check in the
        // second.
        log.Clear();
        if (c.record) {
            // Both parts get the broken record, because a single readable part would be enough to
            // build a creature.
            for (const char* part : WorkshopModels::partNames) {
                PlayerPrefs::SetString(ModelSaves::PartKey(slot, part), c.record);
            }
        }
        Ref<AnimatedCreature> creature = Spawn(slot, Vector3::zero());
        Frame(3);
        EXPECT_FALSE(creature->isSkinned()) << c.name;
        EXPECT_FALSE(creature->gameObject()->activeInHierarchy()) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "has no part that can be read")) << c.name;
        // An unreadable model is an expected condition: it is reported as a warning and must raise
        // no error or exception.
        EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0) << c.name;
        // Moves to an unused slot, so a record written by one case is not seen by the next.
        ++slot;
    }
}

// The count says 5 but records exist for 1 and 3, so 2, 4 and 5 are passed over, which gives the 3
// in the warning. Model 3 has just its upper part and still gets an entry.
TEST_F(CreatureEntryTest, TheRespawnSkipsCountedModelsThatAreNotStored) {
    SaveCar(1);
    SaveCar(3, {1});
    PlayerPrefs::SetInt(MakerNames::savedModelCountKey, 5);
    // The bridge has to be installed before the controller wakes, since the controller reaches the
    // saved models through it.
    InstallMakerBridge();
    Ref<GameObject> object = GameObject::Create(LevelNames::persistentObjectName);
    // Kept inactive while the component is added, so that the controller wakes with its prefab
    // already set. Switching it on spawns the entries at once, before any frame.
    object->SetActive(false);
    object->AddComponent<PersistentController>()->entryPrefab = CreatureEntry::Prefab();
    object->SetActive(true);
    const auto& entries = PersistentController::instance->spawnedEntries;
    ASSERT_EQ(entries.size(), 2u);
    // The number in the name is the slot and not the position in the list, so the second entry
    // ends in 3.
    EXPECT_EQ(entries[0]->name, std::string(MakerNames::savedModelCountKey) + "1");
    EXPECT_EQ(entries[1]->name, std::string(MakerNames::savedModelCountKey) + "3");
    EXPECT_TRUE(log.Contains(LogType::Warning, "names 5 models but 3 of them are not stored"));
    Frame(3);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
}
