#pragma once
// A level tile of the browser: a tap (a press and release without the tile moving sideways,
// so dragging the page opens nothing) opens the tile's slot in the editor. The stamp tile
// with no scratch save shows its empty-stamp panel instead. A gallery tile (on the gallery's
// tile page) first imports its downloaded level into the gallery slot.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class LevelBrowser;

class LevelTile : public engine::Behaviour {
public:
    // A release this close to the press position is a tap.
    static constexpr float tapTolerance = 0.01f;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    // The downloaded level text of the gallery tile at a sibling index, from the back-key
    // controller's list; nothing past the list.
    static std::optional<std::string> GalleryText(int index);
    // Stops the gallery's picture downloads before a gallery level opens.
    static inline std::function<void()> stopGalleryImages;

    bool pressed = false;
    float pressX = 0.0f;
    engine::Ref<engine::GameObject> browserObject;
    // Enabled together with the empty-stamp panel (a collider over the browser).
    engine::Ref<engine::GameObject> browserPanel;

private:
    void OpenTile();
    LevelBrowser* Browser() const;
};

}  // namespace blockbox
