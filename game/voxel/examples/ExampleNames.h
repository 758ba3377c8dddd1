#pragma once
// The example scenes' literal texts: object names and prefixes, child paths, tags, axes,
// buttons and method names.
namespace blockbox {

struct ExampleNames {
    ExampleNames() = delete;

    // Input.
    static constexpr const char* horizontalAxis = "Horizontal";
    static constexpr const char* verticalAxis = "Vertical";
    static constexpr const char* fireButton = "Fire1";
    static constexpr const char* zoomAxis = "Mouse ScrollWheel";

    // Delayed reveals: the child path and what is switched on.
    static constexpr const char* revealMethod = "Reveal";
    static constexpr const char* revealPathA = "Hat";
    static constexpr const char* revealPathB = "Pole/Flag";

    // The carving prop.
    static constexpr const char* propTargetA = "Rock";
    static constexpr const char* propTargetB = "Wall";
    static constexpr const char* propHitSound = "thud";

    // Tags.
    static constexpr const char* waypointTag = "Waypoint";

    // The vehicle's children.
    static constexpr const char* carExploder = "Exploder";
    static constexpr const char* carBody = "Body";
    static constexpr const char* carCamera = "ChaseCamera";
    static constexpr const char* frontWheelLeft = "WheelFrontLeft";
    static constexpr const char* frontWheelRight = "WheelFrontRight";

    // Invaders.
    static constexpr const char* invaderName = "Invader";
    static constexpr const char* shieldName = "Shield";
    static constexpr const char* playerShipName = "PlayerShip";
    static constexpr const char* restartMethod = "Restart";

    // Shooter.
    static constexpr const char* exhaustPath = "Exhaust";
    static constexpr const char* explosionParticlesName = "ExplosionSmoke";
    static constexpr const char* trailParticlesName = "TrailSmoke";
    static constexpr const char* targetPrefix = "Target";
    static constexpr const char* hazardPrefix = "Rock";
    static constexpr const char* respawnMethod = "Respawn";
    // Terrain volumes are named "Terrain c r".
    static constexpr const char* terrainPrefix = "Terrain ";
    static constexpr const char* terrainSeparator = " ";
};

}  // namespace blockbox
