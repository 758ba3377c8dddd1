/*
 * Copies files into an export folder and checks the outcome on disk as well as the one reported.
 * ExportNow starts an export, waits until the kits are idle and returns what the callback
 * received, so the tests can read as plain calls. The fixture points the export folder into the
 * test's temporary data, where the tests look for the copy, its name and leftovers. One test lifts
 * that setting to follow the other sources of the folder.
 */
#include <thread>

#include "engine/kits/FileExporter.h"
#include "tests/engine/kits/KitsFixture.h"

using namespace engine;
using kitstest::KitsTest;

namespace {

// The called flag tells an export that failed from one whose callback never ran, since success is
// false in both.
struct ExportResult {
    bool called = false;
    bool success = false;
    std::string message;
    std::thread::id thread;
};

// The callback writes to a local through a reference, so the function must wait for it before
// returning.
ExportResult ExportNow(const std::string& path) {
    ExportResult result;
    FileExporter::Export(path, [&result](bool success, const std::string& message) {
        result = ExportResult{true, success, message, std::this_thread::get_id()};
    });
    EXPECT_FALSE(result.called);  // never from inside Export
    EXPECT_TRUE(KitsSystem::WaitIdle(30.0));
    EXPECT_TRUE(result.called);
    return result;
}

class FileExporterTest : public KitsTest {
protected:
    std::filesystem::path exports() const { return data.path() / "Exports"; }
};

}  // namespace

TEST_F(FileExporterTest, CopiesTheFileWholeAndReportsOnTheMainThread) {
    EXPECT_EQ(FileExporter::RequestPermission(), ExportPermission::Granted);
    EXPECT_EQ(FileExporter::permission(), ExportPermission::Granted);
    // The odd size leaves a short last piece for a copy made in blocks, so a lost tail would show
    // up in the comparison.
    auto video = kitstest::Pattern(3 * 1024 * 1024 + 17);
    kitstest::WriteFile(data.path() / "work" / "replay.mp4", video);

    ExportResult result = ExportNow((data.path() / "work" / "replay.mp4").string());
    EXPECT_TRUE(result.success) << result.message;
    // The callback is delivered on the thread that waits, not on a worker, so game code may touch
    // its objects from it.
    EXPECT_EQ(result.thread, std::this_thread::get_id());
    // On success the message is the path of the finished copy; on failure it is the reason.
    EXPECT_EQ(result.message, (exports() / "replay.mp4").string());
    EXPECT_EQ(kitstest::ReadFile(exports() / "replay.mp4"), video);
    EXPECT_EQ(kitstest::FileNames(exports()), std::vector<std::string>{"replay.mp4"});
}

TEST_F(FileExporterTest, ANameInUseGetsANumberAndTheOldFileStays) {
    kitstest::WriteFile(exports() / "replay.mp4", {1, 2, 3});
    kitstest::WriteFile(data.path() / "replay.mp4", kitstest::Pattern(1000));
    std::string source = (data.path() / "replay.mp4").string();
    // The first free number is 2, as the unnumbered file counts as the first. Exporting the same
    // source again finds (2) taken and goes on to (3).
    EXPECT_EQ(ExportNow(source).message, (exports() / "replay (2).mp4").string());
    EXPECT_EQ(ExportNow(source).message, (exports() / "replay (3).mp4").string());
    EXPECT_EQ(kitstest::ReadFile(exports() / "replay.mp4"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(kitstest::ReadFile(exports() / "replay (3).mp4"), kitstest::Pattern(1000));
    // A space sorts before a dot, so the numbered names come ahead of the plain one.
    EXPECT_EQ(kitstest::FileNames(exports()),
              (std::vector<std::string>{"replay (2).mp4", "replay (3).mp4", "replay.mp4"}));
}

TEST_F(FileExporterTest, FailuresAreReportedAndLeaveNothingBehind) {
    kitstest::WriteFile(data.path() / "blocker", {9});
    kitstest::WriteFile(data.path() / "replay.mp4", kitstest::Pattern(100));
    // The fragment is the part of the message that tells the causes apart, so a case cannot pass
    // by failing for another reason. The third case puts a folder beneath a regular file, which
    // the file system refuses.
    struct Case {
        std::string source;
        std::string folder;
        std::string fragment;
    };
    for (const Case& c :
         {Case{(data.path() / "missing.mp4").string(), exports().string(), "Cannot open"},
          Case{data.path().string(), exports().string(), "Not a regular file"},
          Case{(data.path() / "replay.mp4").string(), (data.path() / "blocker" / "sub").string(),
               "Cannot create the folder"}}) {
        kitstest::ScopedEnv folder("BLOCKBOX_EXPORT_DIR", c.folder);
        ExportResult result = ExportNow(c.source);
        EXPECT_FALSE(result.success) << c.source;
        EXPECT_NE(result.message.find(c.fragment), std::string::npos) << result.message;
    }
    // FileNames also returns an empty list for a folder that does not exist, so a failed export
    // may or may not have created it.
    EXPECT_TRUE(kitstest::FileNames(exports()).empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Export failed"));
}

TEST_F(FileExporterTest, TheFolderComesFromTheEnvironmentTheSettingOrTheDesktop) {
    kitstest::WriteFile(data.path() / "level.json", {'{', '}'});
    std::string source = (data.path() / "level.json").string();
    {
        // The fixture always sets the variable and the variable outranks the rest, so it has to be
        // unset before the other sources can be seen.
        kitstest::ScopedEnv noOverride("BLOCKBOX_EXPORT_DIR", std::nullopt);
        FileExporter::SetExportFolder((data.path() / "Chosen").string());
        EXPECT_EQ(ExportNow(source).message, (data.path() / "Chosen" / "level.json").string());
        FileExporter::SetExportFolder("");

        // The desktop's videos folder.
        FakeProgram("xdg-user-dir", "echo '" + (data.path() / "Films").string() + "'");
        EXPECT_EQ(ExportNow(source).message, (data.path() / "Films" / "level.json").string());

        // xdg-user-dir answers $HOME for a folder never set up: ~/Videos then.
        FakeProgram("xdg-user-dir", "echo \"$HOME\"");
        EXPECT_EQ(ExportNow(source).message,
                  (data.path() / "home" / "Videos" / "level.json").string());
    }
    // The block's end has put the fixture's variable back, so both sources are set here and their
    // order of precedence shows.
    FileExporter::SetExportFolder((data.path() / "Chosen").string());
    EXPECT_EQ(FileExporter::ResolveExportFolder(), exports().string());  // the variable wins
    FileExporter::SetExportFolder("");
}
