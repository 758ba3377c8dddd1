#pragma once
// The cipher of the enciphered settings: AES in ECB mode with PKCS 7 padding over the
// text's UTF-8 bytes, written as Base64. Equal texts give equal cipher texts (no
// initialisation vector), so a key always maps to the same stored key.
//
// The key is a setting: the environment variable FoundationMediaNames::prefsKeyVariable
// when it holds 16, 24 or 32 ASCII bytes, else the default key text. This hides values
// from a casual look into the settings file and from casual edits; it does not protect
// them from anyone who can read the program or its settings, since the key travels with
// the game.
#include <optional>
#include <string>
#include <string_view>

namespace blockbox {

class PrefsCipher {
public:
    PrefsCipher() = delete;

    // The key text in use (read from the setting on first use).
    static const std::string& keyText();
    // Replaces the key (tests, tools); false, and the key unchanged, when its length is
    // not a valid AES key length.
    static bool SetKeyText(const std::string& text);
    // Back to the setting's key (read again on next use).
    static void ResetKey();

    static std::string Encrypt(std::string_view text);
    // The plain text, or nothing when `cipherText` is not Base64 or does not decrypt with
    // valid padding.
    static std::optional<std::string> Decrypt(std::string_view cipherText);
};

}  // namespace blockbox
