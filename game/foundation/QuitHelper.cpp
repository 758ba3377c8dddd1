/*
 * Backs a quit button: one method frees assets and ends the application, the others write a log
 * line and offer a one-second wait.
 */
#include "game/foundation/QuitHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace blockbox {

void QuitHelper::Quit() {
    engine::Resources::UnloadUnusedAssets();
    engine::Application::Quit();
}

void QuitHelper::LogMessage() {
    engine::Debug::Log("QuitHelper: quit button pressed");
}

engine::Coroutine QuitHelper::WaitOneSecond() {
    co_yield engine::WaitForSeconds(1.0f);
}

}  // namespace blockbox
