/*
 * Holds the constant table of piece kinds and answers lookups in it by id, by name or by game
 * object. An object is resolved by its tag first and then by its name; the id and name queries are
 * linear searches, and the remaining lookups build on them. The pointers handed out lead into the
 * table itself, so they stay valid for the whole run and callers must not free them. A failed
 * lookup gives null or an empty optional and never throws.
 */
#include "game/board/PieceKinds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/board/BoardNames.h"

namespace blockbox {
namespace {

using N = BoardNames;
constexpr ColourPart kNone = ColourPart::None;
constexpr ColourPart kOwn = ColourPart::Own;
constexpr ColourPart kChild = ColourPart::Child;
constexpr ColourPart kGrandchild = ColourPart::Grandchild;
constexpr PieceFigure kNoFigure = PieceFigure::None;
constexpr PieceFigure kPlaced = PieceFigure::Placed;
constexpr PieceFigure kCollecting = PieceFigure::Collecting;

// Used parts come first and the rest stay null, because colourPartCount counts the non-null
// entries and the first entry is the part whose texel is recorded.
constexpr std::array<const char*, 3> kNoParts{};
constexpr std::array<const char*, 3> kOnePart{N::colourPartName1, nullptr, nullptr};
constexpr std::array<const char*, 3> kTwoParts{N::colourPartName1, N::colourPartName2, nullptr};
constexpr std::array<const char*, 3> kThreeParts{N::colourPartName1, N::colourPartName2,
                                                 N::colourPartName3};
// Kind 14's first colour part bears the kind's own name.
constexpr std::array<const char*, 3> kSlimParts{N::kind14Name, N::colourPartName2, nullptr};

// Child names shared by the rows below: kBody is the child that is or holds the coloured mesh, the
// other two carry the walking figures. A row's colour child must be set exactly when its colour
// column says kChild or kGrandchild.
constexpr const char* kBody = N::colourChildName;
constexpr const char* kWalker = N::placedFigureChildName;
constexpr const char* kCollector = N::collectingFigureChildName;

// clang-format off
constexpr std::array<PieceKind, 33> kKinds = {{
    // id  name          colour       face   figure       colour child  parts        figure child
    {0,   N::kind0Name,  kOwn,        true,  kNoFigure,   nullptr,      kNoParts,    nullptr},
    {1,   N::kind1Name,  kOwn,        false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {2,   N::kind2Name,  kGrandchild, false, kNoFigure,   kBody,        kThreeParts, nullptr},
    {3,   N::kind3Name,  kOwn,        false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {6,   N::kind6Name,  kGrandchild, false, kNoFigure,   kBody,        kTwoParts,   nullptr},
    {7,   N::kind7Name,  kChild,      false, kNoFigure,   kBody,        kNoParts,    nullptr},
    {8,   N::kind8Name,  kGrandchild, false, kNoFigure,   kBody,        kOnePart,    nullptr},
    {9,   N::kind9Name,  kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {10,  N::kind10Name, kGrandchild, false, kNoFigure,   kBody,        kThreeParts, nullptr},
    {11,  N::kind11Name, kOwn,        true,  kNoFigure,   nullptr,      kNoParts,    nullptr},
    {12,  N::kind12Name, kOwn,        false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {13,  N::kind13Name, kChild,      false, kNoFigure,   kBody,        kNoParts,    nullptr},
    {14,  N::kind14Name, kGrandchild, false, kNoFigure,   kBody,        kSlimParts,  nullptr},
    {15,  N::kind15Name, kOwn,        false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {16,  N::kind16Name, kGrandchild, false, kNoFigure,   kBody,        kThreeParts, nullptr},
    {17,  N::kind17Name, kGrandchild, false, kNoFigure,   kBody,        kThreeParts, nullptr},
    {18,  N::kind18Name, kGrandchild, false, kNoFigure,   kBody,        kTwoParts,   nullptr},
    {19,  N::kind19Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {20,  N::kind20Name, kNone,       false, kPlaced,     nullptr,      kNoParts,    kWalker},
    {21,  N::kind21Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {22,  N::kind22Name, kNone,       false, kCollecting, nullptr,      kNoParts,    kCollector},
    {23,  N::kind23Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {24,  N::kind24Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {25,  N::kind25Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {26,  N::kind26Name, kNone,       true,  kNoFigure,   nullptr,      kNoParts,    nullptr},
    {27,  N::kind27Name, kOwn,        false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {28,  N::kind28Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {30,  N::kind30Name, kNone,       false, kNoFigure,   nullptr,      kNoParts,    nullptr},
    {31,  N::kind31Name, kNone,       false, kPlaced,     nullptr,      kNoParts,    kWalker},
    {32,  N::kind32Name, kNone,       false, kPlaced,     nullptr,      kNoParts,    kWalker},
    {33,  N::kind33Name, kNone,       false, kCollecting, nullptr,      kNoParts,    kCollector},
    {34,  N::kind34Name, kNone,       false, kPlaced,     nullptr,      kNoParts,    kWalker},
    {100, N::freePieceName, kNone,    false, kNoFigure,   nullptr,      kNoParts,    nullptr},
}};
// clang-format on

}  // namespace

// Only Grandchild kinds look at colourParts: kind 14 lists two names and gives 2, kind 2 gives 3.
// Kind 7 is a Child kind and gives 1 although its part list is empty, so the list alone does not
// tell how many meshes are coloured.
int PieceKind::colourPartCount() const {
    switch (colourPart) {
        case ColourPart::None:
            return 0;
        case ColourPart::Own:
        case ColourPart::Child:
            return 1;
        case ColourPart::Grandchild:
            return static_cast<int>(
                std::count_if(colourParts.begin(), colourParts.end(), [](auto p) { return p; }));
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can still
    // warn when a new ColourPart is not handled.
    return 0;
}

std::span<const PieceKind> PieceKinds::All() {
    // A view of the static table, not a copy.
    return kKinds;
}

const PieceKind* PieceKinds::Find(int id) {
    // The id cannot serve as an index, since the ids have gaps: kind 6 sits at position 4 and the
    // free piece, 100, at position 32.
    for (const PieceKind& kind : kKinds) {
        if (kind.id == id) {
            return &kind;
        }
    }
    return nullptr;
}

const PieceKind* PieceKinds::FindByName(std::string_view name) {
    for (const PieceKind& kind : kKinds) {
        // Comparing through string_view compares the characters, not the pointers. The free piece
        // is passed over here because its name counts only together with its tag, which KindInfoOf
        // checks.
        if (kind.id != kFreePieceKind && name == kind.name) {
            return &kind;
        }
    }
    return nullptr;
}

const char* PieceKinds::NameOf(int id) {
    // Kind 0 is a real kind, so the test is on the pointer and not on the id.
    const PieceKind* kind = Find(id);
    return kind ? kind->name : nullptr;
}

const PieceKind* PieceKinds::KindInfoOf(const engine::GameObject& object) {
    // The tag decides before the name does. An object with the free-piece tag that bears a board
    // kind's name gets null, not that kind, and an untagged object with the free-piece name gets
    // null from FindByName.
    if (object.tag == BoardNames::freePieceTag) {
        return object.name == BoardNames::freePieceName ? Find(kFreePieceKind) : nullptr;
    }
    return FindByName(object.name);
}

std::optional<int> PieceKinds::KindOf(const engine::GameObject& object) {
    const PieceKind* kind = KindInfoOf(object);
    // An empty optional marks "no kind" because 0 is a valid id; callers must test has_value and
    // not the number.
    return kind ? std::optional<int>(kind->id) : std::nullopt;
}

}  // namespace blockbox
