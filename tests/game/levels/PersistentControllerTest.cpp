/*
 * Runs the persistent controller against a fake creature and a local web server, checking how it
 * respawns saved models, rebuilds a scene's creatures, survives scene changes and fetches its
 * remote settings. Handlers installed in MakerBridge replace the voxel maker and count what the
 * controller asks of it. The controller works as soon as its object is activated, so each test
 * stores its settings and installs its handlers before calling MakeController(). The fetch tests
 * drive a coroutine with real frames until it ends or a deadline passes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PersistentController.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::LevelNames;
using blockbox::MakerBridge;
using blockbox::PersistentController;

namespace {

// Stands in for the voxel maker's animated creature.
class FakeCreature : public Behaviour {
public:
    // Static, so the bridge handlers can count across all creatures, whichever scene made them.
    // SetUp() zeroes both, and a test with several cases does so between them where it needs to.
    static inline int activations = 0;
    static inline int builds = 0;
    int slot = 0;
};

// The creature sits on a child and not on the root, so code that looked only at the entry itself
// would not find it.
Ref<Prefab> EntryPrefab() {
    return New<Prefab>("CreatureEntry", [] {
        Ref<GameObject> root = GameObject::Create("CreatureEntry");
        Ref<GameObject> body = GameObject::Create("Creature");
        body->transform()->SetParent(root->transform());
        body->AddComponent<FakeCreature>();
        return root;
    });
}

// Returns the object with the controller already awake and its respawn done; tests read the
// results without running a frame. The prefab may be null, which leaves the controller alive but
// without entries.
Ref<GameObject> MakeController(const Ref<Prefab>& entryPrefab) {
    Ref<GameObject> object = GameObject::Create(LevelNames::persistentObjectName);
    object->SetActive(false);  // so the fields are set before it wakes
    Ref<PersistentController> controller = object->AddComponent<PersistentController>();
    controller->entryPrefab = entryPrefab;
    object->SetActive(true);
    return object;
}

int CountNamed(const std::string& name) {
    int count = 0;
    // Adds each comparison as 0 or 1 over the objects of the whole world, not just the
    // controller's children, so leftovers from an earlier respawn are found too.
    World::Get().objects().ForEach([&](GameObject* object) { count += object->name == name; });
    return count;
}

class PersistentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        FakeCreature::activations = 0;
        FakeCreature::builds = 0;
        handlers.activateCreature = [](const Ref<GameObject>& entry, int slot) {
            Ref<FakeCreature> creature = entry->GetComponentInChildren<FakeCreature>(true);
            if (!creature) {
                // False tells the controller that the entry has no creature, which it reports as
                // an error; the prefab without a creature relies on this.
                return false;
            }
            creature->slot = slot;
            ++FakeCreature::activations;
            return true;
        };
        handlers.buildCreature = [](const Ref<Component>& creature) {
            // The bridge passes a plain Component, so the type is checked before the build is
            // counted.
            if (!creature.Is<FakeCreature>()) {
                return false;
            }
            ++FakeCreature::builds;
            return true;
        };
        // A test that changes a handler afterwards has to call Install() again, as the
        // stored-models test does.
        MakerBridge::Install(handlers);
    }
    void TearDown() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        // Cleared after the world, so the handlers stay installed for as long as controllers and
        // creatures exist.
        MakerBridge::Clear();
        PlayerPrefs::Close();
    }
    void Frame(int count = 1) { Player::Run(count, 1.0f / 60.0f); }

    MakerBridge::Handlers handlers;
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(PersistentControllerTest, RespawnsOneNamedEntryPerSavedModel) {
    PlayerPrefs::SetInt(LevelNames::savedModelCountKey, 3);
    Ref<GameObject> object = MakeController(EntryPrefab());
    Ref<PersistentController> controller = PersistentController::instance;
    ASSERT_TRUE(controller);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    ASSERT_EQ(controller->spawnedEntries.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Ref<GameObject> entry = controller->spawnedEntries[i];
        // Entry names and slots count from 1 while the list counts from 0: element 0 is the count
        // key followed by "1" and holds slot 1.
        EXPECT_EQ(entry->name, std::string(LevelNames::savedModelCountKey) + std::to_string(i + 1));
        EXPECT_EQ(entry->transform()->parentPtr(), object->transformPtr());
        EXPECT_EQ(entry->GetComponentInChildren<FakeCreature>(true)->slot, i + 1);
    }
    ASSERT_TRUE(controller->captureTexture);
    // The capture texture is as wide as the screen, but at least one pixel, in case the screen has
    // no width.
    EXPECT_EQ(controller->captureTexture->width(), std::max(1, Screen::width()));

    // A second respawn replaces the holders instead of adding to them.
    controller->RespawnSavedEntries();
    // The frame lets any deferred destroy finish, so the count by name sees only the holders that
    // remain.
    Frame();
    EXPECT_EQ(CountNamed(std::string(LevelNames::savedModelCountKey) + "1"), 1);
    EXPECT_EQ(controller->spawnedEntries.size(), 3u);
}

TEST_F(PersistentControllerTest, ACountThatCannotBeTrustedRespawnsOnlyTheStoredModels) {
    // Models 1 and 2 are stored; the count says otherwise.
    handlers.savedModelStored = [](const Ref<GameObject>&, int slot) { return slot <= 2; };
    MakerBridge::Install(handlers);
    const std::string key = LevelNames::savedModelCountKey;
    struct Case {
        const char* what;
        std::function<void()> store;
        std::size_t respawned;
        std::vector<std::string> warnings;
    };
    // Values that are not whole numbers, and negative ones, respawn nothing. A huge count is cut
    // to 51, and with two models stored the log then names 51 - 2 = 49 missing ones. A count of 5
    // is in range but leaves 5 - 2 = 3 missing.
    const Case cases[] = {
        {"a text", [&] { PlayerPrefs::SetString(key, "lots"); }, 0, {"holds no whole number"}},
        {"a float", [&] { PlayerPrefs::SetFloat(key, 3.0f); }, 0, {"holds no whole number"}},
        {"negative", [&] { PlayerPrefs::SetInt(key, -4); }, 0, {"holds -4, outside 0 to 51"}},
        {"huge",
         [&] { PlayerPrefs::SetInt(key, 2147483647); },
         2,
         {"outside 0 to 51; at most 51", "names 51 models but 49 of them are not stored"}},
        {"past the stored models",
         [&] { PlayerPrefs::SetInt(key, 5); },
         2,
         {"names 5 models but 3 of them are not stored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the world, settings, log and activation count are all
        // cleared. The old controller has to go first, or the next one would find an instance
        // already there.
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        log.Clear();
        FakeCreature::activations = 0;
        c.store();
        Ref<GameObject> object = MakeController(EntryPrefab());
        // One frame passes before the children are counted, so that holders dropped with a
        // deferred destroy are no longer attached.
        Frame();
        const Ref<PersistentController> controller = PersistentController::instance;
        ASSERT_EQ(controller->spawnedEntries.size(), c.respawned);
        // Activations are counted as well as entries: a model that is not stored must not be
        // activated and then thrown away.
        EXPECT_EQ(FakeCreature::activations, static_cast<int>(c.respawned));
        for (std::size_t i = 0; i < c.respawned; ++i) {
            EXPECT_EQ(controller->spawnedEntries[i]->name, key + std::to_string(i + 1));
        }
        EXPECT_EQ(object->transform()->childCount(), static_cast<int>(c.respawned))
            << "no holder is left for a model that is not stored";
        for (const std::string& warning : c.warnings) {
            EXPECT_TRUE(log.Contains(LogType::Warning, warning)) << warning;
        }
    }
}

TEST_F(PersistentControllerTest, ALaterCopyRespawnsOnceAndRemovesOnlyItsComponent) {
    PlayerPrefs::SetInt(LevelNames::savedModelCountKey, 2);
    Ref<Prefab> entryPrefab = EntryPrefab();
    // The second scene's copy carries a saved creature of that scene.
    Ref<FakeCreature> sceneCreature;
    // The prefab is captured by value, because the scene functions run later, when the scenes are
    // loaded.
    SceneManager::RegisterScene("First", [=] { MakeController(entryPrefab); });
    // sceneCreature is captured by reference so that loading the scene fills the test's variable;
    // it has to outlive the load.
    SceneManager::RegisterScene("Second", [=, &sceneCreature] {
        Ref<GameObject> holder = GameObject::Create("SceneCreature");
        sceneCreature = holder->AddComponent<FakeCreature>();
        Ref<GameObject> object = GameObject::Create(LevelNames::persistentObjectName);
        object->SetActive(false);
        Ref<PersistentController> copy = object->AddComponent<PersistentController>();
        copy->entryPrefab = entryPrefab;
        // The list belongs to the copy, whose component is about to be removed, yet its creature
        // must still be rebuilt. The surviving controller therefore has to take it from the copy.
        copy->savedCreatures.push_back(Ref<Component>(sceneCreature));
        object->SetActive(true);
    });
    // Loaded on the spot, so the first controller can be checked without a frame. The second scene
    // uses LoadScene(), which needs the frames below to take effect.
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    Ref<PersistentController> first = PersistentController::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(FakeCreature::activations, 2);
    EXPECT_EQ(FakeCreature::builds, 0);

    SceneManager::LoadScene("Second");
    Frame(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(PersistentController::instance, first) << "the first controller survives";
    // Re-entry respawns: the holders are made afresh, once each, and the scene's creature
    // is rebuilt.
    EXPECT_EQ(FakeCreature::activations, 4);
    EXPECT_EQ(FakeCreature::builds, 1);
    EXPECT_EQ(CountNamed(std::string(LevelNames::savedModelCountKey) + "1"), 1);
    EXPECT_EQ(CountNamed(std::string(LevelNames::savedModelCountKey) + "2"), 1);
    EXPECT_EQ(first->spawnedEntries.size(), 2u);
    // The copy took away only its component; its object stays.
    EXPECT_EQ(CountNamed(LevelNames::persistentObjectName), 2);
    int controllers = 0;
    // Looks through every object in the world, so a second controller would be found wherever it
    // sat.
    World::Get().objects().ForEach([&](GameObject* object) {
        controllers += object->GetComponent<PersistentController>() ? 1 : 0;
    });
    EXPECT_EQ(controllers, 1);
}

TEST_F(PersistentControllerTest, DefaultTexelFollowsThePaletteSetting) {
    struct Case {
        // A palette setting that was never stored and a stored 0 must give the same result; -1
        // marks the first case and is itself never written.
        int fullPalette;  // -1: never stored
        Vector2 texel;
    };
    for (Case c : {Case{-1, PersistentController::smallPaletteDefaultTexel},
                   Case{0, PersistentController::smallPaletteDefaultTexel},
                   Case{1, PersistentController::fullPaletteDefaultTexel}}) {
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        if (c.fullPalette >= 0) {
            PlayerPrefs::SetInt(blockbox::SettingsKeys::fullPaletteKey, c.fullPalette);
        }
        // No prefab is needed: the colour, texel and type defaults are set even when the respawn
        // cannot go ahead.
        MakeController(nullptr);
        Ref<PersistentController> controller = PersistentController::instance;
        EXPECT_EQ(controller->defaultTexel, c.texel) << c.fullPalette;
        EXPECT_EQ(controller->selectedType, 0);
        // The start colour and start texel are the same in all three cases; only defaultTexel
        // depends on the palette.
        EXPECT_EQ(controller->GetColour(), PersistentController::startColour);
        EXPECT_EQ(controller->GetTexel(), PersistentController::startTexel);
    }
}

TEST_F(PersistentControllerTest, SetUpFaultsStopTheRespawnWithAnError) {
    PlayerPrefs::SetInt(LevelNames::savedModelCountKey, 2);
    // Two models are counted but there is no prefab to make them from, so the respawn stops before
    // the first holder.
    MakeController(nullptr);
    EXPECT_TRUE(PersistentController::instance->spawnedEntries.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "no entry prefab"));

    // The first controller must be gone before the second is made, or the new one would be treated
    // as a later copy. The saved count of 2 stays in the settings.
    Player::ResetWorld();
    log.Clear();
    Ref<Prefab> empty = New<Prefab>("Empty", [] { return GameObject::Create("Empty"); });
    MakeController(empty);
    // One entry and not two: the holder for slot 1 is made, its activation fails, and the respawn
    // stops there without trying slot 2.
    EXPECT_EQ(PersistentController::instance->spawnedEntries.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "holds no animated creature"));
}

TEST_F(PersistentControllerTest, RebuildsSavedCreaturesUpToTheFirstMissingOne) {
    Ref<GameObject> object = MakeController(nullptr);
    Ref<PersistentController> controller = PersistentController::instance;
    Ref<GameObject> a = GameObject::Create("A");
    Ref<GameObject> gone = GameObject::Create("Gone");
    Ref<GameObject> b = GameObject::Create("B");
    // The middle reference is the one that will go missing, which leaves a valid creature on each
    // side of it.
    controller->savedCreatures = {a->AddComponent<FakeCreature>(),
                                  gone->AddComponent<FakeCreature>(),
                                  b->AddComponent<FakeCreature>()};
    // Destroyed at once, so the list already holds a reference to a destroyed component when the
    // respawn walks over it.
    DestroyImmediate(gone);
    controller->RespawnSavedEntries();
    // Only A is built. The walk ends at the gap and never reaches B, although B still exists.
    EXPECT_EQ(FakeCreature::builds, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "saved creature is missing"));
}

// ---- remote configuration ------------------------------------------------------------

namespace {

// Serves one good configuration, one with an address of the wrong scheme and one 404, so the fetch
// tests need no outside network.
class ConfigServer {
public:
    ConfigServer() {
        httplib::Server& server = local_.server;
        server.Get("/config", [this](const httplib::Request& request, httplib::Response& res) {
            // Written on the server's side before the reply is sent, so a test should read it only
            // once the fetch has ended.
            lastQuery = request.get_param_value("v");
            // One key and value per line, parted by a bar. The first line is a key the fetch has
            // no use for, so it must look for "server" and not just take the first value.
            res.set_content("motd|hello\nserver|http://127.0.0.1:9/api\n", "text/plain");
        });
        server.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("server|ftp://127.0.0.1/api\n", "text/plain");
        });
        server.Get("/missing",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Started after the routes are set, so no request can arrive before its handler exists.
        local_.Start();
    }
    std::string Url(const std::string& path) const { return local_.Url(path); }

    std::string lastQuery;

private:
    // Declared last, so the server stops before the query it writes goes away.
    nettest::LocalServer local_;
};

// Adds nothing to Behaviour; it is only an object that coroutines can be started on.
class Runner : public Behaviour {};

Coroutine RunThenMark(Coroutine routine, bool* done) {
    // Resumes when the inner routine has ended, so the flag is set after its last step, including
    // what it stored or logged.
    co_yield std::move(routine);
    *done = true;
}

// Runs frames until the routine ends; false if it is still running after `seconds`.
bool RunToEnd(Coroutine routine, double seconds) {
    bool done = false;
    Ref<Runner> runner = GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartCoroutine(RunThenMark(std::move(routine), &done));
    // The limit is real time and not a number of frames, because the reply comes from a server
    // that does not follow the game's clock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        Player::Step(1.0f / 60.0f);
        // The short sleep gives the server time to answer and keeps the loop from using a whole
        // processor while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done;
}

}  // namespace

TEST_F(PersistentControllerTest, FetchStoresTheConfiguredServerAddress) {
    NetSystem::Install();
    ConfigServer server;
    // The address ends in "v=", so the number the fetch appends becomes the value of v, which the
    // server keeps in lastQuery.
    ASSERT_TRUE(RunToEnd(PersistentController::FetchRemoteSettings(server.Url("/config?v=")), 10));
    EXPECT_EQ(PlayerPrefs::GetString(LevelNames::serverAddressKey), "http://127.0.0.1:9/api");
    // The address ends in a random number in [0, 1], so no cache answers the request.
    float number = std::stof(server.lastQuery);
    EXPECT_GE(number, 0.0f);
    EXPECT_LE(number, 1.0f);
}

TEST_F(PersistentControllerTest, FetchFailuresStoreNothing) {
    NetSystem::Install();
    ConfigServer server;
    nettest::SilentSocket silent;
    // The three cases are an HTTP error, an address that is neither http nor https, and a socket
    // with a limit of half a second. All limits lie below the ten seconds RunToEnd() allows, so
    // running out of time there means the fetch did not keep its own limit.
    struct Case {
        std::string url;
        double timeout;
        const char* logged;
    };
    for (const Case& c : {Case{server.Url("/missing?v="), 5, "was not loaded"},
                          Case{server.Url("/bad?v="), 5, "not an http or https address"},
                          Case{silent.Url("/config?v="), 0.5, "was not loaded"}}) {
        // Stored afresh for each case, so the later comparison shows that the failed fetch neither
        // replaced nor removed the address.
        PlayerPrefs::SetString(LevelNames::serverAddressKey, LevelNames::noServerValue);
        log.Clear();
        ASSERT_TRUE(RunToEnd(PersistentController::FetchRemoteSettings(c.url, c.timeout), 10))
            << c.url << ": the request has a time limit";
        EXPECT_EQ(PlayerPrefs::GetString(LevelNames::serverAddressKey), LevelNames::noServerValue)
            << c.url;
        EXPECT_TRUE(log.Contains(LogType::Warning, c.logged)) << c.url;
    }
}
