#pragma once
// Composes a mail: writes it as a standard MIME message (.eml) under the data folder and
// hands it to the desktop's mail program (xdg-email, else xdg-open on the file), started
// with an argument vector. The message file stays even when no program can open it.
//
//     MailComposer mail;
//     mail.recipients = {"friend@example.com"};
//     mail.subject = "My tower";
//     mail.body = "Look what I built!";
//     mail.AddAttachment(pngPath, "image/png", "tower.png");
//     mail.Show([](MailResult result, const std::string& detail) { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class MailResult {
    Opened,  // the mail program was started with the message
    Saved,   // the message was written; the desktop is disabled (NO_DESKTOP)
    Failed,  // it could not be written, or no mail program could be started
};

struct MailAttachment {
    std::string path;      // empty: no attachment
    std::string mimeType;  // empty: application/octet-stream
    std::string fileName;  // empty: the path's last part
};

class MailComposer {
public:
    static constexpr uint64_t kMaxAttachmentBytes = 64ull * 1024 * 1024;

    // `detail` is the message file's path, or what went wrong (with the path when the
    // file was written). Runs on the main thread.
    using Callback = std::function<void(MailResult result, const std::string& detail)>;

    std::vector<std::string> recipients;
    std::vector<std::string> ccRecipients;
    std::string subject;
    std::string body;
    bool isHtml = false;
    MailAttachment attachment;  // one at most

    void AddAttachment(const std::string& path, const std::string& mimeType,
                       const std::string& fileName = "");

    // Writes the message and opens it; the result comes later through `callback`.
    void Show(Callback callback = {}) const;

    // The whole message with CRLF line ends. Throws std::invalid_argument for an address
    // that is not a plain "name@host".
    std::string BuildMessage(const std::vector<uint8_t>& attachmentBytes, int64_t unixTime,
                             const std::string& boundary) const;

    // Whether a program that can open mails (xdg-email or xdg-open) is installed.
    static bool CanSendMail();
    // "someone@example.com": no spaces, quotes, brackets, commas or leading '-'.
    static bool IsPlainAddress(const std::string& address);
};

}  // namespace engine
