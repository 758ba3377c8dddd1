/*
 * Simulates particles on the CPU and turns them into one mesh per renderer. Active systems sit in
 * a shared list; UpdateAll calls Advance on each, which emits what is due, then moves, ages and
 * removes particles. MakeParticle builds a particle from the shape and start values, and Emit
 * applies overrides and the maxParticles cap. The renderer reads the finished particles of the
 * system on its object, sorts them by depth for the camera and rebuilds its batch in world space.
 * Play, Stop, Pause and Simulate only steer the flags that Advance obeys.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

const Vector3 kGravity(0.0f, -9.81f, 0.0f);

// Created on first use and never deleted, so a ParticleSystem destroyed during program exit can
// still take itself off the list.
detail::ComponentList<ParticleSystem>& systems() {
    static auto* list = new detail::ComponentList<ParticleSystem>();
    return *list;
}

// Advances on every auto-seeded start, so systems started one after another get different random
// sequences.
std::uint32_t seedCounter = 1;

}  // namespace

// ---- life ---------------------------------------------------------------------------

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startRotation(other.startRotation),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      simulationSpeed(other.simulationSpeed),
      maxParticles(other.maxParticles),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed),
      emission(other.emission),
      shape(other.shape) {}

ParticleSystem::~ParticleSystem() {
    // Runs whether or not OnDeactivated came first, so Remove has to accept the slot of a system
    // that is no longer listed.
    systems().Remove(listSlot_);
}

void ParticleSystem::OnAttached() {
    // An existing renderer is kept with its settings; a second one would draw the same particles
    // twice.
    if (!gameObjectPtr()->GetComponent<ParticleSystemRenderer>()) {
        gameObjectPtr()->AddComponent<ParticleSystemRenderer>();
    }
}

void ParticleSystem::OnActivated() {
    systems().Add(this, listSlot_);
    // Play sets started_, so a system that is deactivated and activated again carries on in the
    // state it had, and one that was stopped stays stopped.
    if (playOnAwake && !started_) {
        Play(false);
    }
}

void ParticleSystem::OnDeactivated() {
    systems().Remove(listSlot_);
}

void ParticleSystem::UpdateAll(float deltaSeconds) {
    // Copy: a particle system's object may be destroyed by nothing here, but the list may
    // change if a system is activated by another's child.
    std::vector<ParticleSystem*> active = systems().items();
    for (ParticleSystem* system : active) {
        system->Advance(deltaSeconds);
    }
}

// ---- playing ------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (const auto& system : gameObjectPtr()->GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    // Three cases: a paused system just resumes with its clock, debt and random state intact; one
    // still emitting is left alone; the rest start over.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.started_ = true;
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_ && s.emitting_) {
            return;
        }
        // Also reached when emission has ended but particles are still alive. The clock restarts
        // and those old particles live on beside the new ones.
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0.0f;
        s.delayLeft_ = s.startDelay;
        s.emitDebt_ = 0.0f;
        // With a fixed seed each start repeats the same sequence. The added 1 keeps the default
        // seed 0 from giving a zero state, which xorshift cannot leave.
        s.rngState_ = s.useAutoRandomSeed ? 0x9E3779B9u * (seedCounter++) : s.randomSeed + 1u;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.emitting_ = false;
        s.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            s.particles_.clear();
        }
        // With particles still alive playing_ stays true, and Advance clears it once the last one
        // dies.
        if (s.particles_.empty()) {
            s.playing_ = false;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Only a playing system can be paused, so a later Play on a stopped one starts it instead
        // of merely lifting a pause.
        if (s.playing_) {
            s.paused_ = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Flags and clock are untouched, so an emitting system goes on making new particles.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            // The flags must be reset before Play: a set paused_ would make it only resume, and a
            // system still emitting would make it return without a new clock or seed.
            s.particles_.clear();
            s.playing_ = false;
            s.paused_ = false;
            s.Play(false);
        }
        // Fixed small steps so the result does not depend on one huge step.
        float left = seconds;
        // The last step takes exactly what is left, so the loop ends at zero. For 0.05 seconds the
        // steps are about 0.033 and 0.017. Advance applies simulationSpeed to each.
        while (left > 0.0f) {
            const float step = std::min(left, 1.0f / 30.0f);
            s.Advance(step);
            left -= step;
        }
        // Holds the simulated state still: UpdateAll no longer moves it until Play lifts the
        // pause.
        s.paused_ = true;
    });
}

// ---- simulation ---------------------------------------------------------------------

float ParticleSystem::Random01() {
    // xorshift32: small, fast and reproducible per seed.
    std::uint32_t x = rngState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Zero would map to zero for ever, so it is replaced. A nonzero state never reaches zero.
    rngState_ = x ? x : 0x9E3779B9u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1; the largest is
    // 16777215 / 16777216.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

Particle ParticleSystem::MakeParticle() {
    Vector3 position = Vector3::zero();
    Vector3 direction = Vector3::forward();
    if (shape.enabled) {
        // Drawn for every shape, even Box and Edge, which do not use it. Skipping it there would
        // change the sequence a fixed seed gives.
        const float theta = Random01() * 2.0f * Mathf::PI;
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even z with an even angle spreads directions evenly over the sphere.
                // Hemisphere folds negative z upward, so its directions lean to local +z.
                const float z = Random01() * 2.0f - 1.0f;
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = Vector3(
                    ring * std::cos(theta), ring * std::sin(theta),
                    shape.shapeType == ParticleSystemShapeType::Hemisphere ? std::fabs(z) : z);
                // The cube root spreads positions evenly through the volume; a plain random factor
                // would crowd the centre.
                position = direction * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // The square root spreads points evenly over the base disc, as in Circle below.
                const float radial = std::sqrt(Random01());
                position =
                    Vector3(std::cos(theta), std::sin(theta), 0.0f) * (radial * shape.radius);
                // Tilt grows with distance from the axis: the centre goes straight ahead, the rim
                // leans by almost the full angle. A draw of 0.25 with radius 1 and angle 25 gives
                // radial 0.5, so the particle starts 0.5 out and tilts 12.5 degrees.
                const float tilt = shape.angle * Mathf::Deg2Rad * radial;
                direction = Vector3(std::cos(theta) * std::sin(tilt),
                                    std::sin(theta) * std::sin(tilt), std::cos(tilt));
                break;
            }
            case ParticleSystemShapeType::Box:
                // Centred on the object: a scale of 2 spans -1 to 1. Direction stays forward.
                position = Vector3((Random01() - 0.5f) * shape.scale.x,
                                   (Random01() - 0.5f) * shape.scale.y,
                                   (Random01() - 0.5f) * shape.scale.z);
                break;
            case ParticleSystemShapeType::Circle: {
                const float radial = std::sqrt(Random01());
                direction = Vector3(std::cos(theta), std::sin(theta), 0.0f);
                position = direction * (radial * shape.radius);
                break;
            }
            case ParticleSystemShapeType::Edge:
                position = Vector3((Random01() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
                direction = Vector3::up();
                break;
        }
    }
    Particle particle;
    particle.velocity = direction * startSpeed;
    particle.position = position;
    // World particles are converted once, at birth, so moving the emitter later leaves them
    // behind. Local ones stay in object space and are converted when drawn.
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = gameObjectPtr()->transformPtr();
        particle.position = t->TransformPoint(position);
        particle.velocity = t->TransformDirection(direction) * startSpeed;
    }
    particle.SetStartSize(startSize);
    particle.rotation3D = Vector3(0.0f, 0.0f, startRotation);
    particle.startLifetime = startLifetime;
    particle.remainingLifetime = startLifetime;
    particle.startColor = static_cast<Color32>(startColor);
    particle.randomSeed = rngState_;
    return particle;
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // Stops at the cap and drops the rest of the request; a count of zero or less makes nothing.
    // The playing state is not checked, so a stopped system can emit too.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle particle = MakeParticle();
        if (params.position) {
            particle.position = params.applyShapeToPosition ? particle.position + *params.position
                                                            : *params.position;
        }
        // Taken as given in the simulation space, without startSpeed or the object's transform.
        if (params.velocity) {
            particle.velocity = *params.velocity;
        }
        if (params.startSize) {
            particle.SetStartSize(*params.startSize);
        }
        // Applied after startSize, so the per-axis size wins when both are given.
        if (params.startSize3D) {
            particle.startSize3D = *params.startSize3D;
        }
        // Both fields change together so the particle starts with its whole life ahead.
        if (params.startLifetime) {
            particle.startLifetime = *params.startLifetime;
            particle.remainingLifetime = *params.startLifetime;
        }
        if (params.startColor) {
            particle.startColor = *params.startColor;
        }
        if (params.rotation3D) {
            particle.rotation3D = *params.rotation3D;
        }
        if (params.angularVelocity3D) {
            particle.angularVelocity3D = *params.angularVelocity3D;
        }
        particles_.push_back(particle);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    std::size_t count =
        size < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(size));
    // A negative maxParticles is raised to 0 first; cast directly to size_t it would become a huge
    // limit.
    count = std::min(count, static_cast<std::size_t>(std::max(maxParticles, 0)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
    // Particles set with no life left are gone, as after a step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());
}

// Emission comes before movement, so new particles are moved and aged in the same step. Movement
// does not depend on playing_, so particles left after Stop or made by Emit keep going; only a
// pause or a step of zero or less halts them.
void ParticleSystem::Advance(float deltaSeconds) {
    if (paused_) {
        return;
    }
    const float dt = deltaSeconds * simulationSpeed;
    if (dt <= 0.0f) {
        return;
    }
    if (playing_ && emitting_) {
        // The delay runs in simulated time. The step that uses it up emits nothing; emission
        // begins with the next one.
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= dt;
        } else {
            time_ += dt;
            if (emission.enabled && emission.rateOverTime > 0.0f) {
                // Carries the fraction between steps so low rates still emit. At rate 10 and dt
                // 0.25, 2.5 are owed: 2 are made and 0.5 is kept, and the next step makes 3.
                // Particles refused by the cap are not owed again.
                emitDebt_ += emission.rateOverTime * dt;
                const int due = static_cast<int>(emitDebt_);
                emitDebt_ -= static_cast<float>(due);
                Emit(due);
            }
            if (time_ >= duration) {
                // The remainder keeps the overshoot: 5.2 with duration 5 goes on from 0.2. A
                // duration of 0 must not reach fmod, which would give NaN, so such a system stops
                // emitting even when looping.
                if (loop && duration > 0.0f) {
                    time_ = std::fmod(time_, duration);
                } else {
                    emitting_ = false;
                    time_ = duration;
                }
            }
        }
    }
    Vector3 gravity = kGravity * gravityModifier;
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // down in the world when the object is rotated.
    if (simulationSpace == ParticleSystemSimulationSpace::Local) {
        gravity = gameObjectPtr()->transformPtr()->InverseTransformDirection(gravity);
    }
    for (Particle& p : particles_) {
        // Velocity is updated first, so the position step already includes this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation3D += p.angularVelocity3D * dt;
        p.remainingLifetime -= dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());
    // Finishes what Stop or the end of duration began, so isPlaying stays true until the last
    // particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

// ---- drawing ------------------------------------------------------------------------

namespace {
// One material for all particle renderers, made on first use and never freed. A change made
// directly to it shows on every renderer still using it.
Ref<Material> DefaultParticleMaterial() {
    static Ref<Material>* material = [] {
        auto* slot = new Ref<Material>(New<Material>(Shader::Find("Particles/Default")));
        (*slot)->name = "Default-Particle";
        return slot;
    }();
    return *material;
}
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(DefaultParticleMaterial());
}

// batch_ is left out so the copy builds its own; with a shared one, each renderer would overwrite
// the other's geometry.
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : Renderer(other), renderMode(other.renderMode), mesh(other.mesh) {}

Bounds ParticleSystemRenderer::bounds() const {
    const Transform* t = gameObjectPtr()->transformPtr();
    auto system = gameObjectPtr()->GetComponent<ParticleSystem>();
    // Without particles the box has no size and sits at the object's position.
    if (!system || system->particles().empty()) {
        return Bounds(t->position(), Vector3::zero());
    }
    const bool local = system->simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& model = t->localToWorldMatrix();
    bool first = true;
    Bounds box;
    for (const Particle& p : system->particles()) {
        const Vector3 at = local ? model.MultiplyPoint3x4(p.position) : p.position;
        // The largest axis is used on all sides, since a billboard turns with the camera and its
        // axes do not match the world's.
        const float s = std::max({p.startSize3D.x, p.startSize3D.y, p.startSize3D.z});
        Bounds one(at, Vector3(s, s, s));
        // The first particle sets the box, so the default value of Bounds never becomes part of
        // it.
        if (first) {
            box = one;
            first = false;
        } else {
            box.Encapsulate(one);
        }
    }
    return box;
}

void ParticleSystemRenderer::CollectDraws(const Camera& camera,
                                          std::vector<detail::DrawItem>& out) {
    auto system = gameObjectPtr()->GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) {
        return;
    }
    const Transform* eye = camera.gameObjectPtr()->transformPtr();
    const Vector3 eyePosition = eye->position();
    const Vector3 forward = eye->forward();
    const Vector3 right = eye->right();
    const Vector3 up = eye->up();
    const bool local = system->simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& model = gameObjectPtr()->transformPtr()->localToWorldMatrix();

    // Far particles first so alpha blending layers them right.
    std::vector<std::pair<float, const Particle*>> order;
    order.reserve(system->particles().size());
    for (const Particle& p : system->particles()) {
        const Vector3 at = local ? model.MultiplyPoint3x4(p.position) : p.position;
        // Depth along the view direction, not straight distance. The pointers stay valid because
        // the particle list does not change during this call.
        order.emplace_back(Vector3::Dot(at - eyePosition, forward), &p);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    if (renderMode == ParticleSystemRenderMode::Billboard) {
        vertices.reserve(order.size() * 4);
        for (const auto& [distance, p] : order) {
            const Vector3 at = local ? model.MultiplyPoint3x4(p->position) : p->position;
            // Negated so positive degrees turn clockwise on screen: at 90, r points down and u
            // points right. The object's scale affects only where a local particle sits, not its
            // size.
            const float angle = -p->rotation3D.z * Mathf::Deg2Rad;
            const float c = std::cos(angle), s = std::sin(angle);
            const Vector3 r = (right * c + up * s) * (p->startSize3D.x * 0.5f);
            const Vector3 u = (up * c - right * s) * (p->startSize3D.y * 0.5f);
            const int base = static_cast<int>(vertices.size());
            // Corners run bottom left, top left, top right, bottom right, matching the uvs below.
            vertices.insert(vertices.end(), {at - r - u, at - r + u, at + r + u, at + r - u});
            uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            for (int k = 0; k < 4; ++k) {
                normals.push_back(-forward);
                colors.push_back(p->GetCurrentColor());
            }
            // Two triangles share the diagonal, both clockwise as the camera sees them. The second
            // quad has base 4 and gets 4, 5, 6 and 6, 7, 4.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    } else {
        const Ref<Mesh> shapeMesh = mesh ? mesh : PrimitiveMeshes::Get(PrimitiveType::Cube);
        const auto& sv = shapeMesh->vertices();
        const auto& sn = shapeMesh->normals();
        const auto& suv = shapeMesh->uv();
        const std::vector<int> st = shapeMesh->triangles();
        for (const auto& [distance, p] : order) {
            const Vector3 at = local ? model.MultiplyPoint3x4(p->position) : p->position;
            Quaternion rotation = Quaternion::Euler(p->rotation3D);
            // Local rotations are relative to the object, so the object's rotation is applied on
            // top.
            if (local) {
                rotation = gameObjectPtr()->transformPtr()->rotation() * rotation;
            }
            const Matrix4x4 m = Matrix4x4::TRS(at, rotation, p->startSize3D);
            const int base = static_cast<int>(vertices.size());
            for (std::size_t i = 0; i < sv.size(); ++i) {
                vertices.push_back(m.MultiplyPoint3x4(sv[i]));
                // Missing normals or uvs get a filler so that each array stays as long as the
                // vertex array.
                normals.push_back(i < sn.size() ? (rotation * sn[i]) : Vector3::up());
                uvs.push_back(i < suv.size() ? suv[i] : Vector2::zero());
                colors.push_back(p->GetCurrentColor());
            }
            for (int index : st) {
                // Indices are shifted past earlier copies: with a 4-vertex mesh, index 2 of the
                // second particle becomes 6.
                triangles.push_back(base + index);
            }
        }
    }
    // Made at the first draw that has particles, then reused and refilled on each call.
    if (!batch_) {
        batch_ = New<Mesh>();
        batch_->name = "Particles";
        batch_->MarkDynamic();
    }
    batch_->Clear();
    batch_->SetVertices(std::move(vertices));
    batch_->SetNormals(std::move(normals));
    batch_->SetUV(std::move(uvs));
    batch_->SetColors(std::move(colors));
    batch_->SetTriangles(std::move(triangles));
    // Vertices are already in world space, so the model matrix must be identity; the object's own
    // matrix would move them twice.
    AddMeshItems(camera, batch_.get(), Matrix4x4::identity(), out);
}

}  // namespace engine
