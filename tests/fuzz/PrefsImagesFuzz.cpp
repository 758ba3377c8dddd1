// The typed settings images: any stored text, as Base64 of fuzzed bytes or as the raw text,
// reads through every typed reader without fault, and an array that reads back writes and
// reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "game/foundation/PrefsStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using blockbox::PrefsStore;

const char* const kKey = "fuzz";

// A private data folder, so no real settings are read or written.
void UsePrivateDataFolder() {
    static const bool ready = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-fuzz-XXXXXX");
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        setenv("BLOCKBOX_DATA_DIR", pattern.c_str(), 1);
        engine::Application::ResetDataPath();
        engine::Debug::SetConsoleEcho(false);
        // Registered before the settings first open, so it runs after they are torn down.
        static std::string folder = pattern;
        std::atexit([] { std::filesystem::remove_all(folder); });
        return true;
    }();
    (void)ready;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void Store(const std::string& text) {
    engine::PlayerPrefs::SetString(kKey, text);
}

// With `stored` under the key, writing what reads back and reading it again gives the same
// values.
template <class T>
void CheckRoundTrip(const std::string& stored, std::vector<T> (*get)(const std::string&),
                    bool (*set)(const std::string&, const std::vector<T>&)) {
    Store(stored);
    std::vector<T> values = get(kKey);
    if (values.empty()) {
        return;
    }
    FUZZ_CHECK(set(kKey, values));
    FUZZ_CHECK(SameBits(get(kKey), values));
}

void ReadEverything() {
    PrefsStore::GetBool(kKey);
    PrefsStore::GetLong(kKey);
    PrefsStore::GetVector2(kKey);
    PrefsStore::GetVector3(kKey);
    PrefsStore::GetQuaternion(kKey);
    PrefsStore::GetColor(kKey);
    PrefsStore::GetIntArrayOr(kKey, 1, 3);
    PrefsStore::GetColorArrayOr(kKey, engine::Color(), 2);
    PrefsStore::GetBoolArrayOr(kKey, true, 2);
    PrefsStore::GetStringArrayOr(kKey, "x", 2);
    PrefsStore::LogArrayType(kKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UsePrivateDataFolder();
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the stored form; the rest is the image or the text.
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string raw(reinterpret_cast<const char*>(rest.data()), rest.size());
    const std::string stored = (data[0] & 1) ? raw : engine::Base64::Encode(rest);

    Store(stored);
    ReadEverything();

    CheckRoundTrip(stored, PrefsStore::GetIntArray, PrefsStore::SetIntArray);
    CheckRoundTrip(stored, PrefsStore::GetFloatArray, PrefsStore::SetFloatArray);
    CheckRoundTrip(stored, PrefsStore::GetVector2Array, PrefsStore::SetVector2Array);
    CheckRoundTrip(stored, PrefsStore::GetVector3Array, PrefsStore::SetVector3Array);
    CheckRoundTrip(stored, PrefsStore::GetQuaternionArray, PrefsStore::SetQuaternionArray);
    CheckRoundTrip(stored, PrefsStore::GetColorArray, PrefsStore::SetColorArray);

    Store(stored);
    std::vector<bool> bools = PrefsStore::GetBoolArray(kKey);
    // Written back only when the image held its bits, so a claimed count costs no more here
    // than in the reader itself.
    if (!bools.empty() && bools.size() <= 8 * rest.size()) {
        FUZZ_CHECK(PrefsStore::SetBoolArray(kKey, bools));
        FUZZ_CHECK(PrefsStore::GetBoolArray(kKey) == bools);
    }

    Store(stored);
    std::vector<std::string> strings = PrefsStore::GetStringArray(kKey);
    if (!strings.empty() && PrefsStore::SetStringArray(kKey, strings)) {
        FUZZ_CHECK(PrefsStore::GetStringArray(kKey) == strings);
    }
    return 0;
}
