// The undo of a mode choice: one click clears the gate, hides the item, switches the
// mode-target's collider off and makes the three mode buttons available, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/TagVisibility.h"

namespace {

using namespace engine;
using blockbox::TagVisibility;
using F = blockbox::FoundationNames;

// Shared by all MessageLog objects, so the order of entries is the order of delivery across
// objects. It outlives a test and is cleared before use.
std::vector<std::string> calls;

// Answers the messages the item sends by noting who received which.
class MessageLog : public Behaviour {
public:
    // The handlers are defined on waking, so they are in place before the item sends anything.
    void Awake() override {
        DefineMethod(F::makeAvailableMessage,
                     [this] { calls.push_back(gameObjectPtr()->name + " available"); });
        DefineMethod(F::clearGateMessage,
                     [this] { calls.push_back(gameObjectPtr()->name + " cleared"); });
    }
};

// The name goes into the record and the tag is what the item searches by; they differ so that a
// mix-up shows.
Ref<GameObject> Tagged(const char* name, const char* tag) {
    Ref<GameObject> object = GameObject::Create(name);
    object->tag = tag;
    object->AddComponent<MessageLog>();
    return object;
}

TEST(TagVisibilityTest, AClickUndoesTheModeChoiceOnce) {
    Player::ResetWorld();
    calls.clear();
    Ref<GameObject> target = Tagged("Target", F::modeTargetTag);
    auto targetCollider = target->AddComponent<BoxCollider>();
    Tagged("ModeB", F::modeButtonBTag);
    Tagged("Share", F::shareButtonTag);
    Tagged("ModeA", F::modeButtonATag);
    // Made last but expected to answer first, so the order of the messages cannot come from the
    // order of creation.
    Tagged("Gate", F::modeGateTag);
    Ref<GameObject> parent = GameObject::Create("Badge");
    auto parentRenderer = parent->AddComponent<MeshRenderer>();
    Ref<GameObject> item = GameObject::Create("Undo");
    item->transformPtr()->SetParent(parent->transform(), false);
    auto ownCollider = item->AddComponent<BoxCollider>();
    auto undo = item->AddComponent<TagVisibility>();
    // The item has found its target by the end of this step; the click comes after it.
    Player::Step(1.0f / 60.0f);
    ASSERT_EQ(undo->target, target);

    undo->OnMouseDown();
    // Comparing the whole list also rules out a message sent twice or to the target.
    EXPECT_EQ(calls, (std::vector<std::string>{"Gate cleared", "ModeB available", "Share available",
                                               "ModeA available"}));
    EXPECT_FALSE(ownCollider->enabled());
    // The renderer belongs to the parent, as the item itself has only a collider.
    EXPECT_FALSE(parentRenderer->enabled());
    EXPECT_FALSE(targetCollider->enabled());
    Player::ResetWorld();
}

TEST(TagVisibilityTest, AClickWithoutTheTaggedObjectsOnlyHidesTheItem) {
    Player::ResetWorld();
    Ref<GameObject> item = GameObject::Create("Undo");
    auto ownCollider = item->AddComponent<BoxCollider>();
    auto undo = item->AddComponent<TagVisibility>();
    Player::Step(1.0f / 60.0f);
    // No tagged object exists and the item has no parent, so each lookup comes back empty and the
    // click must still get through to the item's own collider.
    undo->OnMouseDown();
    EXPECT_FALSE(ownCollider->enabled());
    Player::ResetWorld();
}

}  // namespace
