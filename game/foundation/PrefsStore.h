#pragma once
// Typed values over the engine's settings (which hold only ints, floats and strings):
// booleans, 64-bit values, vectors, quaternions, colours and typed arrays.
//
// Stored forms (the saved levels' columns use them, so they never change):
// - bool: the int 1 or 0.
// - 64-bit value: two ints, the low half under key + SettingsKeys::longLowSuffix, the high
//   half under key + SettingsKeys::longHighSuffix.
// - numeric array: Base64 of [type code][components, 4 bytes each, little-endian], floats in
//   IEEE single precision; the element count is (length - 1) / (4 * components).
// - bool array: Base64 of [2][count, int32 LE][bits, bit i of byte i / 8, LSB first].
// - string array: Base64 of [3][UTF-16 length of each string, one byte each], then
//   FoundationNames::stringArraySeparator, then the strings one after another.
// - a single Vector2, Vector3, Quaternion or Color: a float array of its components.
//
// Readers never fail: a missing key gives false, 0, zero values, the given default or an
// empty array. A stored value that is not such an image (bad length, wrong type code, not
// Base64 at all) gives the empty result and one error log naming the key; nothing is
// repaired or deleted. Writers return false only when the settings storage refuses the
// write (engine::PlayerPrefsException). Main thread only, like the settings themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace blockbox {

// The type code in byte 0 of an array image.
enum class PrefsArrayType : std::uint8_t {
    Float = 0,
    Int = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
};

// "Float", "Int", ... ; "Unknown" for a code outside the table.
const char* PrefsArrayTypeName(PrefsArrayType type);

class PrefsStore {
public:
    PrefsStore() = delete;

    // ---- booleans ----
    static bool SetBool(const std::string& key, bool value);
    // True only when the stored int is exactly 1.
    static bool GetBool(const std::string& key);
    static bool GetBoolOr(const std::string& key, bool defaultValue);

    // ---- 64-bit values ----
    struct LongParts {
        int low = 0;
        int high = 0;
    };
    // Throws engine::PlayerPrefsException when the storage refuses a write.
    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    // A missing half reads as that half of the default.
    static std::int64_t GetLongOr(const std::string& key, std::int64_t defaultValue);
    static LongParts SplitLong(std::int64_t value);

    // ---- single values (float arrays of their components) ----
    static bool SetVector2(const std::string& key, const engine::Vector2& value);
    static bool SetVector3(const std::string& key, const engine::Vector3& value);
    static bool SetQuaternion(const std::string& key, const engine::Quaternion& value);
    static bool SetColor(const std::string& key, const engine::Color& value);
    // Too few stored components give zero, the identity quaternion or Color(0, 0, 0, 0).
    static engine::Vector2 GetVector2(const std::string& key);
    static engine::Vector3 GetVector3(const std::string& key);
    static engine::Quaternion GetQuaternion(const std::string& key);
    static engine::Color GetColor(const std::string& key);
    // The default only when the key is missing.
    static engine::Vector2 GetVector2Or(const std::string& key, const engine::Vector2& def);
    static engine::Vector3 GetVector3Or(const std::string& key, const engine::Vector3& def);
    static engine::Quaternion GetQuaternionOr(const std::string& key,
                                              const engine::Quaternion& def);
    static engine::Color GetColorOr(const std::string& key, const engine::Color& def);

    // ---- numeric arrays ----
    static bool SetIntArray(const std::string& key, const std::vector<int>& values);
    static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
    static bool SetVector2Array(const std::string& key, const std::vector<engine::Vector2>& values);
    static bool SetVector3Array(const std::string& key, const std::vector<engine::Vector3>& values);
    static bool SetQuaternionArray(const std::string& key,
                                   const std::vector<engine::Quaternion>& values);
    static bool SetColorArray(const std::string& key, const std::vector<engine::Color>& values);

    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<engine::Vector2> GetVector2Array(const std::string& key);
    static std::vector<engine::Vector3> GetVector3Array(const std::string& key);
    static std::vector<engine::Quaternion> GetQuaternionArray(const std::string& key);
    static std::vector<engine::Color> GetColorArray(const std::string& key);

    // A missing key gives `size` copies of `def` (a negative size none); else as above.
    static std::vector<int> GetIntArrayOr(const std::string& key, int def, int size);
    static std::vector<float> GetFloatArrayOr(const std::string& key, float def, int size);
    static std::vector<engine::Vector2> GetVector2ArrayOr(const std::string& key,
                                                          const engine::Vector2& def, int size);
    static std::vector<engine::Vector3> GetVector3ArrayOr(const std::string& key,
                                                          const engine::Vector3& def, int size);
    static std::vector<engine::Quaternion> GetQuaternionArrayOr(const std::string& key,
                                                                const engine::Quaternion& def,
                                                                int size);
    static std::vector<engine::Color> GetColorArrayOr(const std::string& key,
                                                      const engine::Color& def, int size);

    // ---- bool arrays ----
    static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static std::vector<bool> GetBoolArrayOr(const std::string& key, bool def, int size);

    // ---- string arrays ----
    // Each string must be shorter than 256 UTF-16 code units; otherwise nothing is stored,
    // the key is logged and the result is false.
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);
    static std::vector<std::string> GetStringArrayOr(const std::string& key, const std::string& def,
                                                     int size);

    // Logs which array type the key holds (nothing when it holds no image).
    static void LogArrayType(const std::string& key);
};

}  // namespace blockbox
