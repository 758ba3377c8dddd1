/*
 * Collects the parts of a form in call order and checks them as they are added. A rejected
 * argument throws std::invalid_argument before anything is stored, so the list stays unchanged.
 */
#include "engine/net/MultipartForm.h"

#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

void RequireName(const std::string& name) {
    if (name.empty()) {
        throw std::invalid_argument("A form part needs a field name");
    }
}

}  // namespace

void MultipartForm::AddField(const std::string& name, const std::string& value,
                             const std::string& contentType) {
    RequireName(name);
    parts_.push_back(FormPart{name, value, "", contentType, ""});
}

void MultipartForm::AddFile(const std::string& name, const std::vector<uint8_t>& contents,
                            const std::string& fileName, const std::string& contentType) {
    // The bytes become a std::string, which can hold zeros, and the string overload does the
    // checking.
    AddFile(name, std::string(contents.begin(), contents.end()), fileName, contentType);
}

void MultipartForm::AddFile(const std::string& name, const std::string& contents,
                            const std::string& fileName, const std::string& contentType) {
    RequireName(name);
    // A file part always carries a file name, or servers read it as a plain field.
    parts_.push_back(
        FormPart{name, contents, fileName.empty() ? "file.dat" : fileName, contentType, ""});
}

// Only the path is stored here; the file is not opened, so a missing file does not show up at this
// point.
void MultipartForm::AddFileFromPath(const std::string& name, const std::string& path,
                                    const std::string& fileName, const std::string& contentType) {
    RequireName(name);
    if (path.empty()) {
        throw std::invalid_argument("AddFileFromPath needs a path for field " + name);
    }
    // For "/tmp/a.png" with no given name, the shown name is "a.png".
    std::string shownName =
        fileName.empty() ? std::filesystem::path(path).filename().string() : fileName;
    parts_.push_back(FormPart{name, "", shownName, contentType, path});
}

}  // namespace engine
