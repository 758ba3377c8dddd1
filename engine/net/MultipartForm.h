#pragma once
// A multipart/form-data body: text fields and file parts, sent in the order added.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/FormPart.h"

namespace engine {

class MultipartForm {
public:
    void AddField(const std::string& name, const std::string& value,
                  const std::string& contentType = "");
    void AddFile(const std::string& name, const std::vector<uint8_t>& contents,
                 const std::string& fileName, const std::string& contentType = "");
    void AddFile(const std::string& name, const std::string& contents, const std::string& fileName,
                 const std::string& contentType = "");
    // Streams the file from disk while uploading; `fileName` defaults to the path's last part.
    void AddFileFromPath(const std::string& name, const std::string& path,
                         const std::string& fileName = "", const std::string& contentType = "");

    const std::vector<FormPart>& parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }

private:
    std::vector<FormPart> parts_;
};

}  // namespace engine
