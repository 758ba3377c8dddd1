#pragma once
// Ints, floats and strings in the settings storage with neither key nor value readable:
//
//   stored key    keyTag + Encrypt(plain key)
//   float value   floatTag  + Encrypt(Base64 of the float's four little-endian bytes)
//   int value     intTag    + Encrypt(Base64 of the int's four little-endian bytes)
//   string value  stringTag + Encrypt(the string)
//
// (tags and key text in FoundationMediaNames, the cipher in PrefsCipher). A missing entry
// reads as the default; an entry that does not decipher (written under another key or
// damaged) is logged and reads as the default too.
#include <string>
#include <variant>

namespace blockbox {

class SecurePrefs {
public:
    SecurePrefs() = delete;

    using Value = std::variant<float, int, std::string>;

    static void SetFloat(const std::string& key, float value);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // The settings key an entry of `key` is stored under.
    static std::string StoredKey(const std::string& key);
    static bool IsSecureKey(const std::string& storedKey);
    // The plain key; std::invalid_argument when `storedKey` is not an enciphered key.
    static std::string DecryptKey(const std::string& storedKey);
    // The entry's value, typed by the stored value's tag and read again through the plain
    // key; std::invalid_argument for an unknown tag.
    static Value GetValue(const std::string& storedKey, const std::string& storedValue);
};

}  // namespace blockbox
