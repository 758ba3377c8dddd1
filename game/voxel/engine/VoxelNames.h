#pragma once
// The voxel engine's literal texts: object names, tags and property names.
#include <string>

namespace blockbox {

struct VoxelNames {
    VoxelNames() = delete;

    // Under a frame object: the holder of its chunk objects, named "Chunk (i, j, k)".
    static constexpr const char* chunkHolder = "Chunks";
    static constexpr const char* chunkPrefix = "Chunk (";
    static constexpr const char* chunkSeparator = ", ";
    static constexpr const char* chunkClose = ")";
    // Under a volume: its hitbox child and its frames ("Frame 1", "Frame 2", ...).
    static constexpr const char* hitbox = "Hitbox";
    static constexpr const char* newFrame = "Frame";
    static constexpr const char* framePrefix = "Frame ";
    // A part of a multi-part volume ends its name with "(i,j,k)".
    static constexpr const char* partOpen = "(";
    static constexpr const char* partSeparator = ",";
    static constexpr const char* partClose = ")";
    // The material colour that tints particles.
    static constexpr const char* tintProperty = "_Color";
    // Volumes that particles bounce off, that detectors test and exploders reach.
    static constexpr const char* volumeTag = "VoxelVolume";
    // Volumes that the static active-voxel look-up searches.
    static constexpr const char* lookupTag = "VoxelLookup";
    // Child objects that a frame animator without a volume steps through.
    static constexpr const char* frameWord = "frame";

    // "<open>i<separator>j<separator>k<close>", indices in decimal.
    static std::string IndexTriple(const char* open, const char* separator, const char* close,
                                   int i, int j, int k) {
        return open + std::to_string(i) + separator + std::to_string(j) + separator +
               std::to_string(k) + close;
    }
};

}  // namespace blockbox
