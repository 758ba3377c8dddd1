/*
 * Keeps fields in one MultipartForm and can also render them as a URL-encoded body. Adding binary
 * data sets a flag, and WebRequest::Post reads it to choose between the two encodings.
 */
#include "engine/net/WWWForm.h"

namespace engine {

void WWWForm::AddField(const std::string& name, const std::string& value) {
    form_.AddField(name, value, "text/plain; charset=utf-8");
}

void WWWForm::AddField(const std::string& name, int value) {
    AddField(name, std::to_string(value));
}

void WWWForm::AddBinaryData(const std::string& fieldName, const std::vector<uint8_t>& contents,
                            const std::string& fileName, const std::string& mimeType) {
    // Both fallbacks keep the part a file part with a name and a type.
    form_.AddFile(fieldName, contents, fileName.empty() ? "file.dat" : fileName,
                  mimeType.empty() ? "application/octet-stream" : mimeType);
    hasBinaryData_ = true;
}

std::string WWWForm::UrlEncoded() const {
    std::string body;
    for (const FormPart& part : form_.parts()) {
        if (!body.empty()) {
            body += '&';
        }
        body += UrlEscape(part.name) + "=" + UrlEscape(part.data);
    }
    return body;
}

std::string UrlEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works on bytes, not characters, so UTF-8 text gets one escape per byte: 0xC3 gives hex[12]
    // and hex[3], that is "%C3". The unsigned type keeps c >> 4 within 0..15.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
