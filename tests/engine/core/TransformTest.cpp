/*
 * Builds small transform hierarchies and checks that points, directions and angles convert between
 * local and world space as worked out by hand. One helper makes a named transform under an
 * optional parent, another compares vectors component by component. No test here runs a frame: a
 * change to a parent has to show in its child on the very next read.
 */
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component separately.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Attaches to the parent before setting the local values, so position, angles and scale are
// relative to that parent and overwrite whatever the attachment left behind.
Ref<Transform> Make(const char* name, const Vector3& position, const Vector3& euler,
                    const Vector3& scale, const Ref<Transform>& parent = nullptr) {
    Ref<Transform> t = GameObject::Create(name)->transform();
    if (parent) {
        t->SetParent(parent, false);
    }
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return t;
}

}  // namespace

TEST_F(CoreTest, WorldAndLocalRoundTripUnderNonUniformScale) {
    // A rotated child under unequal scales gets a sheared world matrix, which no single rotation
    // and scale can express. The round trip therefore needs the true inverse of the whole chain.
    Ref<Transform> root = Make("root", Vector3(1, 2, 3), Vector3(10, 40, 70), Vector3(2, 0.5f, 3));
    Ref<Transform> mid =
        Make("mid", Vector3(-1, 0.5f, 2), Vector3(0, 90, 0), Vector3(1, 2, 1), root);
    Ref<Transform> leaf =
        Make("leaf", Vector3(0.3f, -0.2f, 0.7f), Vector3(5, 15, 25), Vector3(1, 1, 1), mid);

    const Vector3 points[] = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-3, 7, 2.5f)};
    for (const Vector3& p : points) {
        ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p);
        // Climbs one level by hand: the leaf's own TRS takes p into mid's space, and mid must
        // carry it on to the same world point.
        Vector3 inLeafParent =
            Matrix4x4::TRS(leaf->localPosition(), leaf->localRotation(), leaf->localScale())
                .MultiplyPoint3x4(p);
        ExpectNear(leaf->TransformPoint(p), mid->TransformPoint(inLeafParent));
        ExpectNear(mid->TransformPoint(p),
                   root->TransformPoint(
                       Matrix4x4::TRS(mid->localPosition(), mid->localRotation(), mid->localScale())
                           .MultiplyPoint3x4(p)));
    }
    // Setting the world position of a child lands it there, whatever the parents do.
    leaf->SetPosition(Vector3(4, -5, 6));
    ExpectNear(leaf->position(), Vector3(4, -5, 6));
    // Directions ignore scale: a unit direction stays unit length.
    EXPECT_NEAR(leaf->TransformDirection(Vector3(0, 0, 1)).magnitude(), 1.0f, 1e-5f);
    // This vector is about 0.97 long, so the round trip must keep length as well as direction.
    ExpectNear(leaf->InverseTransformDirection(leaf->TransformDirection(Vector3(0.2f, 0.3f, 0.9f))),
               Vector3(0.2f, 0.3f, 0.9f));
    // Reparenting with world position kept.
    Vector3 before = leaf->position();
    leaf->SetParent(nullptr, true);
    ExpectNear(leaf->position(), before);
}

TEST_F(CoreTest, RotateAroundMovesAndTurns) {
    Ref<Transform> t = Make("orbiter", Vector3(2, 0, 0), Vector3(0, 0, 0), Vector3(1, 1, 1));
    t->RotateAround(Vector3::zero(), Vector3::up(), 90.0f);
    // Left-handed, y up: a positive turn about y takes +x to -z.
    ExpectNear(t->position(), Vector3(0, 0, -2));
    // The same turn applies to the object's own axes: forward starts at +z and ends at +x.
    ExpectNear(t->forward(), Vector3(1, 0, 0));
    ExpectNear(t->eulerAngles(), Vector3(0, 90, 0));
}

TEST_F(CoreTest, EulerAnglesReadBackInRange) {
    // Angles read back within one turn: -90 + 360 = 270, 370 - 360 = 10, -20 + 360 = 340.
    struct Case {
        Vector3 set;
        Vector3 read;
    } cases[] = {
        {Vector3(0, -90, 0), Vector3(0, 270, 0)},
        {Vector3(30, 45, 60), Vector3(30, 45, 60)},
        {Vector3(-10, 370, -20), Vector3(350, 10, 340)},
    };
    Ref<Transform> t = Make("e", Vector3::zero(), Vector3::zero(), Vector3::one());
    for (const Case& c : cases) {
        t->SetEulerAngles(c.set);
        // Floats near 350 are about 3e-5 apart, so the default 1e-4 would leave just a few
        // rounding steps.
        ExpectNear(t->eulerAngles(), c.read, 1e-2f);
    }
}

TEST_F(CoreTest, ChildFollowsItsParentsChangesAtOnce) {
    Ref<Transform> parent = Make("p", Vector3::zero(), Vector3::zero(), Vector3::one());
    Ref<Transform> child = Make("c", Vector3(0, 0, 1), Vector3::zero(), Vector3::one(), parent);
    std::uint64_t version = child->worldVersion();
    parent->SetPosition(Vector3(0, 3, 0));
    // Checked before the child's position is read, so the version must change without that read to
    // prompt it.
    EXPECT_NE(child->worldVersion(), version);
    ExpectNear(child->position(), Vector3(0, 3, 1));
    parent->SetLocalScale(Vector3(2, 2, 2));
    // The parent's scale stretches the child's offset too: 3 up from the parent, then 1 * 2 along
    // z.
    ExpectNear(child->position(), Vector3(0, 3, 2));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
}

TEST_F(CoreTest, WorldToLocalFollowsEveryChangeAboveIt) {
    Ref<Transform> parent = Make("p", Vector3::zero(), Vector3::zero(), Vector3::one());
    Ref<Transform> child = Make("c", Vector3(0, 0, 1), Vector3::zero(), Vector3::one(), parent);
    const Vector3 point(1, 2, 3);
    // The child sits at (0, 0, 1), so (1, 2, 3) becomes (1, 2, 2).
    ExpectNear(child->InverseTransformPoint(point), Vector3(1, 2, 2));
    // Asked again after each change, above the child or on it: never the last answer.
    parent->SetPosition(Vector3(0, 3, 0));
    ExpectNear(child->InverseTransformPoint(point), Vector3(1, -1, 2));
    parent->SetLocalScale(Vector3(2, 2, 2));
    // Undo the parent first: (1, 2 - 3, 3) / 2 = (0.5, -0.5, 1.5). Taking off the child's offset
    // then leaves z at 0.5.
    ExpectNear(child->InverseTransformPoint(point), Vector3(0.5f, -0.5f, 0.5f));
    child->SetLocalEulerAngles(Vector3(0, 90, 0));
    // Undoing a 90 degree turn about y sends x to z and z to -x, so (0.5, -0.5, 0.5) becomes
    // (-0.5, -0.5, 0.5).
    ExpectNear(child->InverseTransformPoint(point), Vector3(-0.5f, -0.5f, 0.5f));
    ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(child->TransformPoint(point)), point);
}
