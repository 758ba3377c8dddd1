#pragma once
// The board's literal names: tags, object names, the piece kinds' names and the names of
// their parts. A piece's kind is known from its object name alone, so these texts are what
// every board, capture and rebuild operation compares.
//
// Kind names follow two rules that other operations rely on: pieces counted in
// PieceCounts::countB begin with pieceCountLetter, and the kinds nothing can be attached
// to (the figures and the small extras) begin with FoundationNames::rowLetter0.

namespace blockbox {

class BoardNames {
public:
    BoardNames() = delete;

    // ---- tags and objects ----
    // The tag of every placed piece; also the name of kind 0.
    static constexpr const char* pieceTag = "Block";
    // The tag and the name of a free piece (kind 100).
    static constexpr const char* freePieceTag = "FreePiece";
    static constexpr const char* freePieceName = "FreeBlock";
    // The object that carries KindCounts.
    static constexpr const char* kindCountsObjectName = "KindCounts";
    // First letter of the names of the kinds that PieceCounts::countB counts.
    static constexpr const char* pieceCountLetter = "S";

    // ---- kind names ----
    static constexpr const char* kind0Name = pieceTag;
    static constexpr const char* kind1Name = "BlockFlat";
    static constexpr const char* kind2Name = "BlockTrio";
    static constexpr const char* kind3Name = "BlockPlain";
    static constexpr const char* kind6Name = "ShapeTall";
    static constexpr const char* kind7Name = "ShapeWide";
    static constexpr const char* kind8Name = "ShapeLow";
    static constexpr const char* kind9Name = "ShapeGround";
    static constexpr const char* kind10Name = "BlockBands";
    static constexpr const char* kind11Name = "BlockHalfFace";
    static constexpr const char* kind12Name = "BlockHalf";
    static constexpr const char* kind13Name = "BlockCapped";
    static constexpr const char* kind14Name = "BlockSlim";
    static constexpr const char* kind15Name = "BlockPlate";
    static constexpr const char* kind16Name = "ShapeTrio";
    static constexpr const char* kind17Name = "ShapeHalfTrio";
    static constexpr const char* kind18Name = "ShapeTwoThirds";
    static constexpr const char* kind19Name = "AccessoryLamp";
    static constexpr const char* kind20Name = "ActorWalker";
    static constexpr const char* kind21Name = "AccessorySign";
    static constexpr const char* kind22Name = "ActorCollector";
    static constexpr const char* kind23Name = "ShapeGiantSmall";
    static constexpr const char* kind24Name = "ShapeGiantMedium";
    static constexpr const char* kind25Name = "ShapeGiantLarge";
    static constexpr const char* kind26Name = "ShapeFlatFace";
    static constexpr const char* kind27Name = "BlockBase";
    static constexpr const char* kind28Name = "BlockRound";
    static constexpr const char* kind30Name = "AccessoryFlag";
    static constexpr const char* kind31Name = "ActorWalkerTwo";
    static constexpr const char* kind32Name = "ActorWalkerThree";
    static constexpr const char* kind33Name = "ActorCollectorTwo";
    static constexpr const char* kind34Name = "ActorWalkerFour";

    // ---- part names ----
    // The child that holds a kind's colour parts (kinds whose colour is on a child or a
    // grandchild).
    static constexpr const char* colourChildName = "Body";
    // The colour parts inside colourChildName, in the order their meshes are painted.
    static constexpr const char* colourPartName1 = "Part1";
    static constexpr const char* colourPartName2 = "Part2";
    static constexpr const char* colourPartName3 = "Part3";
    // The children that carry the walking figures.
    static constexpr const char* placedFigureChildName = "Walker";
    static constexpr const char* collectingFigureChildName = "Collector";
};

}  // namespace blockbox
