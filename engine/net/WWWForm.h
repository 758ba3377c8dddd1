#pragma once
// A form posted as application/x-www-form-urlencoded, or as multipart/form-data once it
// carries binary data.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/MultipartForm.h"

namespace engine {

class WWWForm {
public:
    void AddField(const std::string& name, const std::string& value);
    void AddField(const std::string& name, int value);
    void AddBinaryData(const std::string& fieldName, const std::vector<uint8_t>& contents,
                       const std::string& fileName = "", const std::string& mimeType = "");

    bool hasBinaryData() const { return hasBinaryData_; }
    // "a=1&b=two%20words" for a form without binary data.
    std::string UrlEncoded() const;
    const MultipartForm& multipart() const { return form_; }

private:
    MultipartForm form_;
    bool hasBinaryData_ = false;
};

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string UrlEscape(const std::string& text);

}  // namespace engine
