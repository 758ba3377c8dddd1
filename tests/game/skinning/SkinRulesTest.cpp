// Rules tied to rig nodes by name: the stored radii, pairing by name parts and parents,
// the searches from the end, the default rule set's mutual-parent condition, paint volumes,
// and the bone stages the rules steer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/skinning/SkinBinder.h"
#include "tests/game/skinning/TubeModel.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

// The tube lives as long as the test, and each call of Binder makes a separate binder from it, so
// one test can compare several rule sets on the same rig. The joints stand evenly over a height of
// 2: J0 at 0, J1 at 0.667, J2 at 1.333 and J3 at 2.
class SkinRulesTest : public ::testing::Test {
protected:
    // The reset comes first so that the tube's objects are created in the fresh world.
    void SetUp() override {
        Player::ResetWorld();
        tube = skintest::MakeTube(12, 8, 3);  // J0 - J1 - J2 - J3
    }
    void TearDown() override { Player::ResetWorld(); }

    // With the default arguments no blend rules are added, so a test that counts rules sees just
    // the ones it adds itself.
    std::unique_ptr<SkinBinder> Binder(const std::string& mutual = "", float rules = -1.0f,
                                       const std::string& child = "",
                                       const std::string& joints = "") {
        return std::make_unique<SkinBinder>(tube.model, tube.rig, std::nullopt, std::nullopt, false,
                                            true, mutual, rules, 0.0f, child, joints);
    }

    skintest::TubeModel tube;
};

// a and b are the radii passed in. storedA and storedB are what the binder must hold afterwards,
// which differs where a value is out of range or b is -1.
struct RadiiCase {
    const char* name;
    float a, b;
    float storedA, storedB;
};

class PairBlendRadii : public ::testing::TestWithParam<RadiiCase> {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }
};

}  // namespace

// a is held between 0 and 9999, and b is never stored below 1e-5. A b of -1 means "same as a", and
// the floor still applies to it: a = -5 is stored as 0, but its b becomes 1e-5.
TEST_P(PairBlendRadii, AreStoredClampedWithBFollowingA) {
    const RadiiCase& c = GetParam();
    skintest::TubeModel tube = skintest::MakeTube(4, 6, 2);
    SkinBinder binder(tube.model, tube.rig, std::nullopt, std::nullopt, false, true, "", -1, 0, "",
                      "");
    binder.AddPairBlend("J1", false, std::nullopt, c.a, c.b);
    ASSERT_EQ(binder.blendRadiiA.size(), 1u);
    EXPECT_FLOAT_EQ(binder.blendRadiiA[0], c.storedA);
    EXPECT_FLOAT_EQ(binder.blendRadiiB[0], c.storedB);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairBlendRadii,
                         ::testing::Values(RadiiCase{"b minus one follows a", 0.5f, -1, 0.5f, 0.5f},
                                           RadiiCase{"negative a", -5, -1, 0, 1e-5f},
                                           RadiiCase{"huge a", 20000, 3, 9999, 3},
                                           RadiiCase{"zero b", 0.3f, 0, 0.3f, 1e-5f}),
                         testsupport::CaseName());

// The lower-case "j" still finds J0 to J3, so matching by part ignores case. Four nodes with three
// partners each give 12 rules: J0 with J1 and J1 with J0 are stored separately.
TEST_F(SkinRulesTest, ANamePartPairsEveryTwoDistinctNodesInBothOrders) {
    auto binder = Binder();
    binder->AddPairBlend("j", true, std::string("J"), 1, 1);
    EXPECT_EQ(binder->blendNames.size(), 4u * 3u);
    // Entry k of both lists belongs to the same rule.
    for (std::size_t k = 0; k < binder->blendNames.size(); ++k) {
        EXPECT_NE(binder->blendNames[k], *binder->blendPartners[k]);
    }
}

// The keyword is resolved when the rule is added, so the stored partner is the name J1. J0 has no
// parent, yet its rule still takes an entry, with an empty partner, which leaves J2's rule at
// index 1.
TEST_F(SkinRulesTest, TheParentKeywordPairsWithTheParentNodeAndNothingAtTheRoot) {
    auto binder = Binder();
    binder->AddPairBlend("J0", false, std::string(SkinBinder::kParentKeyword), 1, 1);
    binder->AddPairBlend("J2", false, std::string(SkinBinder::kParentKeyword), 1, 1);
    ASSERT_EQ(binder->blendPartners.size(), 2u);
    EXPECT_FALSE(binder->blendPartners[0]);
    EXPECT_EQ(binder->blendPartners[1], std::optional<std::string>("J1"));
}

TEST_F(SkinRulesTest, FindPairBlendTakesEitherOrderAndTheRuleAddedLast) {
    auto binder = Binder();
    // A pair of -1 values means that no rule covers these two nodes.
    EXPECT_EQ(binder->FindPairBlend("J1", "J2"), std::make_pair(-1.0f, -1.0f));
    binder->AddPairBlend("J1", false, std::string("J2"), 0.1f, 0.2f);
    EXPECT_EQ(binder->FindPairBlend("J2", "J1"), std::make_pair(0.1f, 0.2f));
    // A rule without a partner covers J2 together with J1 and J3 alike. Being newer, it also beats
    // the exact J1 and J2 rule, so 0.3 and 0.4 replace 0.1 and 0.2.
    binder->AddPairBlend("J2", false, std::nullopt, 0.3f, 0.4f);
    EXPECT_EQ(binder->FindPairBlend("J1", "J2"), std::make_pair(0.3f, 0.4f));
    EXPECT_EQ(binder->FindPairBlend("J3", "J2"), std::make_pair(0.3f, 0.4f));
    EXPECT_EQ(binder->FindPairBlend("J0", "J3"), std::make_pair(-1.0f, -1.0f));
}

TEST_F(SkinRulesTest, FindPairFalloffHonoursOneWayRules) {
    auto binder = Binder();
    EXPECT_EQ(binder->FindPairFalloff("J1", "J2"), std::make_pair(-1.0f, -1.0f));
    // The last field makes the rule one-way: it answers for J1 then J2, but not for the reverse.
    binder->weightFalloffRules.push_back({"J1", "J2", 0.5f, 2.0f, true});
    EXPECT_EQ(binder->FindPairFalloff("J1", "J2"), std::make_pair(0.5f, 2.0f));
    EXPECT_EQ(binder->FindPairFalloff("J2", "J1"), std::make_pair(-1.0f, -1.0f));
    // A rule without the flag answers in both orders, so this one is found for J1 then J2 as well,
    // and it wins over the older rule although that one names the pair in the order asked for.
    binder->weightFalloffRules.push_back({"J2", "J1", 0.7f, 1.0f, false});
    EXPECT_EQ(binder->FindPairFalloff("J1", "J2"), std::make_pair(0.7f, 1.0f));
}

// Three levels of the chain take part: the named node's parent must be in the mutual set, and the
// rule is stored under the named node's child.
TEST_F(SkinRulesTest, DefaultChildBlendsNeedAParentInTheMutualSet) {
    // J2's parent J1 is not mutual: no rule for J3.
    auto strict = Binder("J0", 0.4f, "J2", "");
    EXPECT_TRUE(std::find(strict->blendNames.begin(), strict->blendNames.end(), "J3") ==
                strict->blendNames.end());
    // J1's parent J0 is: J2 blends with its parent at the child radii.
    auto matching = Binder("J0", 0.4f, "J1", "");
    auto at = std::find(matching->blendNames.begin(), matching->blendNames.end(), "J2");
    ASSERT_NE(at, matching->blendNames.end());
    // Names, partners and radii share one index. The assertion above stops the test before an end
    // iterator could be turned into one.
    const auto k = at - matching->blendNames.begin();
    EXPECT_EQ(matching->blendPartners[k], std::optional<std::string>("J1"));
    EXPECT_FLOAT_EQ(matching->blendRadiiA[k], 0.5f);
    EXPECT_FLOAT_EQ(matching->blendRadiiB[k], 0.375f);
}

TEST_F(SkinRulesTest, BendJointsAddBlendsSidewaysTurnsAndAFalloff) {
    auto binder = Binder("J0", 0.4f, "", "J1");
    EXPECT_EQ(binder->FindPairBlend("J1", "J0"), std::make_pair(0.65f, 0.65f));
    EXPECT_EQ(binder->FindPairBlend("J2", "J1"), std::make_pair(0.75f, 0.75f));
    ASSERT_EQ(binder->orientationNames, std::vector<std::string>{"J2"});
    EXPECT_FLOAT_EQ(binder->orientationAngles[0], -15.0f);
    EXPECT_EQ(binder->orientationAxes[0], -binder->rigRight);
    ASSERT_EQ(binder->falloffNames, std::vector<std::string>{"J1"});
    EXPECT_FLOAT_EQ(binder->falloffValues[0], 0.4f);
}

// The box is 0.5 high around y = 1.9, so it spans 1.65 to 2.15. The tube's rings are 1/6 apart:
// those at 1.667, 1.833 and 2 lie inside, and the next one down, at 1.5, lies outside.
TEST_F(SkinRulesTest, APaintBoxForcesThePointsInsideItOntoItsNode) {
    Ref<GameObject> holder = GameObject::Create("TopPaint");
    auto box = holder->AddComponent<BoxCollider>();
    box->SetSize(Vector3(1, 0.5f, 1));
    holder->transform()->SetPosition(Vector3(0, 1.9f, 0));
    // A turn about y changes neither the centre nor the height span, and a box one unit wide still
    // encloses the tube of radius 0.2.
    holder->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto binder = Binder();
    // J0 sits at the far end of the tube, so closeness alone would not put the top points on it.
    binder->AddPaintVolumes("J0", holder, true, false, false, std::nullopt);
    ASSERT_EQ(binder->paintVolumes.size(), 1u);
    EXPECT_EQ(binder->paintVolumes[0].bounds.center, Vector3(0, 1.9f, 0));
    binder->Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                true, true);
    int painted = 0;
    for (const MeshPoint& point : binder->jobs[0].points) {
        if (point.position.y > 1.66f) {
            EXPECT_EQ(point.forcedNode, 0);
            EXPECT_EQ(point.influences.front(), 0);
            ++painted;
        } else if (point.position.y < 1.6f) {
            EXPECT_EQ(point.forcedNode, -1);
        }
    }
    // Without this count the test would also pass if no point reached the upper branch.
    EXPECT_GT(painted, 0);
}

// A cut is a fraction of the bone's length, and what exceeds 1 moves on into the child. 1.5 leaves
// the parent at 1 and starts the child at 0.5, which is 1/3 of a unit on a bone 2/3 long.
TEST_F(SkinRulesTest, SetEndCutPastTheTailMovesTheChildsStartCut) {
    auto binder = Binder();
    binder->Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                true, true);
    std::vector<Bone>& bones = binder->bones;
    ASSERT_EQ(bones.size(), 4u);  // three joints with a child, one leaf
    bones[0].SetEndCut(bones, 1.5f);
    EXPECT_FLOAT_EQ(bones[0].endCutFraction, 1.0f);
    EXPECT_FLOAT_EQ(bones[0].startCutFraction, 0.0f);
    EXPECT_FLOAT_EQ(bones[1].startCutFraction, 0.5f);
    EXPECT_NEAR(bones[1].startCutPoint.y, bones[1].headPosition.y + 1.0f / 3.0f, 1e-5f);
    // Setting a bone's end cut also puts its own start cut back to 0, losing the 0.5 received from
    // the parent, so the order of calls along a chain matters.
    bones[1].SetEndCut(bones, 1.0f);
    EXPECT_FLOAT_EQ(bones[1].startCutFraction, 0.0f);
}

TEST_F(SkinRulesTest, ALeafBoneTakesItsParentsDirectionAndNoBoneNeighboursItsParent) {
    auto binder = Binder();
    binder->Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                true, true);
    const std::vector<Bone>& bones = binder->bones;
    const Bone& leaf = bones.back();
    ASSERT_FALSE(leaf.hasTail);
    ASSERT_EQ(leaf.parentIndex, 2);
    // The leaf has no child to point at, so it copies the rotation of bone 2, which runs from J2
    // to J3.
    EXPECT_EQ(leaf.rotation, bones[2].rotation);
    for (const Bone& bone : bones) {
        // Both directions are checked, so neither a parent nor a child may appear among the
        // neighbours.
        for (int n : bone.neighbourBones) {
            EXPECT_NE(n, bone.parentIndex);
            EXPECT_NE(bones[n].parentIndex, bone.boneIndex);
        }
    }
}

// A node gets one bone per child, so bone and node indices are not interchangeable: node 0 owns
// four bones here.
TEST(SkinRigTest, ThreeChildrenOfOneNodeGiveThreeBonesThatAreNeverNeighbours) {
    Player::ResetWorld();
    skintest::TubeModel tube = skintest::MakeTube(12, 8, 1);
    for (const Vector3& at : {Vector3(0.1f, 2, 0), Vector3(-0.1f, 2, 0), Vector3(0, 2, 0.1f)}) {
        Ref<GameObject> arm = GameObject::Create("Arm");
        arm->transform()->SetParent(tube.chain[0], false);
        arm->transform()->SetPosition(at);
    }
    SkinBinder binder(tube.model, tube.rig, std::nullopt, std::nullopt, false, true, "", -1, 0, "",
                      "");
    binder.Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
               true, true);
    std::vector<int> fromRoot;
    for (const Bone& bone : binder.bones) {
        if (bone.nodeIndex == 0) {
            fromRoot.push_back(bone.boneIndex);
        }
    }
    ASSERT_EQ(fromRoot.size(), 4u);  // J1 and the three arms
    for (int b : fromRoot) {
        // neighbourBones holds bone indices, so each one is looked up to learn which node it
        // starts from.
        for (int n : binder.bones[b].neighbourBones) {
            EXPECT_NE(binder.bones[n].nodeIndex, 0);
        }
    }
    Player::ResetWorld();
}
