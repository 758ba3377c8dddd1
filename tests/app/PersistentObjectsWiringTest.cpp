// The program's persistent objects: made once when the first scene has loaded, kept with
// their values across every later load, and the run's one remote configuration download,
// which headless runs make only from an address the settings name (here a local server).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/foundation/FoundationContent.h"
#include "app/foundation/GuideShowcaseScene.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/ScreenshotManager.h"
#include "tests/app/GameSceneTest.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;

// Answers every request on 127.0.0.1 with one configuration text and counts them.
class ConfigServer {
public:
    // Port 0 lets the system choose a free port, and getsockname reads the choice back for Url().
    // The socket already listens before the thread starts, so a request made right after
    // construction waits in the queue and is not refused.
    explicit ConfigServer(std::string body) : body_(std::move(body)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown comes first because it wakes the accept that the thread is blocked in; accept
    // then fails and Serve returns. Only after that can the join finish, and without a join the
    // destruction of a running std::thread would end the whole program.
    ~ConfigServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config?v="; }
    int requests() const { return requests_; }

private:
    // Runs on the server's own thread and takes one connection at a time until accept fails, which
    // is how the destructor stops it.
    void Serve() {
        while (true) {
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            std::string request;
            char buffer[1024];
            // The request can arrive in several pieces, so reading goes on until the blank line
            // that ends the HTTP header. A client that closes early or an error ends the reading
            // too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // Counted before the reply goes out: once a client has the text, its request is
            // already in requests(), and the test may compare the count straight away.
            ++requests_;
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                                body_;
            // MSG_NOSIGNAL turns a write to a connection the client has closed into an error;
            // otherwise SIGPIPE would kill the test program.
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the server's thread counts while the test's thread reads.
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// Counts the objects that carry at least one T, so two of them on the same object would count as
// one.
template <class T>
int CountComponents() {
    int count = 0;
    World::Get().objects().ForEach(
        [&](GameObject* object) { count += object->GetComponent<T>() ? 1 : 0; });
    return count;
}

class PersistentObjectsWiringTest : public apptest::GameSceneTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it clears the scene registry and would take "Plain"
        // away again.
        GameSceneTest::SetUp();
        SceneManager::RegisterScene("Plain", [] { GameObject::Create("PlainThing"); });
    }
    // Runs frames until `done` holds; false when it still does not after `seconds`.
    static bool FramesUntil(const std::function<bool()>& done, double seconds) {
        // The limit is real time and not game time, because the download goes over a real socket
        // while the frames run as fast as the loop makes them. The short sleep on each pass leaves
        // the other threads time to work.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Player::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so that a condition which came true in the very last step still counts.
        return done();
    }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace

// The objects are noted after the first load and marked with unusual values. Three further loads
// then have to show the same instances, one of each, with the marks still in place.
TEST_F(PersistentObjectsWiringTest, ExistFromTheFirstSceneOnOnceAndKeepTheirValues) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
    // Before the first frame of the first scene.
    ASSERT_TRUE(PersistentController::instance);
    ASSERT_TRUE(UsageStats::instance);
    ASSERT_TRUE(ScreenshotManager::Instance);
    ASSERT_TRUE(FeedbackPopup::instance);
    EXPECT_TRUE(MakerBridge::installed());
    EXPECT_EQ(UsageStats::instance->gameObject()->tag, FoundationNames::statisticsTag);
    Ref<PersistentController> controller = PersistentController::instance;
    Ref<ScreenshotManager> screenshots = ScreenshotManager::Instance;
    FeedbackPopup::instance->returnPoint = Vector3(4, 5, 6);
    FeedbackPopup::instance->listScrollX = 12.5f;

    // The board scene makes its own persistent objects while it is built; the later
    // scenes find the first ones.
    for (const char* scene : {BoardScene::sceneName, GuideShowcaseScene::sceneName, "Plain"}) {
        SceneManager::LoadScene(scene);
        // LoadScene only asks for the load; the frames after it carry it out before the active
        // scene is checked.
        Frames(2);
        ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
        // Both names are char pointers, so a plain == would compare addresses; the std::string
        // makes it compare the text.
        if (std::string(scene) == BoardScene::sceneName) {
            // The editor's level rebuild counts its pieces afresh; later scenes keep counts.
            UsageStats::instance->pieceCounts[3] = 7;
        }
        EXPECT_EQ(PersistentController::instance, controller) << scene;
        EXPECT_EQ(ScreenshotManager::Instance, screenshots) << scene;
        // The instance pointer alone would not show a second copy living beside the first, so the
        // components in the world are counted as well.
        EXPECT_EQ(CountComponents<PersistentController>(), 1) << scene;
        EXPECT_EQ(CountComponents<UsageStats>(), 1) << scene;
        EXPECT_EQ(CountComponents<ScreenshotManager>(), 1) << scene;
        EXPECT_EQ(CountComponents<FeedbackPopup>(), 1) << scene;
        EXPECT_EQ(FeedbackPopup::instance->returnPoint, Vector3(4, 5, 6)) << scene;
        EXPECT_EQ(FeedbackPopup::instance->listScrollX, 12.5f) << scene;
        if (scene == std::string(BoardScene::sceneName)) {
            // Opening the editor's level recounts the piece counters from its pieces.
            Frames(10);
            UsageStats::instance->pieceCounts[3] = 7;
        } else {
            // The two scenes after the board have to show the 7 that was written during the
            // board's turn.
            EXPECT_EQ(UsageStats::instance->pieceCounts[3], 7) << scene;
        }
    }
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(PersistentObjectsWiringTest,
       AHeadlessRunFetchesTheConfigurationOnlyFromTheConfiguredAddress) {
    // Each line is a name and a value parted by a bar. The server line is the one whose arrival in
    // the settings the test waits for.
    ConfigServer server("motd|hello\nserver|http://127.0.0.1:9/levels\n");
    struct Case {
        const char* configured;  // nullptr: nothing under the key
        bool fetched;
    };
    // Kept in a variable because the last case holds a pointer into this text; a temporary's
    // c_str() would dangle.
    const std::string local = server.Url();
    for (const Case& c :
         {Case{nullptr, false}, Case{"ftp://127.0.0.1/config", false}, Case{local.c_str(), true}}) {
        // Each case stands for a run of its own: the reset lets the persistent objects be made
        // anew, and the deletion keeps an address from an earlier case out of this one.
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(LevelNames::serverAddressKey, LevelNames::noServerValue);
        if (c.configured) {
            PlayerPrefs::SetString(LevelNames::configAddressKey, c.configured);
        }
        // The server lives through all the cases, so requests are compared with the count at the
        // start of each case.
        const int before = server.requests();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
        EXPECT_EQ(ShouldFetchRemoteSettings(), c.fetched);
        if (c.fetched) {
            EXPECT_TRUE(FramesUntil(
                [] {
                    return PlayerPrefs::GetString(LevelNames::serverAddressKey) !=
                           LevelNames::noServerValue;
                },
                10))
                << "the server address arrives";
            EXPECT_EQ(PlayerPrefs::GetString(LevelNames::serverAddressKey),
                      "http://127.0.0.1:9/levels");
            EXPECT_EQ(server.requests(), before + 1);
        } else {
            // A download that must not happen can only be waited for: 30 frames give a wrong one
            // the chance to show.
            Frames(30);
            EXPECT_EQ(PlayerPrefs::GetString(LevelNames::serverAddressKey),
                      LevelNames::noServerValue);
            EXPECT_EQ(server.requests(), before);
        }
        // One download per run: later loads start none.
        SceneManager::LoadScene("Plain");
        Frames(30);
        EXPECT_EQ(server.requests(), before + (c.fetched ? 1 : 0)) << "after a second load";
    }
}

TEST_F(PersistentObjectsWiringTest, ARealRunAsksTheConfiguredOrTheBuiltInAddress) {
    // Nothing is stored under the key yet, so the built-in address is the answer. This test loads
    // no scene and only asks which address would be used.
    EXPECT_EQ(PersistentController::ConfigAddress(), LevelNames::configAddress);
    PlayerPrefs::SetString(LevelNames::configAddressKey, "not an address");
    EXPECT_EQ(PersistentController::ConfigAddress(), LevelNames::configAddress);
    EXPECT_TRUE(log.Contains(LogType::Warning, "not an http or https address"));
    PlayerPrefs::SetString(LevelNames::configAddressKey, "https://127.0.0.1:1/c?v=");
    EXPECT_EQ(PersistentController::ConfigAddress(), "https://127.0.0.1:1/c?v=");
    // Windowed runs fetch whatever the settings hold.
    Application::SetHeadless(false);
    // With the settings emptied no address is left in them, so the two answers below differ by the
    // headless switch alone.
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(ShouldFetchRemoteSettings());
    Application::SetHeadless(true);
    EXPECT_FALSE(ShouldFetchRemoteSettings());
}
