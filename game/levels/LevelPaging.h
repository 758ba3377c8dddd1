#pragma once
// The browser's page arithmetic: which slots a page of six shows, how a page turn renames
// the tiles and which of them stay visible, the arrows and the page label. Pure, so the
// browser and its tests share one account of it.
#include <string>
#include <vector>

namespace blockbox {

struct PageSpan {
    int start = 1;
    int end = 6;
};

// One tile after a page turn: the slot it now shows and whether it is shown.
struct PagedTile {
    int slot = 0;
    bool active = false;
};

class LevelPaging {
public:
    static constexpr int pageSize = 6;

    // ceil(totalSlots / pageSize); 0 for no slots.
    static int PageCount(int totalSlots);
    // The page holding `start`, spanning a whole page.
    static PageSpan Normalise(int start);
    // The name (slot) of tile `index` on the page starting at `start`; 0 for the tiles past
    // the page that a portrait grid hides.
    static int TileSlot(int index, int start, bool portrait);
    // Whether a turn in `direction` can happen: never past the first or the last page.
    static bool CanTurn(const PageSpan& page, int totalSlots, int direction);
    // The tiles (by their current slots) after a turn; a tile past the last slot is hidden.
    static std::vector<PagedTile> Turn(const std::vector<int>& tileSlots, int totalSlots,
                                       int direction);
    static PageSpan Turned(const PageSpan& page, int direction);
    static bool ShowsPrevious(const PageSpan& page) { return page.start != 1; }
    static bool ShowsNext(const PageSpan& page, int totalSlots) { return page.end < totalSlots; }
    // "page / pages"
    static std::string Label(const PageSpan& page, int totalSlots);
    // Whether the tile named `slot` shows a level at all.
    static bool ShowsSlot(int slot, int totalSlots) { return slot != 0 && slot <= totalSlots; }
};

}  // namespace blockbox
