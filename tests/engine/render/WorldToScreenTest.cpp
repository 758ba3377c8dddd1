// Screen, viewport and world conversions, checked against where pixels land.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/RenderPipeline.h"

using namespace engine;
using namespace rendertest;

namespace {

// The centre of the pixels differing from black.
Vector2 LitCentroid(const Ref<Texture2D>& image, int& count) {
    // Sums are kept in double so that adding up many pixel positions loses no precision before the
    // division.
    double sx = 0, sy = 0;
    count = 0;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            // The threshold of 40 leaves out nearly black pixels, which would otherwise pull on
            // the average.
            if (ChannelDistance(PixelAt(image, x, y), Color32(0, 0, 0, 255)) > 40) {
                // Adds half a pixel because pixel x covers x to x + 1. Lit pixels 10 and 11 give
                // (10.5 + 11.5) / 2 = 11, the edge they share, in the same continuous coordinates
                // as WorldToScreenPoint.
                sx += x + 0.5;
                sy += y + 0.5;
                ++count;
            }
        }
    }
    // With nothing lit, (-1, -1) avoids a division by zero; callers should check count before
    // using the result.
    return count ? Vector2(float(sx / count), float(sy / count)) : Vector2(-1, -1);
}

// The camera stands off every axis and looks down at a slant, so a swapped axis or wrong sign in a
// conversion shows up. The position is set before LookAt, because the direction depends on it.
Ref<Camera> MakePerspectiveCamera() {
    auto object = GameObject::Create("Camera");
    object->tag = "MainCamera";
    object->transform()->SetPosition(Vector3(3, 4, -6));
    object->transform()->LookAt(Vector3(0, 0, 2));
    auto camera = object->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    // LitCentroid treats everything that is not black as the object, so the background has to be
    // plain black.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    return camera;
}

}  // namespace

class WorldToScreenTest : public RenderTest {};

TEST_F(WorldToScreenTest, WorldToScreenPointIsWhereTheObjectIsDrawn) {
    auto camera = MakePerspectiveCamera();
    const Vector3 positions[] = {{0, 0, 2}, {-1.5f, 0.5f, 3}, {1, -1, 0}, {0.5f, 1.5f, 5}};
    for (const Vector3& position : positions) {
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.y << ", " << position.z);
        auto ball = MakeColouredPrimitive(PrimitiveType::Sphere, Color::white(), position);
        // A small ball keeps perspective distortion low, so the centre of its lit pixels stays
        // within a pixel of its projected centre.
        ball->transform()->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
        auto image = RenderAndCapture();
        int count = 0;
        const Vector2 centroid = LitCentroid(image, count);
        // With fewer than five lit pixels the average would say little about the position.
        ASSERT_GT(count, 4);
        const Vector3 predicted = camera->WorldToScreenPoint(position);
        EXPECT_NEAR(centroid.x, predicted.x, 1.0f);
        EXPECT_NEAR(centroid.y, predicted.y, 1.0f);
        // The z of a screen point is the depth along the camera's forward axis, not the straight
        // distance. Distance times the cosine of the angle to forward gives it. For (0, 0, 2), the
        // point looked at, the cosine is 1 and the depth is sqrt(9 + 16 + 64), about 9.43.
        EXPECT_NEAR(predicted.z,
                    Vector3::Distance(camera->transform()->position(), position) *
                        Vector3::Dot((position - camera->transform()->position()).normalized(),
                                     camera->transform()->forward()),
                    1e-3f);
        // Removed at once, since a ball left in the scene would be lit in the next capture and
        // shift the centroid.
        DestroyImmediate(ball);
    }
}

TEST_F(WorldToScreenTest, ConversionsInvertEachOther) {
    auto perspective = MakePerspectiveCamera();
    auto ortho = MakeOrthoCamera(3.0f);
    // The rotation makes sure the orthographic conversions use the camera's orientation and do not
    // just work along the world axes.
    ortho->transform()->SetRotation(Quaternion::Euler(20, -30, 10));
    for (Camera* camera : {perspective.get(), ortho.get()}) {
        const Vector3 world(0.7f, -0.4f, 2.5f);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The depth in screen.z is what makes the way back unique; x and y alone describe a whole
        // ray.
        EXPECT_TRUE(camera->ScreenToWorldPoint(screen) == world);
        const Vector3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_TRUE(camera->ViewportToWorldPoint(viewport) == world);
        EXPECT_NEAR(camera->ViewportToScreenPoint(viewport).x, screen.x, 1e-3f);
        // The ray through the point's pixel passes through the point.
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin;
        // Subtracts the part of toPoint that runs along the ray, leaving the perpendicular offset.
        // Its length is the point's distance from the ray, provided direction has unit length.
        const Vector3 off = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT(off.magnitude(), 1e-3f);
        // A ray pointing backwards would pass the distance check too, so the direction is tested
        // separately.
        EXPECT_GT(Vector3::Dot(ray.direction, camera->transform()->forward()), 0.0f);
    }
    // The screen centre is straight ahead, at the near plane.
    const Ray centre = perspective->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
    EXPECT_TRUE(centre.direction == perspective->transform()->forward());
    EXPECT_NEAR(Vector3::Distance(centre.origin, perspective->transform()->position()),
                perspective->nearClipPlane, 1e-4f);
}

TEST_F(WorldToScreenTest, FrustumPlanesFaceInwardsAndBoundWhatTheCameraSees) {
    auto perspective = MakePerspectiveCamera();
    auto ortho = MakeOrthoCamera(3.0f);
    ortho->transform()->SetRotation(Quaternion::Euler(20, -30, 10));
    // Viewport points just past each plane, in the planes' order: left, right, bottom,
    // top, near, far.
    const Vector3 outside[6] = {{-0.02f, 0.5f, 5}, {1.02f, 0.5f, 5},   {0.5f, -0.02f, 5},
                                {0.5f, 1.02f, 5},  {0.5f, 0.5f, 0.2f}, {0.5f, 0.5f, 1001}};
    for (Camera* camera : {perspective.get(), ortho.get()}) {
        SCOPED_TRACE(camera->orthographic ? "orthographic" : "perspective");
        const auto planes = camera->frustumPlanes();
        for (const Plane& plane : planes) {
            EXPECT_NEAR(plane.normal.magnitude(), 1.0f, 1e-4f);
        }
        // The inside points sit close to the limits: 0.02 from the side edges and at depths 0.4
        // and 990. Together with the outside depths 0.2 and 1001 they pin down near and far from
        // both sides.
        for (const Vector3& inside :
             {Vector3(0.5f, 0.5f, 5), Vector3(0.02f, 0.98f, 0.4f), Vector3(0.98f, 0.02f, 990)}) {
            const Vector3 world = camera->ViewportToWorldPoint(inside);
            for (int p = 0; p < 6; ++p) {
                EXPECT_GT(planes[p].GetDistanceToPoint(world), 0.0f) << "plane " << p;
            }
        }
        for (int p = 0; p < 6; ++p) {
            const Vector3 world = camera->ViewportToWorldPoint(outside[p]);
            EXPECT_LT(planes[p].GetDistanceToPoint(world), 0.0f) << "plane " << p;
            // Each outside point breaks one plane and satisfies the other five. This also proves
            // the order of the array: with left and right swapped, the first point would fail
            // against the wrong plane.
            for (int q = 0; q < 6; ++q) {
                if (q != p) {
                    EXPECT_GT(planes[q].GetDistanceToPoint(world), 0.0f) << p << " by " << q;
                }
            }
        }
        // The near plane lies nearClipPlane in front of the camera, facing forward.
        const Transform* view = camera->transform().get();
        // The camera itself is on the outer side of the near plane, so its signed distance is
        // negative.
        EXPECT_NEAR(planes[4].GetDistanceToPoint(view->position()), -camera->nearClipPlane, 1e-3f);
        EXPECT_TRUE(planes[4].normal == view->forward());
    }
}

TEST_F(WorldToScreenTest, ProjectionCanBeFixedAndReset) {
    auto camera = MakeOrthoCamera(2.0f);
    const Matrix4x4 computed = camera->projectionMatrix();
    // This projection spans -1 to 1 across, so world x = 1 is the right edge: (1 + 1) / 2 = 1 in
    // the viewport. That shows the conversions use the fixed matrix as well.
    const Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 50.0f);
    camera->SetProjectionMatrix(custom);
    camera->orthographicSize = 7.0f;  // no effect while fixed
    EXPECT_TRUE(camera->projectionMatrix() == custom);
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(1, 1, 0)).x, 1.0f, 1e-5f);
    camera->ResetProjectionMatrix();
    // After the reset the matrix follows the camera's settings again, so returning the size to 2
    // has to reproduce the first matrix.
    camera->orthographicSize = 2.0f;
    EXPECT_TRUE(camera->projectionMatrix() == computed);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // A fixed aspect likewise stays until it is reset, and then follows the screen size again.
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), float(kScreenWidth) / kScreenHeight);
}

TEST_F(WorldToScreenTest, MainIsTheFirstEnabledMainCameraAndAllCamerasGoByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto a = MakeOrthoCamera(1.0f, Color::black(), "A");
    a->depth = 5;
    auto b = MakeOrthoCamera(1.0f, Color::black(), "B");
    b->depth = -2;
    auto c = MakeOrthoCamera(1.0f, Color::black(), "C");
    c->gameObject()->tag = "Untagged";
    c->depth = 0;
    // A is chosen although B has the lower depth, so depth does not decide which camera is main;
    // it only orders allCameras, here -2, 0, 5.
    EXPECT_EQ(Camera::main(), a);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(all[2], a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Deactivating the object counts like disabling the camera. C is still enabled but does not
    // have the main tag, so no main camera is left.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
