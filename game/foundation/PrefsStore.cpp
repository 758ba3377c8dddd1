// Sections:
//   element layouts     Layout<T>: type code, 32-bit components, the single value's zero
//   array images        ArrayImage<T>: numeric, bool and string images to text and back
//   storage             the typed templates over PlayerPrefs, and their instances
//   booleans, 64-bit values, type report
#include "game/foundation/PrefsStore.h"

#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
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

// LogArrayType casts a raw stored byte to the enum, so a value outside the cases can arrive here
// and falls through to "Unknown".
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

// The bit pattern is stored rather than a rounded number, so a float comes back exactly, negative
// zero included: 1.0f is held as 0x3F800000.
template <>
struct Layout<float> {
    static constexpr PrefsArrayType type = PrefsArrayType::Float;
    static constexpr int components = 1;
    static void Put(const float& v, std::uint32_t* w) { w[0] = std::bit_cast<std::uint32_t>(v); }
    static float Take(const std::uint32_t* w) { return std::bit_cast<float>(w[0]); }
};

// The casts keep all 32 bits, so -1 is held as 0xFFFFFFFF and comes back as -1. Like the float
// layout it has no Zero, so GetValue cannot be instantiated for it.
template <>
struct Layout<int> {
    static constexpr PrefsArrayType type = PrefsArrayType::Int;
    static constexpr int components = 1;
    static void Put(const int& v, std::uint32_t* w) { w[0] = static_cast<std::uint32_t>(v); }
    static int Take(const std::uint32_t* w) { return static_cast<int>(w[0]); }
};

// Reinterprets the bits without converting the number; Float undoes it exactly.
inline std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
inline float Float(std::uint32_t w) {
    return std::bit_cast<float>(w);
}

// Put and Take must keep the same component order. Changing it would make values already stored
// come back with their components swapped.
template <>
struct Layout<Vector2> {
    static constexpr PrefsArrayType type = PrefsArrayType::Vector2;
    static constexpr int components = 2;
    static void Put(const Vector2& v, std::uint32_t* w) {
        w[0] = Bits(v.x);
        w[1] = Bits(v.y);
    }
    static Vector2 Take(const std::uint32_t* w) { return {Float(w[0]), Float(w[1])}; }
    static Vector2 Zero() { return Vector2::zero(); }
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
    static Vector3 Zero() { return Vector3::zero(); }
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
    // The identity rotation, not four zeros: a rotation that cannot be read comes back as no turn.
    static Quaternion Zero() { return Quaternion::identity(); }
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
    // Alpha is zero too, so a colour that cannot be read comes back fully transparent.
    static Color Zero() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }
};

// ---- array images --------------------------------------------------------------------------

// Little-endian whatever the host, so images move between devices unchanged.
void PutWord(std::uint8_t* at, std::uint32_t word) {
    // The word 0x01020304 is written as the bytes 04 03 02 01.
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
    at[2] = static_cast<std::uint8_t>(word >> 16);
    at[3] = static_cast<std::uint8_t>(word >> 24);
}

std::uint32_t TakeWord(const std::uint8_t* at) {
    // Each byte is widened to unsigned before its shift; otherwise it would be promoted to a
    // signed int, and a top byte of 128 or more would reach the sign bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void LogCorrupt(const std::string& key) {
    Debug::LogError("PrefsStore: corrupt data under key " + key);
}

void LogWrongType(const std::string& key, const char* typeName) {
    Debug::LogError("PrefsStore: " + key + " is not a " + typeName + " array");
}

// The bytes of a Base64 image; nullopt (logged as corrupt) when the text is not Base64.
std::optional<std::vector<std::uint8_t>> DecodeImage(const std::string& key,
                                                     std::string_view text) {
    std::vector<std::uint8_t> bytes;
    if (!engine::Base64::Decode(text, bytes)) {
        LogCorrupt(key);
        return std::nullopt;
    }
    return bytes;
}

// How an array of T becomes the stored text and back. Encode gives nullopt when the values
// cannot be stored, Decode when the text is not such an image; both log why.
template <class T>
struct ArrayImage {
    // [type code][components, 4 bytes each]; the count is (length - 1) / stride.
    static constexpr std::size_t stride = 4 * Layout<T>::components;

    // The key is unnamed because this form has no failure to log; the parameter stays so that
    // SetArray can call each ArrayImage alike.
    static std::optional<std::string> Encode(const std::string&, const std::vector<T>& values) {
        // One type byte plus the elements: two Vector3 values take 1 + 12 * 2 = 25 bytes. An empty
        // array still stores its type byte, which sets it apart from damaged data.
        std::vector<std::uint8_t> image(1 + stride * values.size());
        image[0] = static_cast<std::uint8_t>(Layout<T>::type);
        std::uint8_t* at = image.data() + 1;
        std::uint32_t words[Layout<T>::components];
        for (const T& value : values) {
            Layout<T>::Put(value, words);
            for (std::uint32_t word : words) {
                PutWord(at, word);
                at += 4;
            }
        }
        return engine::Base64::Encode(image);
    }

    static std::optional<std::vector<T>> Decode(const std::string& key, const std::string& text) {
        std::optional<std::vector<std::uint8_t>> image = DecodeImage(key, text);
        if (!image) {
            return std::nullopt;
        }
        const std::vector<std::uint8_t>& bytes = *image;
        // The empty test must come first, since size() - 1 would wrap around on zero bytes. Length
        // is judged before type, so one stored Vector2 (9 bytes) read as Vector3 is logged as
        // corrupt because 8 is no multiple of 12, while three of them (25 bytes) get as far as the
        // type check.
        if (bytes.empty() || (bytes.size() - 1) % stride != 0) {
            LogCorrupt(key);
            return std::nullopt;
        }
        if (bytes[0] != static_cast<std::uint8_t>(Layout<T>::type)) {
            LogWrongType(key, PrefsArrayTypeName(Layout<T>::type));
            return std::nullopt;
        }
        // The length check above makes this division exact, so the loops below read up to the last
        // byte and no further.
        std::vector<T> values((bytes.size() - 1) / stride);
        std::uint32_t words[Layout<T>::components];
        const std::uint8_t* at = bytes.data() + 1;
        for (T& value : values) {
            for (std::uint32_t& word : words) {
                word = TakeWord(at);
                at += 4;
            }
            value = Layout<T>::Take(words);
        }
        return values;
    }
};

// [2][count, int32 LE][bits, bit i of byte i / 8, LSB first].
template <>
struct ArrayImage<bool> {
    // One type byte and four count bytes. The count has to be stored because the bits are rounded
    // up to whole bytes, so the length alone cannot tell 9 values from 16.
    static constexpr std::size_t header = 5;

    static std::optional<std::string> Encode(const std::string&, const std::vector<bool>& values) {
        // Rounds up to whole bytes: 10 values need (10 + 7) / 8 = 2 bytes after the header, 7 in
        // all. The zero fill matters, as the loop below only sets the bits of true values.
        std::vector<std::uint8_t> image(header + (values.size() + 7) / 8, 0);
        image[0] = static_cast<std::uint8_t>(PrefsArrayType::Bool);
        PutWord(image.data() + 1, static_cast<std::uint32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i]) {
                // Value 9 lands in byte 5 + 1 = 6 as bit 1, mask 2.
                image[header + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
            }
        }
        return engine::Base64::Encode(image);
    }

    static std::optional<std::vector<bool>> Decode(const std::string& key,
                                                   const std::string& text) {
        std::optional<std::vector<std::uint8_t>> image = DecodeImage(key, text);
        if (!image) {
            return std::nullopt;
        }
        const std::vector<std::uint8_t>& bytes = *image;
        if (bytes.size() < header) {
            LogCorrupt(key);
            return std::nullopt;
        }
        if (bytes[0] != static_cast<std::uint8_t>(PrefsArrayType::Bool)) {
            LogWrongType(key, "bool");
            return std::nullopt;
        }
        // A count beyond the stored bits is damage, not a request to allocate that many.
        auto count = static_cast<std::int32_t>(TakeWord(bytes.data() + 1));
        // The negative test must precede the cast, which would turn the count into a huge unsigned
        // number. With 7 bytes stored, counts up to (7 - 5) * 8 = 16 pass.
        if (count < 0 || static_cast<std::size_t>(count) > (bytes.size() - header) * 8) {
            LogCorrupt(key);
            return std::nullopt;
        }
        std::vector<bool> values(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = (bytes[header + i / 8] >> (i % 8)) & 1u;
        }
        return values;
    }
};

// Base64 of [3][UTF-16 length of each string], the separator, then the strings.
template <>
struct ArrayImage<std::string> {
    // Each length is kept in a single header byte, so 255 is the largest that fits.
    static constexpr std::size_t longestUnits = 255;

    static std::optional<std::string> Encode(const std::string& key,
                                             const std::vector<std::string>& values) {
        std::vector<std::uint8_t> header(values.size() + 1);
        header[0] = static_cast<std::uint8_t>(PrefsArrayType::String);
        std::size_t textBytes = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Counted in UTF-16 units, not bytes, because Decode cuts the texts by such units: "é"
            // is 2 bytes in UTF-8 but 1 unit, and a character outside the basic plane is 2 units.
            std::size_t units = engine::Utf16Length(values[i]);
            if (units > longestUnits) {
                Debug::LogError(
                    "PrefsStore: a string of 256 or more UTF-16 units cannot be stored under " +
                    key);
                // One string that is too long rejects the whole array. SetArray then returns
                // before storing, so the previous value under the key stays.
                return std::nullopt;
            }
            header[i + 1] = static_cast<std::uint8_t>(units);
            textBytes += values[i].size();
        }
        std::string text = engine::Base64::Encode(header);
        // Reserves for the header text, one separator and all string bytes, so the appends below
        // need no further allocation.
        text.reserve(text.size() + 1 + textBytes);
        text.push_back(FoundationNames::stringArraySeparator);
        for (const std::string& value : values) {
            // The texts are joined with nothing between them; only the lengths in the header tell
            // where each ends. For "ab" and "c" the header holds the type code, 2 and 1, and the
            // text part is "abc".
            text += value;
        }
        return text;
    }

    static std::optional<std::vector<std::string>> Decode(const std::string& key,
                                                          const std::string& stored) {
        // The first separator ends the header. Later ones belong to the strings, which may
        // therefore contain that character themselves.
        std::size_t separator = stored.find(FoundationNames::stringArraySeparator);
        // Even an empty array has a one-byte header, which Base64 writes as 4 characters, so a
        // separator before index 4 cannot come from Encode.
        if (separator == std::string::npos || separator < 4) {
            LogCorrupt(key);
            return std::nullopt;
        }
        std::optional<std::vector<std::uint8_t>> header =
            DecodeImage(key, std::string_view(stored).substr(0, separator));
        if (!header) {
            return std::nullopt;
        }
        if (header->empty() || (*header)[0] != static_cast<std::uint8_t>(PrefsArrayType::String)) {
            LogWrongType(key, "string");
            return std::nullopt;
        }
        // Lengths count UTF-16 code units of the texts after the separator.
        std::u16string texts = engine::ToUtf16(std::string_view(stored).substr(separator + 1));
        std::vector<std::string> values;
        values.reserve(header->size() - 1);
        std::size_t at = 0;
        for (std::size_t i = 1; i < header->size(); ++i) {
            std::size_t length = (*header)[i];
            // Lengths that run past the text mean damage, and the strings already cut are dropped
            // with the rest. Text left over after the last length is ignored.
            if (at + length > texts.size()) {
                LogCorrupt(key);
                return std::nullopt;
            }
            // Cuts by UTF-16 units and converts each piece back on its own: with lengths 2 and 1,
            // "abc" gives "ab" from 0 and "c" from 2.
            values.push_back(engine::FromUtf16(std::u16string_view(texts).substr(at, length)));
            at += length;
        }
        return values;
    }
};

// True while the storage writes its file; a stored value is otherwise held in memory only.
bool StorageWrites() {
    return PlayerPrefs::fileWritable();
}

}  // namespace

// ---- storage ------------------------------------------------------------------------------

template <class T>
bool PrefsStore::SetArray(const std::string& key, const std::vector<T>& values) {
    // A false result has two meanings: the values could not be encoded and nothing was set, or
    // they were set but the storage is not writing its file.
    std::optional<std::string> text = ArrayImage<T>::Encode(key, values);
    if (!text) {
        return false;
    }
    PlayerPrefs::SetString(key, std::move(*text));
    return StorageWrites();
}

template <class T>
std::vector<T> PrefsStore::GetArray(const std::string& key) {
    // A missing key is an ordinary empty result and is not logged. Data that cannot be decoded
    // also gives an empty array, but Decode has logged the reason by then.
    if (!PlayerPrefs::HasKey(key)) {
        return {};
    }
    return ArrayImage<T>::Decode(key, PlayerPrefs::GetString(key)).value_or(std::vector<T>());
}

template <class T>
std::vector<T> PrefsStore::GetArrayOr(const std::string& key, const T& def, int size) {
    // The default fills in only for a missing key; a key with damaged or wrongly typed data gives
    // an empty array instead. A size of zero or less gives an empty array, as the cast of a
    // negative size would ask for a huge one.
    if (!PlayerPrefs::HasKey(key)) {
        return std::vector<T>(size > 0 ? static_cast<std::size_t>(size) : 0, def);
    }
    return GetArray<T>(key);
}

// A single value is stored as a float array of its components, so its image carries the Float code
// and not that of T. GetValue reads it back; GetArray of T would report a wrong type. A Color
// takes 1 + 4 * 4 = 17 bytes.
template <class T>
bool PrefsStore::SetValue(const std::string& key, const T& value) {
    std::uint32_t words[Layout<T>::components];
    Layout<T>::Put(value, words);
    std::vector<float> components;
    for (std::uint32_t word : words) {
        components.push_back(Float(word));
    }
    return SetArray(key, components);
}

template <class T>
T PrefsStore::GetValue(const std::string& key) {
    std::vector<float> components = GetArray<float>(key);
    // Covers a missing key, undecodable data (both arrive as an empty array) and too few
    // components. Extra components are ignored, so a stored Color read as a Vector2 gives its r
    // and g.
    if (components.size() < static_cast<std::size_t>(Layout<T>::components)) {
        return Layout<T>::Zero();
    }
    std::uint32_t words[Layout<T>::components];
    for (int i = 0; i < Layout<T>::components; ++i) {
        words[i] = Bits(components[i]);
    }
    return Layout<T>::Take(words);
}

// The default stands in only for a missing key; one that exists but cannot be read gives the
// layout's Zero value.
template <class T>
T PrefsStore::GetValueOr(const std::string& key, const T& def) {
    return PlayerPrefs::HasKey(key) ? GetValue<T>(key) : def;
}

// The template bodies are in this source file, so other files can link only against the instances
// made here. A new element type needs a Layout or its own ArrayImage, and a line in the list
// below.
#define BLOCKBOX_PREFS_ARRAY(T)                                                       \
    template bool PrefsStore::SetArray<T>(const std::string&, const std::vector<T>&); \
    template std::vector<T> PrefsStore::GetArray<T>(const std::string&);              \
    template std::vector<T> PrefsStore::GetArrayOr<T>(const std::string&, const T&, int);
// Separate from the array list because GetValue needs Layout<T>::Zero, which int, float, bool and
// std::string do not have.
#define BLOCKBOX_PREFS_VALUE(T)                                          \
    template bool PrefsStore::SetValue<T>(const std::string&, const T&); \
    template T PrefsStore::GetValue<T>(const std::string&);              \
    template T PrefsStore::GetValueOr<T>(const std::string&, const T&);

BLOCKBOX_PREFS_ARRAY(int)
BLOCKBOX_PREFS_ARRAY(float)
BLOCKBOX_PREFS_ARRAY(bool)
BLOCKBOX_PREFS_ARRAY(std::string)
BLOCKBOX_PREFS_ARRAY(Vector2)
BLOCKBOX_PREFS_ARRAY(Vector3)
BLOCKBOX_PREFS_ARRAY(Quaternion)
BLOCKBOX_PREFS_ARRAY(Color)
BLOCKBOX_PREFS_VALUE(Vector2)
BLOCKBOX_PREFS_VALUE(Vector3)
BLOCKBOX_PREFS_VALUE(Quaternion)
BLOCKBOX_PREFS_VALUE(Color)

#undef BLOCKBOX_PREFS_ARRAY
#undef BLOCKBOX_PREFS_VALUE

// ---- booleans and 64-bit values -----------------------------------------------------------

bool PrefsStore::SetBool(const std::string& key, bool value) {
    // The value is set either way; the result only tells whether the storage is writing its file.
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    return StorageWrites();
}

bool PrefsStore::GetBool(const std::string& key) {
    // Only a stored 1 counts as true, so any other number reads as false, as does a missing key.
    return PlayerPrefs::GetInt(key, 0) == 1;
}

bool PrefsStore::GetBoolOr(const std::string& key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    return GetBool(key);
}

// Cuts the 64 bits into two ints, going through unsigned types so that the shift brings in no sign
// bits. 4294967301 (2 to the power 32, plus 5) gives low 5 and high 1; -1 gives -1 in both halves.
PrefsStore::LongParts PrefsStore::SplitLong(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    return {static_cast<int>(static_cast<std::uint32_t>(bits)),
            static_cast<int>(static_cast<std::uint32_t>(bits >> 32))};
}

// The number lives under two suffixed keys and none under the plain key, so HasKey(key) does not
// tell whether a long is stored.
void PrefsStore::SetLong(const std::string& key, std::int64_t value) {
    LongParts parts = SplitLong(value);
    PlayerPrefs::SetInt(key + SettingsKeys::longLowSuffix, parts.low);
    PlayerPrefs::SetInt(key + SettingsKeys::longHighSuffix, parts.high);
}

std::int64_t PrefsStore::GetLong(const std::string& key) {
    return GetLongOr(key, 0);
}

std::int64_t PrefsStore::GetLongOr(const std::string& key, std::int64_t defaultValue) {
    // The default is split the same way, so when both halves are missing the two fallbacks join to
    // exactly defaultValue.
    LongParts fallback = SplitLong(defaultValue);
    // Cast to unsigned 32 bits before joining: a low half of -1 would otherwise be sign-extended
    // and overwrite the high half. With high 0 it must give 4294967295, not -1.
    auto low = static_cast<std::uint32_t>(
        PlayerPrefs::GetInt(key + SettingsKeys::longLowSuffix, fallback.low));
    auto high = static_cast<std::uint32_t>(
        PlayerPrefs::GetInt(key + SettingsKeys::longHighSuffix, fallback.high));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

// ---- type report --------------------------------------------------------------------------

void PrefsStore::LogArrayType(const std::string& key) {
    std::string stored = PlayerPrefs::GetString(key);
    // A string array's value is Base64 only up to its separator.
    std::string_view image(stored);
    // When there is no separator, find returns npos and substr keeps the whole text, which is the
    // case for numeric and bool arrays.
    image = image.substr(0, image.find(FoundationNames::stringArraySeparator));
    std::vector<std::uint8_t> bytes;
    // Text that is not Base64 or holds no bytes ends without a message, as it has no type byte to
    // report.
    if (!engine::Base64::Decode(image, bytes) || bytes.empty()) {
        return;
    }
    // Only the first byte is looked at, so damage further on does not show here. A value written
    // by SetValue is reported as a Float array.
    Debug::Log("PrefsStore: " + key + " is a " +
               PrefsArrayTypeName(static_cast<PrefsArrayType>(bytes[0])) + " array");
}

}  // namespace blockbox
