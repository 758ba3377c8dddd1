#pragma once
// Hands the board and the level store what they read of the sharing screens: whether the
// build replay runs (and, for the autosave, showing every piece it hid) and whether the
// grown-up gate shows an arrow. A scene without a replay object or gate object reads as
// "not running" and "not shown".
namespace blockbox {

class SharingLinks {
public:
    SharingLinks() = delete;

    static void LinkBoard();
};

}  // namespace blockbox
