/*
 * These tests check the vector arithmetic of MirrorCamera, then let it run in a small world
 * through Player::Step and inspect the second camera it creates. That camera shows the main
 * camera's view reflected in a plane, which reverses the winding of triangles. The InvertCullingOn
 * and InvertCullingOff components make up for this by switching the global GL::invertCulling
 * before each camera renders. A step has to run after the objects are created, since the mirror
 * finds the main camera and updates its own during the step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "game/foundation/InvertCullingOff.h"
#include "game/foundation/InvertCullingOn.h"
#include "game/foundation/MirrorCamera.h"

using namespace engine;
using blockbox::InvertCullingOff;
using blockbox::InvertCullingOn;
using blockbox::MirrorCamera;

namespace {

class MirrorCameraTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override {
        // The culling flag is global and is not tied to any object, so it is put back by hand in
        // case a test ended with it set.
        GL::invertCulling = false;
        Player::ResetWorld();
    }

    static Ref<Camera> MainCamera(Vector3 at) {
        Ref<GameObject> object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform()->SetPosition(at);
        return object->AddComponent<Camera>();
    }
    // axis selects the mirror's normal as GetAxis numbers it; 3 is the object's up, which makes a
    // horizontal mirror on an unrotated object.
    static Ref<MirrorCamera> Mirror(int axis) {
        Ref<MirrorCamera> mirror = GameObject::Create("Pond")->AddComponent<MirrorCamera>();
        mirror->axis = axis;
        return mirror;
    }
    // Normalised device x and y of a world point through the camera.
    static Vector2 Ndc(const Camera& camera, Vector3 p) {
        // Dividing by w is the perspective step. The point must not lie in the camera's own plane,
        // where w is 0 for a perspective view.
        const Vector4 clip =
            camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(p.x, p.y, p.z, 1.0f);
        return Vector2(clip.x / clip.w, clip.y / clip.w);
    }
    // Twice the signed screen area of a triangle through the camera.
    static float Winding(const Camera& camera, Vector3 a, Vector3 b, Vector3 c) {
        const Vector2 p = Ndc(camera, a);
        const Vector2 q = Ndc(camera, b);
        const Vector2 r = Ndc(camera, c);
        // The cross product of two edges. For (0,0), (1,0), (0,1) it is 1, and swapping the last
        // two points gives -1, so the sign tells the winding.
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    }
};

}  // namespace

TEST_F(MirrorCameraTest, VectorOperations) {
    EXPECT_EQ(MirrorCamera::Reflect(Vector3(0, -1, 1), Vector3(0, 1, 0)), Vector3(0, 1, 1));
    // With the normal (0,5,0) the dot product is -5 and the squared length 25. Subtracting 2 *
    // (-5/25) * 5 from y = -1 gives 1, the same as for the unit normal.
    EXPECT_EQ(MirrorCamera::Reflect(Vector3(0, -1, 1), Vector3(0, 5, 0)), Vector3(0, 1, 1))
        << "the normal's length does not matter";
    // The dot product 8 over the squared length 4 gives 2, and twice (0,2,0) is (0,4,0).
    EXPECT_EQ(MirrorCamera::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    // The plane lies at height 1. The point is 4 above it at 5 and so lands 4 below it at -3.
    EXPECT_EQ(MirrorCamera::MirrorPoint(Vector3(1, 5, 2), Vector3(0, 1, 0), Vector3::up()),
              Vector3(1, -3, 2));
    Ref<Transform> t = GameObject::Create("Axes")->transform();
    // The quarter turn moves forward and right off their usual world axes, so an implementation
    // that used world directions would fail.
    t->SetEulerAngles(Vector3(0, 90, 0));
    // Even numbers give the negative direction and odd ones the positive. Numbers outside 0 to 5,
    // here 7 and -1, fall back to the same direction as 0.
    const struct {
        int axis;
        Vector3 expected;
    } axes[] = {{0, -t->forward()}, {1, t->forward()}, {2, -t->up()},      {3, t->up()},
                {4, -t->right()},   {5, t->right()},   {7, -t->forward()}, {-1, -t->forward()}};
    for (const auto& [axis, expected] : axes) {
        EXPECT_EQ(MirrorCamera::GetAxis(*t, axis), expected) << axis;
    }
}

TEST_F(MirrorCameraTest, AHorizontalMirrorReflectsTheMainCamera) {
    Ref<Camera> main = MainCamera(Vector3(0, 2, -5));
    main->depth = 1.0f;
    Ref<MirrorCamera> mirror = Mirror(3);
    Player::Step(0.02f);
    ASSERT_TRUE(mirror->mirrorCamera);
    EXPECT_EQ(mirror->mainCamera, main);
    EXPECT_TRUE(mirror->followMain);
    Ref<Transform> reflected = mirror->mirrorCamera->transform();
    // The mirror lies at height 0, so 2 above becomes 2 below. The level view direction is
    // unchanged, but up turns over.
    EXPECT_EQ(reflected->position(), Vector3(0, -2, -5));
    EXPECT_EQ(reflected->parent(), mirror->transform());
    EXPECT_EQ(reflected->forward(), Vector3(0, 0, 1));
    EXPECT_EQ(reflected->up(), Vector3(0, -1, 0));
    // The camera is 2 away from the plane. Starting the view there keeps things between the camera
    // and the mirror out of the picture.
    EXPECT_FLOAT_EQ(mirror->mirrorCamera->nearClipPlane, 2.0f) << "near starts at the mirror";
    EXPECT_FLOAT_EQ(mirror->mirrorCamera->depth, 0.9f);
    // The main camera clears depth only, so the mirror camera's picture, drawn at the lower depth
    // of 0.9, stays behind it.
    EXPECT_EQ(main->clearFlags, CameraClearFlags::Depth);
    EXPECT_TRUE(main->GetComponent<InvertCullingOff>());
    EXPECT_TRUE(mirror->mirrorCamera->GetComponent<InvertCullingOn>());

    Player::Step(0.02f);
    EXPECT_EQ(Camera::allCamerasCount(), 2) << "a second update makes no second mirror camera";
    // In mode 0 the near plane is copied from the main camera and no longer follows the distance
    // to the mirror.
    mirror->nearMode = 0;
    Player::Step(0.02f);
    EXPECT_FLOAT_EQ(mirror->mirrorCamera->nearClipPlane, main->nearClipPlane);
}

// The mirror camera sees every point where the main camera would see its reflection, and
// triangles reach it with reversed winding: that is what the culling inversion is for.
TEST_F(MirrorCameraTest, TheMirrorViewIsTheReflectedMainViewWithReversedWinding) {
    Ref<Camera> main = MainCamera(Vector3(1.5f, 3.0f, -6.0f));
    main->transform()->LookAt(Vector3(0, 0.5f, 0));
    Ref<MirrorCamera> mirror = Mirror(3);
    // A mirror away from the origin shows that its offset is used: the camera at height 3 is 2.75
    // above it and is reflected to -2.5.
    mirror->transform()->SetPosition(Vector3(0, 0.25f, 0));
    Player::Step(0.02f);
    const Camera& reflected = *mirror->mirrorCamera;
    const Vector3 planePoint(0, 0.25f, 0);
    for (Vector3 p : {Vector3(0.5f, 0.5f, 0.5f), Vector3(-1, 2, 1), Vector3(2, 0.3f, -1)}) {
        const Vector2 seen = Ndc(reflected, p);
        // For example (0.5, 0.5, 0.5) is mirrored to (0.5, 0, 0.5), and the main camera must see
        // that point where the mirror camera sees the original.
        const Vector2 expected =
            Ndc(*main, MirrorCamera::MirrorPoint(p, planePoint, Vector3::up()));
        EXPECT_NEAR(seen.x, expected.x, 1e-4f);
        EXPECT_NEAR(seen.y, expected.y, 1e-4f);
    }
    // A plain camera placed where the mirror camera stands sees the opposite winding.
    Ref<Camera> plain = GameObject::Create("Plain")->AddComponent<Camera>();
    plain->transform()->SetPosition(reflected.transform()->position());
    plain->transform()->SetRotation(reflected.transform()->rotation());
    // The aspect has to match too, so that the two cameras differ only in the mirroring of their
    // view.
    plain->SetAspect(reflected.aspect());
    const Vector3 a(0, 1, 0), b(1, 1.5f, 0.5f), c(0.5f, 2, -0.5f);
    // The product is negative only when the two windings have opposite signs, and zero would fail
    // as well.
    EXPECT_LT(Winding(reflected, a, b, c) * Winding(*plain, a, b, c), 0.0f);

    // The hooks are called by hand in drawing order, mirror first. Starting from false proves that
    // the mirror's hook sets the flag and the main camera's hook clears it again.
    GL::invertCulling = false;
    mirror->mirrorCamera->GetComponent<InvertCullingOn>()->OnPreRender();
    EXPECT_TRUE(GL::invertCulling);
    main->GetComponent<InvertCullingOff>()->OnPreRender();
    EXPECT_FALSE(GL::invertCulling);
}

TEST_F(MirrorCameraTest, WaitsForAMainCamera) {
    Ref<MirrorCamera> mirror = Mirror(0);
    Player::Step(0.02f);
    EXPECT_TRUE(mirror->mirrorCamera) << "made without copied settings";
    EXPECT_EQ(mirror->plane, mirror->gameObject());
    // The culling switches are added only once a main camera has been found, so neither side gets
    // one yet.
    EXPECT_FALSE(mirror->mirrorCamera->GetComponent<InvertCullingOn>());
    Ref<Camera> main = MainCamera(Vector3(0, 0, -3));
    Player::Step(0.02f);
    EXPECT_EQ(mirror->mainCamera, main);
    // Axis 0 faces along z, so the plane through the origin takes z from -3 to 3.
    EXPECT_EQ(mirror->mirrorCamera->transform()->position(), Vector3(0, 0, 3));
}
