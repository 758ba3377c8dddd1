#pragma once
// Where the event system reads pointers from each frame. The default reads Input's
// touches (a mouse press is one of them); tests and tools can feed their own.
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerSample {
    int pointerId = 0;
    // Pixels, origin bottom-left.
    Vector2 position;
    Vector2 delta;
    PointerPhase phase = PointerPhase::Began;
};

class PointerSource {
public:
    virtual ~PointerSource() = default;
    // This frame's pointers; each changes phase at most once per frame.
    virtual std::vector<PointerSample> Poll() = 0;
    // Where the mouse hovers without pressing, if there is a mouse.
    virtual std::optional<Vector2> hoverPosition() const { return std::nullopt; }
    // Wheel movement this frame (y > 0 scrolls up).
    virtual Vector2 scrollDelta() const { return Vector2::zero(); }
};

// Input's touches, mouse position and wheel.
class InputPointerSource : public PointerSource {
public:
    std::vector<PointerSample> Poll() override;
    std::optional<Vector2> hoverPosition() const override;
    Vector2 scrollDelta() const override;
};

// Pointers moved by calls; each call takes effect at the next Poll, one phase change per
// pointer per frame (a press and its release in one frame are spread over two).
class ManualPointerSource : public PointerSource {
public:
    void Press(int pointerId, const Vector2& position);
    void Move(int pointerId, const Vector2& position);
    void Release(int pointerId);
    void Cancel(int pointerId);
    void SetHover(std::optional<Vector2> position) { hover_ = position; }
    // Wheel movement reported by the next Poll only.
    void SetScroll(const Vector2& delta) { nextScroll_ = delta; }

    std::vector<PointerSample> Poll() override;
    std::optional<Vector2> hoverPosition() const override { return hover_; }
    Vector2 scrollDelta() const override { return scroll_; }

private:
    struct Pending {
        int pointerId;
        PointerPhase phase;
        Vector2 position;
    };
    struct Active {
        int pointerId;
        Vector2 position;
        Vector2 lastPosition;
        PointerPhase phase;
    };
    std::vector<Pending> pending_;
    std::vector<Active> active_;
    std::optional<Vector2> hover_;
    Vector2 nextScroll_;
    Vector2 scroll_;
};

}  // namespace engine
