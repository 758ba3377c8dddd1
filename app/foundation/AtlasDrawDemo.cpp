/*
 * Start looks up one frame and cuts one texture, and OnGUI draws both at fixed pixel positions,
 * along with two more frames it asks the sheet for on every pass.
 */
#include "app/foundation/AtlasDrawDemo.h"

#include "engine/ui/GUI.h"
#include "game/foundation/AtlasFrameAuthoring.h"
#include "game/foundation/SheetRegistry.h"

namespace blockbox {

void AtlasDrawDemo::Start() {
    SheetPtr sheet = SheetRegistry::GetSheet(AtlasFrameAuthoring::demoSheetName);
    SheetPtr second = SheetRegistry::GetSheet(secondSheetName);
    frame = sheet ? sheet->FrameByName("hand4") : nullptr;
    texture = second ? second->CopyFrameTexture(frameName) : nullptr;
}

void AtlasDrawDemo::OnGUI() {
    SheetPtr sheet = SheetRegistry::GetSheet(AtlasFrameAuthoring::demoSheetName);
    // A sheet or frame that was missing in Start leaves nothing to draw, and this also skips the
    // cut-out texture, even if that one was made.
    if (!frame || !sheet) {
        return;
    }
    const float width = frame->size().x;
    const float height = frame->size().y;
    frame->Draw(engine::Rect(0, 0, width / 2, height / 2));
    frame->Draw(engine::Rect(0, 75, width, height));
    if (texture) {
        // The full-size frame starts at 75, so one up to 150 pixels high ends above this cut-out.
        engine::GUI::DrawTexture(engine::Rect(0, 225, static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height())),
                                 texture);
    }
    if (SheetFramePtr boxed = sheet->FindFrame(boxedFrame)) {
        boxed->Draw(engine::Rect(200, 0, 122, 42));
    }
    sheet->DrawFrame(plainFrame, engine::Rect(200, 100, 122, 42));
}

}  // namespace blockbox
