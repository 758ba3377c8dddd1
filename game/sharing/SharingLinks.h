#pragma once
// Hands the board what it reads of the sharing screens: whether the build replay runs and
// whether the grown-up gate shows an arrow. A scene without a replay object or gate
// object reads as "not running" and "not shown".
namespace blockbox {

class SharingLinks {
public:
    SharingLinks() = delete;

    static void LinkBoard();
};

}  // namespace blockbox
