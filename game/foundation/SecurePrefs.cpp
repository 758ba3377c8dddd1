/*
 * Puts typed values into the string settings under an enciphered key and reads them back. The
 * setters turn a value into text and pass it to Store with a type tag; the getters go through
 * Read, which strips the tag and deciphers, and numbers then pass through ReadNumber. StoredKey
 * enciphers the name afresh for each access, so an entry is found only while Encrypt gives the
 * same text for the same key. GetValue and DecryptKey start from a stored entry and work back to
 * its plain key and type.
 */
#include "game/foundation/SecurePrefs.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/PrefsCipher.h"

namespace blockbox {

using engine::PlayerPrefs;
using N = FoundationMediaNames;

namespace {

static_assert(std::endian::native == std::endian::little,
              "stored numbers are the little-endian bytes of the value");

template <class T>
std::string NumberText(T value) {
    // The raw bytes keep the value exact, with no rounding through decimals: 1.0f is 00 00 80 3F
    // and becomes AACAPw==.
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    return engine::Base64::Encode(std::span<const std::uint8_t>(bytes, sizeof(T)));
}

void Store(const std::string& key, char tag, const std::string& plainValue) {
    // The tag stays outside the cipher, so GetValue can tell the type before it deciphers
    // anything.
    PlayerPrefs::SetString(SecurePrefs::StoredKey(key), tag + PrefsCipher::Encrypt(plainValue));
}

// The deciphered value text of the entry, or nothing when it is missing or unreadable.
std::optional<std::string> Read(const std::string& key) {
    const std::string stored = PlayerPrefs::GetString(SecurePrefs::StoredKey(key), "");
    if (stored.empty()) {
        return std::nullopt;
    }
    // The tag is dropped without a check, so the getter has to match the setter: 1.0f read as an
    // int gives 1065353216.
    std::optional<std::string> plain = PrefsCipher::Decrypt(std::string_view(stored).substr(1));
    if (!plain) {
        engine::Debug::LogError("SecurePrefs: the setting for '" + key +
                                "' does not decipher; using the default");
    }
    return plain;
}

template <class T>
T ReadNumber(const std::string& key, T defaultValue) {
    std::optional<std::string> text = Read(key);
    if (!text) {
        return defaultValue;
    }
    std::vector<std::uint8_t> bytes;
    // With too few bytes the copy below would read past the end; surplus bytes are ignored.
    if (!engine::Base64::Decode(*text, bytes) || bytes.size() < sizeof(T)) {
        engine::Debug::LogError("SecurePrefs: the setting for '" + key +
                                "' is not a number; using the default");
        return defaultValue;
    }
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

[[noreturn]] void NotSecure() {
    throw std::invalid_argument("SecurePrefs: not an enciphered setting");
}

}  // namespace

std::string SecurePrefs::StoredKey(const std::string& key) {
    return N::securePrefsKeyTag + PrefsCipher::Encrypt(key);
}

void SecurePrefs::SetFloat(const std::string& key, float value) {
    Store(key, N::securePrefsFloatTag, NumberText(value));
}

void SecurePrefs::SetInt(const std::string& key, int value) {
    // The fixed width keeps the entry at four bytes, the size GetInt reads back.
    Store(key, N::securePrefsIntTag, NumberText(static_cast<std::int32_t>(value)));
}

void SecurePrefs::SetString(const std::string& key, const std::string& value) {
    Store(key, N::securePrefsStringTag, value);
}

float SecurePrefs::GetFloat(const std::string& key, float defaultValue) {
    return ReadNumber<float>(key, defaultValue);
}

int SecurePrefs::GetInt(const std::string& key, int defaultValue) {
    return ReadNumber<std::int32_t>(key, defaultValue);
}

std::string SecurePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key).value_or(defaultValue);
}

bool SecurePrefs::IsSecureKey(const std::string& storedKey) {
    // Tests the prefix alone; whether the rest deciphers shows in DecryptKey.
    return storedKey.starts_with(N::securePrefsKeyTag);
}

std::string SecurePrefs::DecryptKey(const std::string& storedKey) {
    if (!IsSecureKey(storedKey)) {
        NotSecure();
    }
    std::optional<std::string> key = PrefsCipher::Decrypt(
        std::string_view(storedKey).substr(std::string_view(N::securePrefsKeyTag).size()));
    if (!key) {
        NotSecure();
    }
    return *key;
}

SecurePrefs::Value SecurePrefs::GetValue(const std::string& storedKey,
                                         const std::string& storedValue) {
    // Calling front() on an empty string is undefined, so an empty value gets a zero character as
    // its tag.
    const char tag = storedValue.empty() ? '\0' : storedValue.front();
    if (tag == N::securePrefsFloatTag) {
        return GetFloat(DecryptKey(storedKey));
    }
    if (tag == N::securePrefsIntTag) {
        return GetInt(DecryptKey(storedKey), 0);
    }
    if (tag == N::securePrefsStringTag) {
        return GetString(DecryptKey(storedKey), "");
    }
    // NotSecure does not return, so no path leaves the function without a value.
    NotSecure();
}

}  // namespace blockbox
