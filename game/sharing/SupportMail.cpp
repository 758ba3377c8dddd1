/*
 * Builds a mail for one of two modes and shows it through the engine's composer. ShareByMail
 * stores the attachment and then takes the same path as a direct ComposeByMode call, which picks
 * the builder and starts the composer. The composer answers through a callback, which records the
 * outcome in lastResult and lastDetail, so those fields describe the previous mail until it has
 * run.
 */
#include "game/sharing/SupportMail.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using N = SharingNames;

void SupportMail::Awake() {
    instance = GetComponent<SupportMail>();
}

void SupportMail::OnDestroy() {
    // Only the current holder clears the pointer; a component that was replaced by a later Awake
    // must not wipe out its successor.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void SupportMail::ShareByMail(const std::string& path) {
    // The path has to be stored first because ComposeByMode reads it from the field. It stays
    // there, so a later call with the share mode attaches the same file again.
    attachmentPath = path;
    ComposeByMode(N::shareMode);
}

void SupportMail::ComposeByMode(const std::string& mode) {
    engine::MailComposer message;
    if (mode == N::supportMode) {
        message = BuildSupportMessage();
    } else if (mode == N::shareMode) {
        message = BuildShareMessage(attachmentPath);
    } else {
        return;
    }
    engine::Ref<SupportMail> self = GetComponent<SupportMail>();
    message.Show([self](engine::MailResult result, const std::string& detail) {
        if (result == engine::MailResult::Failed) {
            engine::Debug::LogWarning("SupportMail: " + detail);
        }
        // The result may come after this component has gone, so the reference is tested before its
        // fields are written. A failure is logged either way.
        if (self) {
            self->lastResult = result;
            self->lastDetail = detail;
        }
    });
}

engine::MailComposer SupportMail::BuildSupportMessage() {
    engine::MailComposer message;
    message.recipients = {N::supportAddress};
    message.subject = N::supportSubject;
    message.body = std::string(N::supportBody1) + engine::Application::product().name +
                   N::supportBody2 + engine::SystemInfo::deviceModel() + N::supportBody3 +
                   engine::SystemInfo::operatingSystem() + N::supportBody4;
    message.isHtml = false;
    return message;
}

// No recipient is set, which leaves the choice to the sender. An empty path gives a mail without
// an attachment.
engine::MailComposer SupportMail::BuildShareMessage(const std::string& path) {
    engine::MailComposer message;
    message.subject = N::shareSubject;
    message.body = N::shareBody;
    message.isHtml = false;
    if (!path.empty()) {
        std::string extension = std::filesystem::path(path).extension().string();
        // The comparison is exact, with the leading dot and in lower case, so only these three
        // spellings get a media type.
        const char* type = extension == ".png"   ? "image/png"
                           : extension == ".jpg" ? "image/jpeg"
                           : extension == ".mp4" ? "video/mp4"
                                                 : "";
        message.AddAttachment(path, type);
    }
    return message;
}

}  // namespace blockbox
