/*
 * Pins down the edge rules and sign conventions of rectangles, boxes, planes and view-frustum
 * culling. The box and rectangle tests change one object step by step, so later expectations
 * depend on the calls before them. Ray queries return a hit flag and write a distance through a
 * reference, which carries meaning even on some misses. The last test joins the pieces: a camera
 * matrix yields six planes, and boxes are tested against them.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::GeometryUtility;
using engine::Matrix4x4;
using engine::Plane;
using engine::Quaternion;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    // The arguments are x, y, width and height, so the far edges are 1 + 3 = 4 and 2 + 4 = 6.
    Rect rect(1, 2, 3, 4);
    EXPECT_EQ(rect.xMax(), 4.0f);
    EXPECT_EQ(rect.yMax(), 6.0f);
    EXPECT_EQ(rect.center(), Vector2(2.5f, 4));
    EXPECT_TRUE(rect.Contains(Vector2(1, 2)));
    EXPECT_FALSE(rect.Contains(Vector2(4, 3)));
    EXPECT_FALSE(rect.Contains(Vector2(2, 6)));
    EXPECT_TRUE(rect.Contains(Vector2(3.999f, 5.999f)));
    EXPECT_TRUE(rect.Overlaps(Rect(3.5f, 5.5f, 1, 1)));
    // Rectangles that only share an edge don't overlap, in line with the far edges being outside.
    EXPECT_FALSE(rect.Overlaps(Rect(4, 2, 1, 1)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), rect);
    // Moving the left edge keeps the right edge in place, so the width grows from 3 to 4.
    rect.SetXMin(0);
    EXPECT_EQ(rect.width, 4.0f);
    EXPECT_EQ(rect.xMax(), 4.0f);
}

TEST(Bounds, ContainsIntersectsAndGrows) {
    // The second argument is the full size, not the half extent: a height of 2 around y = 1 spans
    // 0 to 2.
    Bounds box(Vector3(0, 1, 0), Vector3(2, 2, 2));
    EXPECT_EQ(box.min(), Vector3(-1, 0, -1));
    EXPECT_EQ(box.max(), Vector3(1, 2, 1));
    // Unlike Rect, a box includes its maximum corner, and touching boxes intersect.
    EXPECT_TRUE(box.Contains(Vector3(1, 2, 1)));
    EXPECT_FALSE(box.Contains(Vector3(1.01f, 1, 0)));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 1, 0), Vector3(2, 2, 2))));  // touching
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.1f, 1, 0), Vector3(2, 2, 2))));

    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(box.min(), Vector3(-1, 0, -1));
    EXPECT_EQ(box.max(), Vector3(3, 2, 1));
    // The added box reaches down to -5 - 0.5 = -5.5; its top lies inside the current range, so the
    // maximum stays put.
    box.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(box.min(), Vector3(-1, -5.5f, -1));
    // The amount is added to the total size, so each face moves by half of it: the maximum goes
    // from (3, 2, 1) to (4, 3, 2).
    box.Expand(2);
    EXPECT_EQ(box.max(), Vector3(4, 3, 2));
    box.SetMinMax(Vector3::zero(), Vector3(2, 4, 6));
    EXPECT_EQ(box.center, Vector3(1, 2, 3));
    EXPECT_EQ(box.size(), Vector3(2, 4, 6));
    EXPECT_EQ(box.ClosestPoint(Vector3(5, 2, -1)), Vector3(2, 2, 0));
    // The nearest point is (2, 2, 0), so the offset is (3, 0, -1) and its square is 9 + 1 = 10. A
    // point inside the box gives 0.
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(5, 2, -1)), 10.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(1, 1, 1)), 0.0f);
}

TEST(Bounds, IntersectRay) {
    Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3::zero(), Vector3::forward()), distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0.05f, 0, 1)), distance));
    // The distance runs along the normalised ray, not along z. The ray enters at z = 9, where x is
    // 0.45 and still inside, so the path is 9 times the length of the unnormalised direction.
    EXPECT_NEAR(distance, 9.0f * Vector3(0.05f, 0, 1).magnitude(), 1e-4f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero(), Vector3::back())));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0, 2, 0), Vector3::forward())));  // parallel, above
    // This ray leaves the box's x range at x = 1, where z is only 1, long before it reaches the
    // near face at z = 9.
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero(), Vector3(1, 0, 1))));
    // Starting inside reports the entry behind the origin.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0, 0, 10.5f), Vector3::forward()), distance));
    // The entry face is at z = 9, which is 9 - 10.5 = -1.5 along the ray. Callers that want a hit
    // in front must handle a negative distance.
    EXPECT_FLOAT_EQ(distance, -1.5f);
    // A ray grazing an edge counts.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(1, 0, 0), Vector3::forward()), distance));
}

TEST(Plane, SidesDistancesAndRaycast) {
    Plane floor(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_EQ(floor.normal, Vector3::up());
    // The normal is normalised first, then distance is minus its dot product with the given point.
    // A point's signed distance is dot plus this value: at y = 3 that is 3 - 1 = 2.
    EXPECT_FLOAT_EQ(floor.distance, -1.0f);
    EXPECT_TRUE(floor.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(floor.GetSide(Vector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(4, 3, 4)), 2.0f);
    EXPECT_EQ(floor.ClosestPointOnPlane(Vector3(4, 3, 4)), Vector3(4, 1, 4));

    float enter = 0;
    EXPECT_TRUE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3::down()), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    // A miss still writes the distance: negative when the plane lies behind the origin, and 0 when
    // the ray runs parallel to it. A caller that ignores the return value can't tell parallel from
    // a hit at the origin.
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);

    // Three points in the left-handed space: the normal follows Cross(b - a, c - a).
    Plane byPoints(Vector3::zero(), Vector3::forward(), Vector3::right());
    EXPECT_EQ(byPoints.normal, Vector3::up());
    byPoints.Flip();
    EXPECT_EQ(byPoints.normal, Vector3::down());
}

TEST(GeometryUtility, FrustumPlanesCullBoxes) {
    // A camera at (0, 0, -10) looking along +z; its view matrix flips z.
    Matrix4x4 cameraToWorld =
        Matrix4x4::TRS(Vector3(0, 0, -10), Quaternion::identity(), Vector3::one());
    // The flip is on the left so that it acts last. The world origin first becomes (0, 0, 10) in
    // front of the camera, then (0, 0, -10), because the projection looks down -z.
    Matrix4x4 worldToCamera = Matrix4x4::Scale(Vector3(1, 1, -1)) * cameraToWorld.inverse();
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 50.0f);
    Plane planes[6];
    GeometryUtility::CalculateFrustumPlanes(projection * worldToCamera, planes);

    // Order left, right, bottom, top, near, far; normals point inwards.
    EXPECT_GT(planes[0].normal.x, 0.0f);
    EXPECT_LT(planes[1].normal.x, 0.0f);
    EXPECT_GT(planes[2].normal.y, 0.0f);
    EXPECT_LT(planes[3].normal.y, 0.0f);
    EXPECT_EQ(planes[4].normal, Vector3::forward());
    EXPECT_EQ(planes[5].normal, Vector3::back());
    // The clip distances count from the camera at z = -10, so the near plane is at -10 + 0.3 =
    // -9.7 and the far plane at -10 + 50 = 40.
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3(0, 0, -9.7f)), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3(0, 0, 40)), 0.0f, 1e-3f);

    struct Case {
        Vector3 center;
        float size;
        bool visible;
    };
    // A box is culled only when it is outside the frustum as a whole. At z = 0 the depth is 10, so
    // the half height is 10 * tan(30) = 5.77 and the half width 8.66. The last box is centred
    // outside at x = -9 but spans -11 to -7, so it stays visible.
    const Case cases[] = {
        {{0, 0, 0}, 1, true},         // straight ahead
        {{0, 0, -20}, 1, false},      // behind the camera
        {{0, 0, 35}, 1, true},        // before the far plane
        {{0, 0, 60}, 1, false},       // past the far plane
        {{0, 0, 40.2f}, 1, true},     // straddling the far plane
        {{0, 0, -9.8f}, 0.4f, true},  // straddling the near plane
        {{40, 0, 0}, 1, false},       // far to the right
        {{-40, 0, 0}, 1, false},      // far to the left
        {{0, 30, 0}, 1, false},       // above
        {{0, -30, 0}, 1, false},      // below
        {{-9, 0, 0}, 4, true},        // poking in from the left edge
    };
    for (const Case& c : cases) {
        Bounds box(c.center, Vector3(c.size, c.size, c.size));
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, box), c.visible)
            << c.center.x << " " << c.center.y << " " << c.center.z;
    }
    auto asArray = GeometryUtility::CalculateFrustumPlanes(projection * worldToCamera);
    EXPECT_EQ(asArray[0].normal, planes[0].normal);
}
