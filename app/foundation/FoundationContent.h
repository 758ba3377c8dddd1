#pragma once
// The foundation's part of the program: the persistent objects (persistent controller,
// usage statistics, screenshot manager, feedback pop-up) from the first scene on, the
// run's one download of the remote configuration, and the scene that shows the guide and
// the pop-up.

namespace blockbox {

void RegisterFoundationContent();

// What runs after every scene load: makes whichever persistent object is missing (the
// first load makes them all) and starts the remote configuration download on the
// persistent controller the first time it meets it (see ShouldFetchRemoteSettings).
void EnsurePersistentObjects();

// The download asks PersistentController::ConfigAddress(). Windowed runs always fetch;
// headless runs (automation, tests) only when the settings name an address of their own,
// so they reach no server that a test did not set up.
bool ShouldFetchRemoteSettings();

}  // namespace blockbox
