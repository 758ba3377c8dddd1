/*
 * Start builds two players from the same frames and sets them looping, and OnGUI only draws them.
 * The players exist only once Start has run, so it has to come before the first GUI pass.
 */
#include "app/foundation/AtlasPackDemo.h"

#include <string>

#include "game/foundation/AtlasFrameAuthoring.h"
#include "game/foundation/SheetRegistry.h"

namespace blockbox {

void AtlasPackDemo::Start() {
    playerOne = SheetAnimationPlayer::Create();
    playerTwo = SheetAnimationPlayer::Create();
    SheetPtr sheet = SheetRegistry::GetSheet(AtlasFrameAuthoring::demoSheetName);
    for (int n = 1; n <= 6; ++n) {
        // The names run from hand1 to hand6. Without a sheet, each player is still handed six
        // entries, all null.
        SheetFramePtr frame = sheet ? sheet->FrameByName(framePrefix + std::to_string(n)) : nullptr;
        playerOne->AddFrame(frame);
        playerTwo->AddFrame(frame);
    }
    playerOne->position = engine::Vector2(200, 200);
    playerOne->loop = true;
    playerOne->fps = 25;
    playerOne->Play();
    playerTwo->position = engine::Vector2(300, 200);
    playerTwo->loop = true;
    playerTwo->fps = 25;
    playerTwo->scale = 0.5f;
    playerTwo->Play();
}

void AtlasPackDemo::OnGUI() {
    playerOne->Draw();
    playerTwo->Draw();
}

}  // namespace blockbox
