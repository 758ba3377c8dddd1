#pragma once
// The stored record of one model part: the frame's bytes as the frame serialiser writes
// them (six bytes a voxel, GZip), kept as the JSON text {"data":[0..255,...]}.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace blockbox {

// A record text that is not the record's JSON.
class ModelRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelSaveData {
    std::vector<std::uint8_t> data;

    std::string ToJson() const;
    // Throws ModelRecordError for anything but one object whose single member is an array
    // of integers 0 to 255.
    static ModelSaveData FromJson(const std::string& text);
};

// The record of a typed save: the same shape under its own keys.
struct TypedModelSaveData : ModelSaveData {};

}  // namespace blockbox
