// A camera's pass may invert the culling (a mirrored view); it must not outlive the pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace rendertest {
namespace {

using namespace engine;

// Checks that a culling inversion made while a camera renders is gone once Camera::Render returns
// or throws. A behaviour on the camera sets the global flag in OnPreRender, and in the second test
// a renderer throws while draws are collected. Both tests clear the flag first and read it after
// the pass.
class InvertsCulling : public Behaviour {
public:
    void OnPreRender() override { GL::invertCulling = true; }
};

// Fails while the pass collects what to draw.
class FailingRenderer : public Renderer {
public:
    // Bounds at the origin, in the camera's view, so culling has no ground to skip this renderer
    // before it throws.
    Bounds bounds() const override { return Bounds(Vector3::zero(), Vector3::one()); }
    void CollectDraws(const Camera&, std::vector<detail::DrawItem>&) override {
        throw std::runtime_error("broken renderer");
    }
};

class CullingInversionTest : public RenderTest {};

TEST_F(CullingInversionTest, IsUndoneAfterTheCamerasPass) {
    Ref<Camera> camera = MakeOrthoCamera();
    camera->gameObject()->AddComponent<InvertsCulling>();
    GL::invertCulling = false;
    camera->Render();
    EXPECT_FALSE(GL::invertCulling);
}

TEST_F(CullingInversionTest, IsUndoneAlsoWhenThePassThrows) {
    Ref<Camera> camera = MakeOrthoCamera();
    camera->gameObject()->AddComponent<InvertsCulling>();
    GameObject::Create("Broken")->AddComponent<FailingRenderer>();
    GL::invertCulling = false;
    EXPECT_THROW(camera->Render(), std::runtime_error);
    EXPECT_FALSE(GL::invertCulling);
    EXPECT_FALSE(Camera::current()) << "the current camera is restored too";
}

}  // namespace
}  // namespace rendertest
