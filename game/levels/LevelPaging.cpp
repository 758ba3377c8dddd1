/*
 * Works out pages of pageSize tiles over slot numbers counted from 1, keeping no state between
 * calls. A caller holds the PageSpan, asks CanTurn, then moves the span with Turned and the tiles
 * with Turn; both apply the same shift, which keeps them in step.
 */
#include "game/levels/LevelPaging.h"

#include "game/levels/BrowserNames.h"

namespace blockbox {

int LevelPaging::PageCount(int totalSlots) {
    // Adding pageSize - 1 before dividing rounds up: 13 slots give 18 / 6 = 3 pages.
    return totalSlots <= 0 ? 0 : (totalSlots + pageSize - 1) / pageSize;
}

PageSpan LevelPaging::Normalise(int start) {
    int q = start / pageSize;
    return PageSpan{pageSize * q + 1, pageSize * q + pageSize};
}

int LevelPaging::TileSlot(int index, int start, bool portrait) {
    if (portrait && index >= pageSize) {
        return 0;
    }
    return start + index;
}

bool LevelPaging::CanTurn(const PageSpan& page, int totalSlots, int direction) {
    if (direction > 0) {
        return page.end < totalSlots;
    }
    if (direction < 0) {
        return page.start > 1;
    }
    return true;
}

std::vector<PagedTile> LevelPaging::Turn(const std::vector<int>& tileSlots, int totalSlots,
                                         int direction) {
    std::vector<PagedTile> turned;
    turned.reserve(tileSlots.size());
    for (int slot : tileSlots) {
        int shift = direction > 0 ? pageSize : (direction < 0 ? -pageSize : 0);
        int next = slot + shift;
        // From tiles 1 to 6 with 8 slots in all, a forward turn gives 7 to 12, of which 7 and 8
        // are active.
        turned.push_back(PagedTile{next, next >= 1 && next <= totalSlots});
    }
    return turned;
}

PageSpan LevelPaging::Turned(const PageSpan& page, int direction) {
    int shift = direction > 0 ? pageSize : (direction < 0 ? -pageSize : 0);
    return PageSpan{page.start + shift, page.end + shift};
}

std::string LevelPaging::Label(const PageSpan& page, int totalSlots) {
    return std::to_string(page.end / pageSize) + BrowserNames::pageSeparator +
           std::to_string(PageCount(totalSlots));
}

}  // namespace blockbox
