// Saves cut short: a worker copy of this test program saves model after model into one data
// folder and is killed (SIGKILL) at a random moment, twenty times over. After every kill the
// folder must still give a gallery that opens: the counter names only whole models, every
// thumbnail is a whole picture or absent, and the creatures of all saved models load.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/game/voxel/maker/MakerFixture.h"
#include "tests/game/voxel/maker/WorkshopRig.h"

extern char** environ;

using namespace engine;
using namespace blockbox;
namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkerFolder = "BLOCKBOX_SAVE_KILL_FOLDER";
constexpr int kRuns = 20;

class SaveKillTest : public makertest::MakerTest {};

// Starts this program running only the worker, saving into `folder`.
pid_t StartWorker(const fs::path& folder) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SaveKillTest.Worker";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    env.push_back(std::string(kWorkerFolder) + "=" + folder.string());
    std::vector<char*> envp, argv = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return started == 0 ? child : -1;
}

}  // namespace

TEST_F(SaveKillTest, Worker) {
    const char* folder = std::getenv(kWorkerFolder);
    if (!folder) {
        GTEST_SKIP() << "started by SavesKilledAtRandomMomentsLeaveAGalleryThatOpens";
    }
    setenv("BLOCKBOX_DATA_DIR", folder, 1);
    PlayerPrefs::Close();
    Application::ResetDataPath();
    makertest::WorkshopRig rig = makertest::WorkshopRig::Make();
    rig.gallery->previewPanel->outro = [] {};
    // Each model differs a little from the last; saving goes on until the kill.
    for (int model = 0; model < 100000; ++model) {
        rig.parts[model % 2]->GetCurrentFrame()->Voxels[model % 64] = Voxel();
        rig.gallery->SaveModel();
        Frame(4);
        if (ModelSaves::NextSlot() == 0) {
            PlayerPrefs::SetInt(MakerNames::savedModelCountKey, 0);
        }
    }
}

TEST_F(SaveKillTest, SavesKilledAtRandomMomentsLeaveAGalleryThatOpens) {
    const fs::path folder = dataDir.path() / "killed";
    fs::create_directories(folder);
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delay(300, 2500);
    int largestCount = 0;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t worker = StartWorker(folder);
        ASSERT_GT(worker, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        kill(worker, SIGKILL);
        int status = 0;
        waitpid(worker, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the worker ended by itself";

        // What the gallery opens: the counter, each saved model's parts, its thumbnail.
        setenv("BLOCKBOX_DATA_DIR", folder.c_str(), 1);
        PlayerPrefs::Close();
        Application::ResetDataPath();
        const int count = ModelSaves::SavedModelCount();
        EXPECT_GE(count, 0);
        EXPECT_LE(count, MakerNames::maxSavedModels);
        largestCount = std::max(largestCount, count);
        {
            std::vector<Ref<VoxelVolume>> parts = makertest::WorkshopRig::MakeParts(
                GameObject::Create("Check")->transform(), 2, false);
            for (int slot = 1; slot <= count; ++slot) {
                for (const Ref<VoxelVolume>& part : parts) {
                    std::vector<std::uint8_t> bytes;
                    EXPECT_EQ(ModelSaves::LoadRecordInto(
                                  ModelSaves::PartKey(slot, part->gameObjectPtr()->name),
                                  *part->GetCurrentFrame(), bytes),
                              ModelSaves::PartLoad::Loaded)
                        << "run " << run << ", model " << slot;
                }
                const std::string thumbnail = ModelSaves::ThumbnailPath(false, slot);
                if (fs::exists(thumbnail)) {
                    std::ifstream in(thumbnail, std::ios::binary);
                    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
                    EXPECT_TRUE(New<Texture2D>(2, 2)->LoadImage(png))
                        << "run " << run << ": thumbnail " << slot << " is cut short";
                }
            }
        }
        PlayerPrefs::Close();
        setenv("BLOCKBOX_DATA_DIR", dataDir.path().c_str(), 1);
        Application::ResetDataPath();
        Player::ResetWorld();
    }
    EXPECT_GT(largestCount, 0) << "the workers saved nothing before they were killed";
}
