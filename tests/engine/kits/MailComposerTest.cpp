/*
 * Builds mails and sends them along the different ways of Show, judging each by what a receiver or
 * a desktop program would get. BuildMessage is tested directly with a fixed time and boundary, and
 * its text is taken apart again by a separate reader. Show runs through ShowNow, which waits for
 * the callback; depending on the desktop setting and PATH it saves a message file, starts
 * xdg-email or opens the file with xdg-open. The shared mail in the fixture is built to be
 * awkward, and tests change just the part they are about.
 */
#include "engine/kits/MailComposer.h"
#include "engine/kits/MimeEncoding.h"
#include "tests/engine/kits/KitsFixture.h"
#include "tests/engine/kits/MimeReader.h"

using namespace engine;
using kitstest::KitsTest;

namespace {

// The result stays empty until the callback has run, so a missing answer cannot pass for a real
// one.
struct ShowResult {
    std::optional<MailResult> result;
    std::string detail;
};

// The callback holds a reference to the local, so the wait has to come before the return.
ShowResult ShowNow(const MailComposer& mail) {
    ShowResult shown;
    mail.Show([&shown](MailResult result, const std::string& detail) {
        shown.result = result;
        shown.detail = detail;
    });
    EXPECT_TRUE(KitsSystem::WaitIdle(30.0));
    EXPECT_TRUE(shown.result.has_value());
    return shown;
}

// Reads the bytes unchanged, so the CRLF line ends are still there for the parser.
std::string ReadText(const std::string& path) {
    auto bytes = kitstest::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class MailComposerTest : public KitsTest {
protected:
    MailComposerTest() {
        picture = kitstest::Pattern(100000, 3);
        // The space in the name would split the path in two if it ever went through a shell
        // unquoted.
        picturePath = (data.path() / "tower shot.png").string();
        kitstest::WriteFile(picturePath, picture);
        mail.recipients = {"friend@example.com", "gran@example.org"};
        mail.ccRecipients = {"teacher@school.example"};
        // Too long for one encoded word and not plain ASCII, so the header has to be encoded and
        // folded over several lines.
        mail.subject = "Mein Turm – schön hoch! Look at the tower I built in Blockbox today";
        // Hard cases for quoted-printable: a line far over 76 characters, an equals sign, a space
        // before a line break, characters of two and four bytes, a lone dot and a line starting
        // with From.
        mail.body = "Hello!\n" + std::string(200, 'a') + "\n1 + 1 = 2, trailing space \n" +
                    "Grüße, 😀\n.\nFrom the builder";
        mail.AddAttachment(picturePath, "image/png", "tower.png");
    }

    std::filesystem::path mailFolder() const { return data.path() / "Mail"; }

    MailComposer mail;
    std::vector<uint8_t> picture;
    std::string picturePath;
};

// Every line ends in CRLF and stays short.
void ExpectWellFormedLines(const std::string& message) {
    size_t start = 0;
    while (start < message.size()) {
        size_t end = message.find("\r\n", start);
        // A failed ASSERT leaves just this helper, which also keeps the loop from going on with an
        // invalid position.
        ASSERT_NE(end, std::string::npos) << "the message must end with CRLF";
        std::string line = message.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare LF in: " << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "bare CR in: " << line;
        // 78 characters without the CRLF is the line length recommended for mail.
        EXPECT_LE(line.size(), 78u) << line;
        start = end + 2;
    }
}

}  // namespace

TEST_F(MailComposerTest, TheMessageParsesAsMimeWithBodyAndAttachmentIntact) {
    // The caller supplies the picture's bytes, the time and the boundary, so the output is the
    // same in each run. The time is in seconds since 1970 and has to appear in the Date header as
    // UTC.
    std::string message = mail.BuildMessage(picture, 1709629440, "=_Blockbox_test");
    ExpectWellFormedLines(message);

    kitstest::MimeEntity top = kitstest::ParseEntity(message);
    EXPECT_EQ(top.headers["mime-version"], "1.0");
    EXPECT_EQ(top.headers["date"], "Tue, 05 Mar 2024 09:04:00 +0000");
    EXPECT_EQ(top.headers["to"], "friend@example.com, gran@example.org");
    EXPECT_EQ(top.headers["cc"], "teacher@school.example");
    // A rfind that may match at position 0 alone is a test for a prefix. This prefix announces
    // UTF-8 text in Base64.
    EXPECT_EQ(top.headers["subject"].rfind("=?UTF-8?B?", 0), 0u) << top.headers["subject"];
    EXPECT_EQ(kitstest::DecodeHeaderText(top.headers["subject"]), mail.subject);
    EXPECT_EQ(top.headers["content-type"].rfind("multipart/mixed;", 0), 0u);
    std::string boundary = kitstest::Parameter(top.headers["content-type"], "boundary");
    EXPECT_EQ(boundary, "=_Blockbox_test");

    auto parts = kitstest::SplitMultipart(top.body, boundary);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].headers["content-type"], "text/plain; charset=utf-8");
    EXPECT_EQ(parts[0].headers["content-transfer-encoding"], "quoted-printable");
    std::string expectedBody = mail.body;
    // Mail uses CRLF, so the decoded body differs from the original in its line ends. The step of
    // 2 passes over both new characters: the LF at 6 becomes CRLF at 6 and 7, and a step of 1
    // would find that same LF again without end.
    for (size_t at = 0; (at = expectedBody.find('\n', at)) != std::string::npos; at += 2) {
        expectedBody.replace(at, 1, "\r\n");
    }
    EXPECT_EQ(kitstest::DecodeQuotedPrintable(parts[0].body), expectedBody);

    const auto& file = parts[1];
    EXPECT_EQ(file.headers.at("content-type"), "image/png; name=\"tower.png\"");
    EXPECT_EQ(file.headers.at("content-disposition"), "attachment; filename=\"tower.png\"");
    EXPECT_EQ(file.headers.at("content-transfer-encoding"), "base64");
    EXPECT_EQ(kitstest::DecodeBase64Lines(file.body), picture);
    // The first line break comes exactly after a full line, so the lines are neither longer nor
    // needlessly short.
    EXPECT_EQ(file.body.find("\r\n"), MimeEncoding::kLineLength);  // wrapped at 76
}

TEST_F(MailComposerTest, HtmlBodiesAndNonAsciiFileNamesAreLabelled) {
    mail.isHtml = true;
    mail.body = "<p>Look at <b>my</b> tower</p>";
    // A mail holds one attachment: this one replaces the fixture's, which is why there are still
    // two parts.
    mail.AddAttachment(picturePath, "", "Türme.png");
    std::string message = mail.BuildMessage(picture, 0, "b");
    auto parts = kitstest::SplitMultipart(kitstest::ParseEntity(message).body, "b");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].headers["content-type"], "text/html; charset=utf-8");
    EXPECT_EQ(kitstest::DecodeQuotedPrintable(parts[0].body), mail.body);
    std::string disposition = parts[1].headers["content-disposition"];
    // A name outside ASCII goes into the extended filename* form, with its UTF-8 bytes as percent
    // codes; ü is C3 BC.
    EXPECT_NE(disposition.find("filename*=UTF-8''T%C3%BCrme.png"), std::string::npos)
        << disposition;
    EXPECT_EQ(parts[1].headers["content-type"].rfind("application/octet-stream;", 0), 0u);
}

// The fixture disables the desktop, so no program is started and the message file is the result.
// The detail then holds its path.
TEST_F(MailComposerTest, ShowWritesTheMessageFileAndReportsSavedWithoutADesktop) {
    ShowResult shown = ShowNow(mail);
    ASSERT_EQ(shown.result, MailResult::Saved) << shown.detail;
    EXPECT_EQ(std::filesystem::path(shown.detail).parent_path(), mailFolder());
    EXPECT_EQ(std::filesystem::path(shown.detail).extension(), ".eml");
    std::string message = ReadText(shown.detail);
    kitstest::MimeEntity top = kitstest::ParseEntity(message);
    // Mail programs that know this header open the file as a draft to be sent, not as a received
    // mail.
    EXPECT_EQ(top.headers["x-unsent"], "1");
    auto parts = kitstest::SplitMultipart(
        top.body, kitstest::Parameter(top.headers["content-type"], "boundary"));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(kitstest::DecodeBase64Lines(parts[1].body), picture);
    EXPECT_EQ(kitstest::FileNames(mailFolder()).size(), 1u);  // no temporary left over
}

TEST_F(MailComposerTest, BadAddressesAndMissingAttachmentsFail) {
    // A line break would begin a header of its own, a leading dash could be read as an option by a
    // program, and names or several @ signs are not plain addresses. Show reports this through its
    // callback, while BuildMessage throws.
    for (const char* address : {"friend@example.com\r\nBcc: all@example.com", "no-at-sign",
                                "-oProxyCommand=x@y", "a@b@c", "Name <a@b.c>", "a b@c.d"}) {
        MailComposer bad = mail;
        bad.recipients = {address};
        ShowResult shown = ShowNow(bad);
        EXPECT_EQ(shown.result, MailResult::Failed) << address;
        EXPECT_NE(shown.detail.find("Not a plain mail address"), std::string::npos);
        EXPECT_THROW(bad.BuildMessage({}, 0, "b"), std::invalid_argument) << address;
    }
    MailComposer missing = mail;
    // Adding a path that does not exist is accepted; the file is looked at when the mail is shown.
    // In none of these cases may a message file be written.
    missing.AddAttachment((data.path() / "gone.png").string(), "image/png");
    ShowResult shown = ShowNow(missing);
    EXPECT_EQ(shown.result, MailResult::Failed);
    EXPECT_NE(shown.detail.find("not a readable file"), std::string::npos) << shown.detail;
    EXPECT_TRUE(kitstest::FileNames(mailFolder()).empty());
}

TEST_F(MailComposerTest, XdgEmailGetsEveryFieldAsItsOwnArgument) {
    // Lifts the fixture's ban for this test, so that Show looks for programs on PATH and finds the
    // fake.
    kitstest::ScopedEnv desktop("BLOCKBOX_NO_DESKTOP", std::nullopt);
    auto emailer = FakeProgram("xdg-email");
    // Quotes, a semicolon and a command substitution would all be acted on by a shell. The subject
    // arriving unchanged as one argument shows that none takes part.
    mail.subject = "\"; rm -rf ~; echo \"$(id)";
    ShowResult shown = ShowNow(mail);
    ASSERT_EQ(shown.result, MailResult::Opened) << shown.detail;
    auto args = ArgsOf(emailer);
    ASSERT_TRUE(args);
    // The recipients stand last and without an option, and the cc address and attachment follow
    // options of their own.
    EXPECT_EQ(*args,
              (std::vector<std::string>{"--utf8", "--cc", "teacher@school.example", "--subject",
                                        mail.subject, "--body", mail.body, "--attach", picturePath,
                                        "friend@example.com", "gran@example.org"}));
}

TEST_F(MailComposerTest, AnHtmlMailOpensTheMessageFileWithXdgOpen) {
    kitstest::ScopedEnv desktop("BLOCKBOX_NO_DESKTOP", std::nullopt);
    auto emailer = FakeProgram("xdg-email");
    auto opener = FakeProgram("xdg-open");
    mail.isHtml = true;
    ShowResult shown = ShowNow(mail);
    ASSERT_EQ(shown.result, MailResult::Opened) << shown.detail;
    // The body argument of xdg-email is plain text, so an HTML mail must not go that way. It is
    // written to a file instead, and xdg-open gets that path as its one argument.
    EXPECT_FALSE(ArgsOf(emailer));
    auto args = ArgsOf(opener);
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, std::vector<std::string>{shown.detail});
}

TEST_F(MailComposerTest, WithoutAMailProgramItFailsButKeepsTheMessage) {
    kitstest::ScopedEnv desktop("BLOCKBOX_NO_DESKTOP", std::nullopt);
    std::filesystem::create_directories(data.path() / "empty-bin");
    // Replaces PATH as a whole, so mail programs installed on the machine running the tests cannot
    // be found either.
    UsePath((data.path() / "empty-bin").string());
    EXPECT_FALSE(MailComposer::CanSendMail());
    ShowResult shown = ShowNow(mail);
    EXPECT_EQ(shown.result, MailResult::Failed);
    EXPECT_NE(shown.detail.find("No mail program"), std::string::npos) << shown.detail;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot open the mail program"));
    auto files = kitstest::FileNames(mailFolder());
    ASSERT_EQ(files.size(), 1u);
    // The failure text names the kept file, so the player can still find the message and send it
    // by hand.
    EXPECT_NE(shown.detail.find(files[0]), std::string::npos);
}

TEST_F(MailComposerTest, AFailingMailProgramIsReported) {
    kitstest::ScopedEnv desktop("BLOCKBOX_NO_DESKTOP", std::nullopt);
    FakeProgram("xdg-email", "exit 3");
    std::filesystem::path bin = data.path() / "bin";
    // Drops the original PATH that FakeProgram had appended. The script still runs, since it names
    // its shell by full path and needs no other program.
    UsePath(bin.string());  // no xdg-open to fall back on
    ShowResult shown = ShowNow(mail);
    EXPECT_EQ(shown.result, MailResult::Failed);
    EXPECT_NE(shown.detail.find("exited with status 3"), std::string::npos) << shown.detail;
}
