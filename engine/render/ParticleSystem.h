#pragma once
// A CPU particle emitter. Plays on activation (playOnAwake), emits at emission.rateOverTime
// from its shape while playing, moves particles by velocity and gravity each frame, and
// is drawn by the ParticleSystemRenderer it adds to its object (camera-facing quads or a
// mesh per particle, cubes by default).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge };
enum class ParticleSystemRenderMode { Billboard, Mesh };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    // The size on each axis; `startSize` sets all three.
    Vector3 startSize3D = Vector3::one();
    Vector3 rotation3D;  // degrees
    Vector3 angularVelocity3D;
    float startLifetime = 5.0f;
    float remainingLifetime = 5.0f;
    Color32 startColor = Color32(255, 255, 255, 255);
    std::uint32_t randomSeed = 0;

    float startSize() const { return startSize3D.x; }
    void SetStartSize(float size) { startSize3D = Vector3(size, size, size); }
    float rotation() const { return rotation3D.z; }
    void SetRotation(float degrees) { rotation3D.z = degrees; }
    Color32 GetCurrentColor() const { return startColor; }
    Vector3 GetCurrentSize3D() const { return startSize3D; }
};

// Values that replace the system's start values for particles made by Emit(params, n).
struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<Vector3> startSize3D;
    std::optional<float> startLifetime;
    std::optional<Color32> startColor;
    std::optional<Vector3> rotation3D;
    std::optional<Vector3> angularVelocity3D;
    // With a position given, also add the shape's offset.
    bool applyShapeToPosition = false;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // ---- main settings (plain state) ----
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float startRotation = 0.0f;  // degrees
    // Multiplies the engine's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    // Seeds the emitter's random directions (fixed for tests when useAutoRandomSeed is off).
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
    } emission;

    struct Shape {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;             // cone half-angle, degrees
        Vector3 scale = Vector3::one();  // box size
    } shape;

    // ---- playing ----
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances the simulation by `seconds` now (restarting first when `restart`).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    // Seconds since Play, within the current loop.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // ---- particles ----
    // Makes `count` particles now with the start values and the shape.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Copies the live particles into `out` (resized); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` of `particles` (all when -1).
    void SetParticles(const std::vector<Particle>& particles, int size = -1);
    const std::vector<Particle>& particles() const { return particles_; }

    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated() override;

    // Frame side: advances every active system by the frame's delta time.
    static void UpdateAll(float deltaSeconds);
    void Advance(float deltaSeconds);

private:
    friend class detail::ComponentList<ParticleSystem>;
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    Particle MakeParticle();
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool started_ = false;  // played once (playOnAwake runs once)
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rngState_ = 0x9E3779B9u;
    detail::ListSlot listSlot_;
};

// Draws the particles of the ParticleSystem on the same object.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ParticleSystemRenderer(const ParticleSystemRenderer& other);

    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    // Drawn per particle in Mesh mode; the built-in cube when null.
    Ref<Mesh> mesh;

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) override;

private:
    Ref<Mesh> batch_;
};

}  // namespace engine
