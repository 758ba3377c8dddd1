/*
 * Turns text into Base64 of its AES cipher text and back. Both directions go through one routine,
 * which takes the key from keyText; that key is resolved on first use and kept in one shared state
 * until it is replaced or reset. Values are readable only under the key that wrote them, so a key
 * change has to come before the reads and writes it is meant for. Nothing here locks the shared
 * state.
 */
#include "game/foundation/PrefsCipher.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/text/Base64.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

namespace {

// The text counts only while chosen is true; otherwise keyText works it out again.
struct KeyState {
    std::string text;
    bool chosen = false;
};

KeyState& Key() {
    static KeyState key;
    return key;
}

bool ValidLength(std::size_t length) {
    return length == 16 || length == 24 || length == 32;
}

// A length of 16 takes the default branch.
const EVP_CIPHER* CipherFor(std::size_t keyLength) {
    switch (keyLength) {
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return EVP_aes_128_ecb();
    }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One encryption or decryption with a fresh context; false when the cipher rejects the
// input (bad padding).
bool Run(bool encrypt, const std::uint8_t* input, std::size_t length,
         std::vector<std::uint8_t>& out) {
    const std::string& key = PrefsCipher::keyText();
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context) {
        throw std::runtime_error("PrefsCipher: no cipher context");
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), CipherFor(key.size()), nullptr, keyBytes, nullptr,
                          encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("PrefsCipher: cannot set up AES");
    }
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; one spare block is enough
    // for both directions.
    out.assign(length + 16, 0);
    int written = 0;
    int finished = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(length)) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &finished) != 1) {
        // Drops blocks already written before the padding check failed, so the caller gets no
        // partial text.
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(written + finished));
    return true;
}

}  // namespace

const std::string& PrefsCipher::keyText() {
    KeyState& key = Key();
    if (!key.chosen) {
        // The default goes in first, so an unset, empty or wrongly sized variable leaves it in
        // place.
        key.text = FoundationMediaNames::defaultPrefsKeyText;
        if (const char* setting = std::getenv(FoundationMediaNames::prefsKeyVariable);
            setting && *setting) {
            if (ValidLength(std::string_view(setting).size())) {
                key.text = setting;
            } else {
                engine::Debug::LogError(std::string("PrefsCipher: ") +
                                        FoundationMediaNames::prefsKeyVariable +
                                        " must be 16, 24 or 32 characters; using the default key");
            }
        }
        // Set even after a rejected setting, so the error is logged once and not on each call.
        key.chosen = true;
    }
    return key.text;
}

bool PrefsCipher::SetKeyText(const std::string& text) {
    if (!ValidLength(text.size())) {
        return false;
    }
    Key().text = text;
    Key().chosen = true;
    return true;
}

void PrefsCipher::ResetKey() {
    // The old text stays in the state, but keyText overwrites it before returning it.
    Key().chosen = false;
}

std::string PrefsCipher::Encrypt(std::string_view text) {
    std::vector<std::uint8_t> cipher;
    Run(true, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), cipher);
    return engine::Base64::Encode(cipher);
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view cipherText) {
    std::vector<std::uint8_t> bytes;
    if (!engine::Base64::Decode(cipherText, bytes)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> plain;
    if (!Run(false, bytes.data(), bytes.size(), plain)) {
        return std::nullopt;
    }
    return std::string(plain.begin(), plain.end());
}

}  // namespace blockbox
