#pragma once
// One part of a multipart form: a text field, bytes sent as a file, or a file on disk.
#include <string>

namespace engine {

struct FormPart {
    std::string name;
    std::string data;         // the field's value or the file's bytes
    std::string fileName;     // empty for a text field
    std::string contentType;  // empty: text/plain for fields, application/octet-stream for files
    std::string filePath;     // when set, the part's bytes stream from this file
    bool isFile() const { return !fileName.empty() || !filePath.empty(); }
};

}  // namespace engine
