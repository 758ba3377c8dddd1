/*
 * Writes a mail as a MIME message file and asks the desktop's mail program to open it for the user
 * to send. Show checks the addresses on the calling thread, then a background job reads the
 * attachment, builds the message, saves it in the Mail folder and starts the opener. The file is
 * saved before the opener is tried, so the message is still on disk when no mail program starts.
 * Results go back to the caller through KitsSystem's main thread queue.
 */
#include "engine/kits/MailComposer.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/MimeEncoding.h"
#include "engine/kits/ProcessLauncher.h"
#include "engine/kits/SafeFileCopy.h"

namespace engine {
namespace {

std::string RandomHex(int digits) {
    // One generator per thread, seeded on that thread's first use, so no lock is needed.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) {
        // The low four bits give a number from 0 to 15, so each hex digit is equally likely.
        text += hex[engine() & 15];
    }
    return text;
}

// Joins addresses for a To or Cc header: "a@x" and "b@y" become "a@x, b@y", and no addresses give
// an empty string. Throws on an address that isn't plain, since a comma or line break in it would
// change the header's structure.
std::string AddressList(const std::vector<std::string>& addresses) {
    std::string list;
    for (const std::string& address : addresses) {
        if (!MailComposer::IsPlainAddress(address)) {
            throw std::invalid_argument("Not a plain mail address: '" + address + "'");
        }
        list += (list.empty() ? "" : ", ") + address;
    }
    return list;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // Type and size are checked before opening, so a directory or an oversized file is refused
    // without loading anything into memory.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "The attachment is not a readable file: " + path;
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > MailComposer::kMaxAttachmentBytes) {
        error = "The attachment is too large to mail: " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened, for example for lack of permission, has its fail bit set
    // and ends up here.
    if (!in.good() && !in.eof()) {
        error = "Cannot read the attachment " + path;
        return false;
    }
    return true;
}

// The name uses local time down to the second, so two mails written within the same second ask for
// the same name.
std::string MessageFileName(int64_t unixTime) {
    std::time_t seconds = static_cast<std::time_t>(unixTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::strftime(text, sizeof(text), "mail-%Y%m%d-%H%M%S.eml", &local);
    return text;
}

// Starts the mail program; fills `error` when none could be started.
MailResult OpenInMailProgram(const MailComposer& mail, const std::string& messagePath,
                             std::string& error) {
    // xdg-email composes a new mail but carries plain text only; an HTML body needs the
    // message file itself.
    if (!mail.isHtml && !ProcessLauncher::FindOnPath("xdg-email").empty()) {
        // Each argument is its own list entry, so spaces and quotes in the subject or body need no
        // escaping here.
        std::vector<std::string> argv = {"xdg-email", "--utf8"};
        for (const std::string& cc : mail.ccRecipients) {
            argv.insert(argv.end(), {"--cc", cc});
        }
        argv.insert(argv.end(), {"--subject", mail.subject, "--body", mail.body});
        if (!mail.attachment.path.empty()) {
            argv.insert(argv.end(), {"--attach", mail.attachment.path});
        }
        // Recipients follow as bare arguments. IsPlainAddress refuses a leading '-', so none of
        // them can be taken for an option.
        argv.insert(argv.end(), mail.recipients.begin(), mail.recipients.end());
        LaunchResult run = ProcessLauncher::Run(argv, 10.0);
        if (run.succeeded()) {
            return MailResult::Opened;
        }
        // Not final: xdg-open gets a try with the message file, and this text survives only if
        // xdg-open isn't installed.
        error = run.error;
    }
    if (!ProcessLauncher::FindOnPath("xdg-open").empty()) {
        LaunchResult run = ProcessLauncher::Run({"xdg-open", messagePath}, 10.0);
        if (run.succeeded()) {
            return MailResult::Opened;
        }
        error = run.error;
    } else if (error.empty()) {
        error = "No mail program opener (xdg-email or xdg-open) is installed";
    }
    return MailResult::Failed;
}

}  // namespace

void MailComposer::AddAttachment(const std::string& path, const std::string& mimeType,
                                 const std::string& fileName) {
    attachment = MailAttachment{path, mimeType, fileName};
}

// Accepts a deliberately narrow form: exactly one '@' with something on both sides. "a@b" passes,
// while "@b", "a@" and "a@b@c" don't.
bool MailComposer::IsPlainAddress(const std::string& address) {
    size_t at = address.find('@');
    if (address.empty() || address[0] == '-' || at == std::string::npos || at == 0 ||
        at + 1 == address.size() || address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    for (unsigned char c : address) {
        // Allows printable ASCII only, without spaces or the characters that have a meaning of
        // their own in address headers. Control characters fall out too, so an address can't break
        // a header line.
        if (c <= 0x20 || c >= 0x7f ||
            std::string("\"(),:;<>[\\]").find(static_cast<char>(c)) != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool MailComposer::CanSendMail() {
    return !ProcessLauncher::FindOnPath("xdg-email").empty() ||
           !ProcessLauncher::FindOnPath("xdg-open").empty();
}

// Builds the complete message text without touching the disk. The attachment's bytes come from the
// caller and are used only when attachment.path is set. The boundary must not occur within any
// part, or readers would split the message there. Throws std::invalid_argument if an address isn't
// plain.
std::string MailComposer::BuildMessage(const std::vector<uint8_t>& attachmentBytes,
                                       int64_t unixTime, const std::string& boundary) const {
    const std::string crlf = "\r\n";
    std::string to = AddressList(recipients);
    std::string cc = AddressList(ccRecipients);
    std::string m;
    m += "MIME-Version: 1.0" + crlf;
    m += "Date: " + MimeEncoding::Date(unixTime) + crlf;
    // The "invalid" top-level domain is reserved and never belongs to a real host; the time plus
    // 16 random hex digits makes the identifier unique in practice.
    m += "Message-ID: <" + std::to_string(unixTime) + "." + RandomHex(16) + "@" +
         Application::product().folderName + ".invalid>" + crlf;
    if (!to.empty()) {
        m += "To: " + to + crlf;
    }
    if (!cc.empty()) {
        m += "Cc: " + cc + crlf;
    }
    m += "Subject: " + MimeEncoding::HeaderText(subject, 9) + crlf;
    m += "X-Unsent: 1" + crlf;  // mail programs open it as a draft to send
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + crlf;
    // The empty line ends the headers. The sentence after it stands before the first boundary,
    // where MIME readers ignore it and only people viewing the raw text see it.
    m += crlf;
    m += "This is a message in MIME format." + crlf;

    m += "--" + boundary + crlf;
    m += std::string("Content-Type: ") + (isHtml ? "text/html" : "text/plain") + "; charset=utf-8" +
         crlf;
    m += "Content-Transfer-Encoding: quoted-printable" + crlf;
    m += crlf;
    m += MimeEncoding::QuotedPrintable(body) + crlf;

    if (!attachment.path.empty()) {
        // Without a given name the last part of the path is used, so "/tmp/run.mp4" is sent as
        // "run.mp4".
        std::string name = attachment.fileName.empty()
                               ? std::filesystem::path(attachment.path).filename().string()
                               : attachment.fileName;
        std::string type =
            attachment.mimeType.empty() ? "application/octet-stream" : attachment.mimeType;
        m += "--" + boundary + crlf;
        m += "Content-Type: " + type + "; " + MimeEncoding::FileNameParameter("name", name) + crlf;
        m += "Content-Transfer-Encoding: base64" + crlf;
        m += "Content-Disposition: attachment; " +
             MimeEncoding::FileNameParameter("filename", name) + crlf;
        m += crlf;
        // No line break is added here, unlike after the body, so Base64Lines has to end its output
        // with one for the closing boundary to start its own line.
        m += MimeEncoding::Base64Lines(attachmentBytes);
    }
    // The two extra dashes at the end mark the last boundary; without them the message counts as
    // cut short.
    m += "--" + boundary + "--" + crlf;
    return m;
}

void MailComposer::Show(Callback callback) const {
    KitsSystem::Install();
    // Every outcome takes this route, even an address refused at once, so the callback never runs
    // inside Show itself.
    auto report = [callback](MailResult result, std::string detail) {
        KitsSystem::PostToMainThread([callback, result, detail] {
            if (callback) {
                callback(result, detail);
            }
        });
    };
    // Checked before the job is queued, so AddressList, which applies the same test, doesn't throw
    // for this mail on the worker.
    for (const auto* list : {&recipients, &ccRecipients}) {
        for (const std::string& address : *list) {
            if (!IsPlainAddress(address)) {
                report(MailResult::Failed, "Not a plain mail address: '" + address + "'");
                return;
            }
        }
    }
    MailComposer mail = *this;  // the caller may change or drop the composer meanwhile
    std::string folder = Application::persistentDataPath() + "/Mail";
    bool desktop = !ProcessLauncher::desktopDisabled();
    KitsSystem::RunInBackground([mail, folder, desktop, report] {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!mail.attachment.path.empty() && !ReadFile(mail.attachment.path, bytes, error)) {
            Debug::LogWarning("Mail not written: " + error);
            report(MailResult::Failed, error);
            return;
        }
        int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
        // A boundary starting with "=_" can't appear in the encoded parts: in quoted-printable,
        // '=' is followed by hex digits or a line break, and base64 has no '_'.
        std::string message = mail.BuildMessage(
            bytes, now, "=_" + Application::product().folderName + "_" + RandomHex(24));
        CopyOutcome written = SafeFileCopy::WriteInto(
            std::span(reinterpret_cast<const uint8_t*>(message.data()), message.size()), folder,
            MessageFileName(now));
        if (!written.succeeded) {
            Debug::LogWarning("Mail not written: " + written.error);
            report(MailResult::Failed, written.error);
            return;
        }
        // With desktop programs disabled, saving the file is the whole job, and the result says
        // Saved rather than Opened.
        if (!desktop) {
            report(MailResult::Saved, written.path);
            return;
        }
        // The error text is still empty here, since the failures above returned, so
        // OpenInMailProgram can tell whether xdg-email has already failed.
        MailResult result = OpenInMailProgram(mail, written.path, error);
        if (result == MailResult::Failed) {
            Debug::LogWarning("Cannot open the mail program: " + error + "; the message is at " +
                              written.path);
            report(result, error + "; the message is at " + written.path);
            return;
        }
        report(result, written.path);
    });
}

}  // namespace engine
