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
// empty array. A stored value that is not such an image (bad length, wrong type code, a bool
// count its bytes cannot hold, not Base64 at all) gives the empty result and one error log
// naming the key; nothing is repaired or deleted. Writers return false when the settings
// storage cannot write its file at the moment (engine::PlayerPrefs::fileWritable): the value
// is then held in memory only, and written when the file takes writes again. Main thread
// only, like the settings themselves.
//
// Every rule lives once, in the typed templates SetArray/GetArray/GetArrayOr and
// SetValue/GetValue/GetValueOr; the named functions below are the forms the game calls.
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

    // ---- typed arrays: int, float, bool, std::string, Vector2, Vector3, Quaternion, Color ----
    template <class T>
    static bool SetArray(const std::string& key, const std::vector<T>& values);
    // Empty when the key is missing (no log) or its image is rejected.
    template <class T>
    static std::vector<T> GetArray(const std::string& key);
    // A missing key gives `size` copies of `def` (a negative size none); else as GetArray.
    template <class T>
    static std::vector<T> GetArrayOr(const std::string& key, const T& def, int size);

    // ---- single values, stored as float arrays: Vector2, Vector3, Quaternion, Color ----
    template <class T>
    static bool SetValue(const std::string& key, const T& value);
    // Too few stored components give zero, the identity quaternion or Color(0, 0, 0, 0).
    template <class T>
    static T GetValue(const std::string& key);
    // The default only when the key is missing.
    template <class T>
    static T GetValueOr(const std::string& key, const T& def);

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
    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    // A missing half reads as that half of the default.
    static std::int64_t GetLongOr(const std::string& key, std::int64_t defaultValue);
    static LongParts SplitLong(std::int64_t value);

    // ---- the named forms ----
    static bool SetVector2(const std::string& key, const engine::Vector2& v) {
        return SetValue(key, v);
    }
    static bool SetVector3(const std::string& key, const engine::Vector3& v) {
        return SetValue(key, v);
    }
    static bool SetQuaternion(const std::string& key, const engine::Quaternion& v) {
        return SetValue(key, v);
    }
    static bool SetColor(const std::string& key, const engine::Color& v) {
        return SetValue(key, v);
    }
    static engine::Vector2 GetVector2(const std::string& key) {
        return GetValue<engine::Vector2>(key);
    }
    static engine::Vector3 GetVector3(const std::string& key) {
        return GetValue<engine::Vector3>(key);
    }
    static engine::Quaternion GetQuaternion(const std::string& key) {
        return GetValue<engine::Quaternion>(key);
    }
    static engine::Color GetColor(const std::string& key) { return GetValue<engine::Color>(key); }
    static engine::Vector2 GetVector2Or(const std::string& key, const engine::Vector2& def) {
        return GetValueOr(key, def);
    }
    static engine::Vector3 GetVector3Or(const std::string& key, const engine::Vector3& def) {
        return GetValueOr(key, def);
    }
    static engine::Quaternion GetQuaternionOr(const std::string& key,
                                              const engine::Quaternion& def) {
        return GetValueOr(key, def);
    }
    static engine::Color GetColorOr(const std::string& key, const engine::Color& def) {
        return GetValueOr(key, def);
    }

    static bool SetIntArray(const std::string& key, const std::vector<int>& v) {
        return SetArray(key, v);
    }
    static bool SetFloatArray(const std::string& key, const std::vector<float>& v) {
        return SetArray(key, v);
    }
    static bool SetVector2Array(const std::string& key, const std::vector<engine::Vector2>& v) {
        return SetArray(key, v);
    }
    static bool SetVector3Array(const std::string& key, const std::vector<engine::Vector3>& v) {
        return SetArray(key, v);
    }
    static bool SetQuaternionArray(const std::string& key,
                                   const std::vector<engine::Quaternion>& v) {
        return SetArray(key, v);
    }
    static bool SetColorArray(const std::string& key, const std::vector<engine::Color>& v) {
        return SetArray(key, v);
    }
    static bool SetBoolArray(const std::string& key, const std::vector<bool>& v) {
        return SetArray(key, v);
    }
    // Each string must be shorter than 256 UTF-16 code units; otherwise nothing is stored,
    // the key is logged and the result is false.
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& v) {
        return SetArray(key, v);
    }

    static std::vector<int> GetIntArray(const std::string& key) { return GetArray<int>(key); }
    static std::vector<float> GetFloatArray(const std::string& key) { return GetArray<float>(key); }
    static std::vector<engine::Vector2> GetVector2Array(const std::string& key) {
        return GetArray<engine::Vector2>(key);
    }
    static std::vector<engine::Vector3> GetVector3Array(const std::string& key) {
        return GetArray<engine::Vector3>(key);
    }
    static std::vector<engine::Quaternion> GetQuaternionArray(const std::string& key) {
        return GetArray<engine::Quaternion>(key);
    }
    static std::vector<engine::Color> GetColorArray(const std::string& key) {
        return GetArray<engine::Color>(key);
    }
    static std::vector<bool> GetBoolArray(const std::string& key) { return GetArray<bool>(key); }
    static std::vector<std::string> GetStringArray(const std::string& key) {
        return GetArray<std::string>(key);
    }

    static std::vector<int> GetIntArrayOr(const std::string& key, int def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<float> GetFloatArrayOr(const std::string& key, float def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<engine::Vector2> GetVector2ArrayOr(const std::string& key,
                                                          const engine::Vector2& def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<engine::Vector3> GetVector3ArrayOr(const std::string& key,
                                                          const engine::Vector3& def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<engine::Quaternion> GetQuaternionArrayOr(const std::string& key,
                                                                const engine::Quaternion& def,
                                                                int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<engine::Color> GetColorArrayOr(const std::string& key,
                                                      const engine::Color& def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<bool> GetBoolArrayOr(const std::string& key, bool def, int size) {
        return GetArrayOr(key, def, size);
    }
    static std::vector<std::string> GetStringArrayOr(const std::string& key, const std::string& def,
                                                     int size) {
        return GetArrayOr(key, def, size);
    }

    // Logs which array type the key holds (nothing when it holds no image).
    static void LogArrayType(const std::string& key);
};

}  // namespace blockbox
