// Sections: element layouts, byte images, storage access, booleans and 64-bit values,
// single values, numeric arrays, bool arrays, string arrays, type report.
#include "game/foundation/PrefsStore.h"

#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsException.h"
#include "engine/text/Base64.h"
#include "engine/text/Utf16.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SettingsKeys.h"

namespace blockbox {

using engine::Color;
using engine::Debug;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

const char* PrefsArrayTypeName(PrefsArrayType type) {
    switch (type) {
        case PrefsArrayType::Float:
            return "Float";
        case PrefsArrayType::Int:
            return "Int";
        case PrefsArrayType::Bool:
            return "Bool";
        case PrefsArrayType::String:
            return "String";
        case PrefsArrayType::Vector2:
            return "Vector2";
        case PrefsArrayType::Vector3:
            return "Vector3";
        case PrefsArrayType::Quaternion:
            return "Quaternion";
        case PrefsArrayType::Color:
            return "Color";
    }
    return "Unknown";
}

namespace {

// ---- element layouts ----------------------------------------------------------------------

// Each element type's code and its 32-bit components in stored order.
template <class T>
struct Layout;

template <>
struct Layout<float> {
    static constexpr PrefsArrayType type = PrefsArrayType::Float;
    static constexpr int components = 1;
    static void Put(const float& v, std::uint32_t* w) { w[0] = std::bit_cast<std::uint32_t>(v); }
    static float Take(const std::uint32_t* w) { return std::bit_cast<float>(w[0]); }
};

template <>
struct Layout<int> {
    static constexpr PrefsArrayType type = PrefsArrayType::Int;
    static constexpr int components = 1;
    static void Put(const int& v, std::uint32_t* w) { w[0] = static_cast<std::uint32_t>(v); }
    static int Take(const std::uint32_t* w) { return static_cast<int>(w[0]); }
};

inline std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
inline float Float(std::uint32_t w) {
    return std::bit_cast<float>(w);
}

template <>
struct Layout<Vector2> {
    static constexpr PrefsArrayType type = PrefsArrayType::Vector2;
    static constexpr int components = 2;
    static void Put(const Vector2& v, std::uint32_t* w) {
        w[0] = Bits(v.x);
        w[1] = Bits(v.y);
    }
    static Vector2 Take(const std::uint32_t* w) { return {Float(w[0]), Float(w[1])}; }
};

template <>
struct Layout<Vector3> {
    static constexpr PrefsArrayType type = PrefsArrayType::Vector3;
    static constexpr int components = 3;
    static void Put(const Vector3& v, std::uint32_t* w) {
        w[0] = Bits(v.x);
        w[1] = Bits(v.y);
        w[2] = Bits(v.z);
    }
    static Vector3 Take(const std::uint32_t* w) { return {Float(w[0]), Float(w[1]), Float(w[2])}; }
};

template <>
struct Layout<Quaternion> {
    static constexpr PrefsArrayType type = PrefsArrayType::Quaternion;
    static constexpr int components = 4;
    static void Put(const Quaternion& v, std::uint32_t* w) {
        w[0] = Bits(v.x);
        w[1] = Bits(v.y);
        w[2] = Bits(v.z);
        w[3] = Bits(v.w);
    }
    static Quaternion Take(const std::uint32_t* w) {
        return {Float(w[0]), Float(w[1]), Float(w[2]), Float(w[3])};
    }
};

template <>
struct Layout<Color> {
    static constexpr PrefsArrayType type = PrefsArrayType::Color;
    static constexpr int components = 4;
    static void Put(const Color& v, std::uint32_t* w) {
        w[0] = Bits(v.r);
        w[1] = Bits(v.g);
        w[2] = Bits(v.b);
        w[3] = Bits(v.a);
    }
    static Color Take(const std::uint32_t* w) {
        return {Float(w[0]), Float(w[1]), Float(w[2]), Float(w[3])};
    }
};

// ---- byte images --------------------------------------------------------------------------

// Little-endian whatever the host, so images move between devices unchanged.
void PutWord(std::uint8_t* at, std::uint32_t word) {
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
    at[2] = static_cast<std::uint8_t>(word >> 16);
    at[3] = static_cast<std::uint8_t>(word >> 24);
}

std::uint32_t TakeWord(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

template <class T>
std::vector<std::uint8_t> PackNumeric(const std::vector<T>& values) {
    constexpr int c = Layout<T>::components;
    std::vector<std::uint8_t> image(1 + 4 * c * values.size());
    image[0] = static_cast<std::uint8_t>(Layout<T>::type);
    std::uint8_t* at = image.data() + 1;
    std::uint32_t words[c];
    for (const T& value : values) {
        Layout<T>::Put(value, words);
        for (int i = 0; i < c; ++i, at += 4) {
            PutWord(at, words[i]);
        }
    }
    return image;
}

// ---- storage access -----------------------------------------------------------------------

void LogCorrupt(const std::string& key) {
    Debug::LogError("PrefsStore: corrupt data under key " + key);
}

// Stores the text; false when the settings storage refuses the write.
bool StoreText(const std::string& key, std::string text) {
    try {
        PlayerPrefs::SetString(key, std::move(text));
        return true;
    } catch (const engine::PlayerPrefsException& error) {
        Debug::LogError("PrefsStore: could not store " + key + ": " + error.what());
        return false;
    }
}

bool StoreImage(const std::string& key, std::span<const std::uint8_t> image) {
    return StoreText(key, engine::Base64::Encode(image));
}

// The decoded image under the key; nullopt when the key is missing (no log) or its text is
// not Base64 (logged as corrupt).
std::optional<std::vector<std::uint8_t>> LoadImage(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::Base64::Decode(PlayerPrefs::GetString(key), bytes)) {
        LogCorrupt(key);
        return std::nullopt;
    }
    return bytes;
}

template <class T>
bool SetNumeric(const std::string& key, const std::vector<T>& values) {
    return StoreImage(key, PackNumeric(values));
}

template <class T>
std::vector<T> GetNumeric(const std::string& key) {
    constexpr std::size_t stride = 4 * Layout<T>::components;
    std::optional<std::vector<std::uint8_t>> image = LoadImage(key);
    if (!image) {
        return {};
    }
    const std::vector<std::uint8_t>& bytes = *image;
    if (bytes.empty() || (bytes.size() - 1) % stride != 0) {
        LogCorrupt(key);
        return {};
    }
    if (bytes[0] != static_cast<std::uint8_t>(Layout<T>::type)) {
        Debug::LogError("PrefsStore: " + key + " is not a " + PrefsArrayTypeName(Layout<T>::type) +
                        " array");
        return {};
    }
    std::size_t count = (bytes.size() - 1) / stride;
    std::vector<T> values;
    values.reserve(count);
    std::uint32_t words[Layout<T>::components];
    const std::uint8_t* at = bytes.data() + 1;
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < Layout<T>::components; ++c, at += 4) {
            words[c] = TakeWord(at);
        }
        values.push_back(Layout<T>::Take(words));
    }
    return values;
}

template <class T>
std::vector<T> Filled(const T& def, int size) {
    return std::vector<T>(size > 0 ? static_cast<std::size_t>(size) : 0, def);
}

template <class T>
std::vector<T> GetNumericOr(const std::string& key, const T& def, int size) {
    if (!PlayerPrefs::HasKey(key)) {
        return Filled(def, size);
    }
    return GetNumeric<T>(key);
}

}  // namespace

// ---- booleans and 64-bit values -----------------------------------------------------------

bool PrefsStore::SetBool(const std::string& key, bool value) {
    try {
        PlayerPrefs::SetInt(key, value ? 1 : 0);
        return true;
    } catch (const engine::PlayerPrefsException& error) {
        Debug::LogError("PrefsStore: could not store " + key + ": " + error.what());
        return false;
    }
}

bool PrefsStore::GetBool(const std::string& key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

bool PrefsStore::GetBoolOr(const std::string& key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    return GetBool(key);
}

PrefsStore::LongParts PrefsStore::SplitLong(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    return {static_cast<int>(static_cast<std::uint32_t>(bits)),
            static_cast<int>(static_cast<std::uint32_t>(bits >> 32))};
}

void PrefsStore::SetLong(const std::string& key, std::int64_t value) {
    LongParts parts = SplitLong(value);
    PlayerPrefs::SetInt(key + SettingsKeys::longLowSuffix, parts.low);
    PlayerPrefs::SetInt(key + SettingsKeys::longHighSuffix, parts.high);
}

namespace {
std::int64_t JoinLong(int low, int high) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(high))
                                         << 32 |
                                     static_cast<std::uint32_t>(low));
}
}  // namespace

std::int64_t PrefsStore::GetLong(const std::string& key) {
    return GetLongOr(key, 0);
}

std::int64_t PrefsStore::GetLongOr(const std::string& key, std::int64_t defaultValue) {
    LongParts fallback = SplitLong(defaultValue);
    int low = PlayerPrefs::GetInt(key + SettingsKeys::longLowSuffix, fallback.low);
    int high = PlayerPrefs::GetInt(key + SettingsKeys::longHighSuffix, fallback.high);
    return JoinLong(low, high);
}

// ---- single values ------------------------------------------------------------------------

bool PrefsStore::SetVector2(const std::string& key, const Vector2& v) {
    return SetFloatArray(key, {v.x, v.y});
}
bool PrefsStore::SetVector3(const std::string& key, const Vector3& v) {
    return SetFloatArray(key, {v.x, v.y, v.z});
}
bool PrefsStore::SetQuaternion(const std::string& key, const Quaternion& q) {
    return SetFloatArray(key, {q.x, q.y, q.z, q.w});
}
bool PrefsStore::SetColor(const std::string& key, const Color& c) {
    return SetFloatArray(key, {c.r, c.g, c.b, c.a});
}

Vector2 PrefsStore::GetVector2(const std::string& key) {
    std::vector<float> f = GetFloatArray(key);
    return f.size() < 2 ? Vector2::zero() : Vector2(f[0], f[1]);
}
Vector3 PrefsStore::GetVector3(const std::string& key) {
    std::vector<float> f = GetFloatArray(key);
    return f.size() < 3 ? Vector3::zero() : Vector3(f[0], f[1], f[2]);
}
Quaternion PrefsStore::GetQuaternion(const std::string& key) {
    std::vector<float> f = GetFloatArray(key);
    return f.size() < 4 ? Quaternion::identity() : Quaternion(f[0], f[1], f[2], f[3]);
}
Color PrefsStore::GetColor(const std::string& key) {
    std::vector<float> f = GetFloatArray(key);
    return f.size() < 4 ? Color(0.0f, 0.0f, 0.0f, 0.0f) : Color(f[0], f[1], f[2], f[3]);
}

Vector2 PrefsStore::GetVector2Or(const std::string& key, const Vector2& def) {
    return PlayerPrefs::HasKey(key) ? GetVector2(key) : def;
}
Vector3 PrefsStore::GetVector3Or(const std::string& key, const Vector3& def) {
    return PlayerPrefs::HasKey(key) ? GetVector3(key) : def;
}
Quaternion PrefsStore::GetQuaternionOr(const std::string& key, const Quaternion& def) {
    return PlayerPrefs::HasKey(key) ? GetQuaternion(key) : def;
}
Color PrefsStore::GetColorOr(const std::string& key, const Color& def) {
    return PlayerPrefs::HasKey(key) ? GetColor(key) : def;
}

// ---- numeric arrays -----------------------------------------------------------------------

bool PrefsStore::SetIntArray(const std::string& key, const std::vector<int>& values) {
    return SetNumeric(key, values);
}
bool PrefsStore::SetFloatArray(const std::string& key, const std::vector<float>& values) {
    return SetNumeric(key, values);
}
bool PrefsStore::SetVector2Array(const std::string& key, const std::vector<Vector2>& values) {
    return SetNumeric(key, values);
}
bool PrefsStore::SetVector3Array(const std::string& key, const std::vector<Vector3>& values) {
    return SetNumeric(key, values);
}
bool PrefsStore::SetQuaternionArray(const std::string& key, const std::vector<Quaternion>& values) {
    return SetNumeric(key, values);
}
bool PrefsStore::SetColorArray(const std::string& key, const std::vector<Color>& values) {
    return SetNumeric(key, values);
}

std::vector<int> PrefsStore::GetIntArray(const std::string& key) {
    return GetNumeric<int>(key);
}
std::vector<float> PrefsStore::GetFloatArray(const std::string& key) {
    return GetNumeric<float>(key);
}
std::vector<Vector2> PrefsStore::GetVector2Array(const std::string& key) {
    return GetNumeric<Vector2>(key);
}
std::vector<Vector3> PrefsStore::GetVector3Array(const std::string& key) {
    return GetNumeric<Vector3>(key);
}
std::vector<Quaternion> PrefsStore::GetQuaternionArray(const std::string& key) {
    return GetNumeric<Quaternion>(key);
}
std::vector<Color> PrefsStore::GetColorArray(const std::string& key) {
    return GetNumeric<Color>(key);
}

std::vector<int> PrefsStore::GetIntArrayOr(const std::string& key, int def, int size) {
    return GetNumericOr(key, def, size);
}
std::vector<float> PrefsStore::GetFloatArrayOr(const std::string& key, float def, int size) {
    return GetNumericOr(key, def, size);
}
std::vector<Vector2> PrefsStore::GetVector2ArrayOr(const std::string& key, const Vector2& def,
                                                   int size) {
    return GetNumericOr(key, def, size);
}
std::vector<Vector3> PrefsStore::GetVector3ArrayOr(const std::string& key, const Vector3& def,
                                                   int size) {
    return GetNumericOr(key, def, size);
}
std::vector<Quaternion> PrefsStore::GetQuaternionArrayOr(const std::string& key,
                                                         const Quaternion& def, int size) {
    return GetNumericOr(key, def, size);
}
std::vector<Color> PrefsStore::GetColorArrayOr(const std::string& key, const Color& def, int size) {
    return GetNumericOr(key, def, size);
}

// ---- bool arrays --------------------------------------------------------------------------

bool PrefsStore::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    std::vector<std::uint8_t> image(5 + (values.size() + 7) / 8, 0);
    image[0] = static_cast<std::uint8_t>(PrefsArrayType::Bool);
    PutWord(image.data() + 1, static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) {
            image[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
    }
    return StoreImage(key, image);
}

std::vector<bool> PrefsStore::GetBoolArray(const std::string& key) {
    std::optional<std::vector<std::uint8_t>> image = LoadImage(key);
    if (!image) {
        return {};
    }
    const std::vector<std::uint8_t>& bytes = *image;
    if (bytes.size() < 5) {
        LogCorrupt(key);
        return {};
    }
    if (bytes[0] != static_cast<std::uint8_t>(PrefsArrayType::Bool)) {
        Debug::LogError("PrefsStore: " + key + " is not a bool array");
        return {};
    }
    auto count = static_cast<std::int32_t>(TakeWord(bytes.data() + 1));
    if (count < 0) {
        LogCorrupt(key);
        return {};
    }
    // Fewer stored bits than the count: the rest read as false.
    std::vector<bool> values(static_cast<std::size_t>(count), false);
    std::size_t stored = (bytes.size() - 5) * 8;
    for (std::size_t i = 0; i < values.size() && i < stored; ++i) {
        values[i] = (bytes[5 + i / 8] >> (i % 8)) & 1u;
    }
    return values;
}

std::vector<bool> PrefsStore::GetBoolArrayOr(const std::string& key, bool def, int size) {
    if (!PlayerPrefs::HasKey(key)) {
        return Filled(def, size);
    }
    return GetBoolArray(key);
}

// ---- string arrays ------------------------------------------------------------------------

bool PrefsStore::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    std::vector<std::uint8_t> header(values.size() + 1);
    header[0] = static_cast<std::uint8_t>(PrefsArrayType::String);
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::size_t units = engine::Utf16Length(values[i]);
        if (units >= 256) {
            Debug::LogError(
                "PrefsStore: a string of 256 or more UTF-16 units cannot be stored under " + key);
            return false;
        }
        header[i + 1] = static_cast<std::uint8_t>(units);
        textBytes += values[i].size();
    }
    std::string text = engine::Base64::Encode(header);
    text.reserve(text.size() + 1 + textBytes);
    text.push_back(FoundationNames::stringArraySeparator);
    for (const std::string& value : values) {
        text += value;
    }
    return StoreText(key, std::move(text));
}

std::vector<std::string> PrefsStore::GetStringArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) {
        return {};
    }
    std::string stored = PlayerPrefs::GetString(key);
    std::size_t separator = stored.find(FoundationNames::stringArraySeparator);
    if (separator == std::string::npos || separator < 4) {
        LogCorrupt(key);
        return {};
    }
    std::vector<std::uint8_t> header;
    if (!engine::Base64::Decode(std::string_view(stored).substr(0, separator), header)) {
        LogCorrupt(key);
        return {};
    }
    if (header.empty() || header[0] != static_cast<std::uint8_t>(PrefsArrayType::String)) {
        Debug::LogError("PrefsStore: " + key + " is not a string array");
        return {};
    }
    // Lengths count UTF-16 code units of the texts after the separator.
    std::u16string texts = engine::ToUtf16(std::string_view(stored).substr(separator + 1));
    std::vector<std::string> values;
    values.reserve(header.size() - 1);
    std::size_t at = 0;
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::size_t length = header[i];
        if (at + length > texts.size()) {
            LogCorrupt(key);
            return {};
        }
        values.push_back(engine::FromUtf16(std::u16string_view(texts).substr(at, length)));
        at += length;
    }
    return values;
}

std::vector<std::string> PrefsStore::GetStringArrayOr(const std::string& key,
                                                      const std::string& def, int size) {
    if (!PlayerPrefs::HasKey(key)) {
        return Filled(def, size);
    }
    return GetStringArray(key);
}

// ---- type report --------------------------------------------------------------------------

void PrefsStore::LogArrayType(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    // A string array's value is Base64 only up to its separator.
    std::string_view image(stored);
    image = image.substr(0, image.find(FoundationNames::stringArraySeparator));
    std::vector<std::uint8_t> bytes;
    if (!engine::Base64::Decode(image, bytes) || bytes.empty()) {
        return;
    }
    Debug::Log("PrefsStore: " + key + " is a " +
               PrefsArrayTypeName(static_cast<PrefsArrayType>(bytes[0])) + " array");
}

}  // namespace blockbox
