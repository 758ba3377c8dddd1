#pragma once
// Joins the level store to the screens beside it: the back key (its loading flag, and the
// autosave it runs when leaving the editor), the guided round, the scatter's clear, and
// the save button's page of the last save. Idempotent; the program calls it once.
namespace blockbox {

class NavigationLinks {
public:
    NavigationLinks() = delete;
    static void Link();
};

}  // namespace blockbox
