/*
 * Converts key codes to and from names, typed characters and mouse button numbers. Letters and
 * digits use their own ASCII value as the code, so they are handled by arithmetic; the other named
 * keys go through one table, searched in both directions, which lets a name from KeyCodeName lead
 * back to its key. The functions keep no state, and each has a plain value for a key or name it
 * does not know.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

using NamedKey = std::pair<const char*, KeyCode>;

// Names of the keys that are not a single letter or digit.
constexpr std::array kNamedKeys = {
    NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"tab", KeyCode::Tab},
    NamedKey{"clear", KeyCode::Clear},
    NamedKey{"return", KeyCode::Return},
    NamedKey{"pause", KeyCode::Pause},
    NamedKey{"escape", KeyCode::Escape},
    NamedKey{"space", KeyCode::Space},
    NamedKey{"'", KeyCode::Quote},
    NamedKey{",", KeyCode::Comma},
    NamedKey{"-", KeyCode::Minus},
    NamedKey{".", KeyCode::Period},
    NamedKey{"/", KeyCode::Slash},
    NamedKey{";", KeyCode::Semicolon},
    NamedKey{"=", KeyCode::Equals},
    NamedKey{"[", KeyCode::LeftBracket},
    NamedKey{"\\", KeyCode::Backslash},
    NamedKey{"]", KeyCode::RightBracket},
    NamedKey{"`", KeyCode::BackQuote},
    NamedKey{"delete", KeyCode::Delete},
    NamedKey{"[0]", KeyCode::Keypad0},
    NamedKey{"[1]", KeyCode::Keypad1},
    NamedKey{"[2]", KeyCode::Keypad2},
    NamedKey{"[3]", KeyCode::Keypad3},
    NamedKey{"[4]", KeyCode::Keypad4},
    NamedKey{"[5]", KeyCode::Keypad5},
    NamedKey{"[6]", KeyCode::Keypad6},
    NamedKey{"[7]", KeyCode::Keypad7},
    NamedKey{"[8]", KeyCode::Keypad8},
    NamedKey{"[9]", KeyCode::Keypad9},
    NamedKey{"[.]", KeyCode::KeypadPeriod},
    NamedKey{"[/]", KeyCode::KeypadDivide},
    NamedKey{"[*]", KeyCode::KeypadMultiply},
    NamedKey{"[-]", KeyCode::KeypadMinus},
    NamedKey{"[+]", KeyCode::KeypadPlus},
    NamedKey{"enter", KeyCode::KeypadEnter},
    NamedKey{"equals", KeyCode::KeypadEquals},
    NamedKey{"up", KeyCode::UpArrow},
    NamedKey{"down", KeyCode::DownArrow},
    NamedKey{"right", KeyCode::RightArrow},
    NamedKey{"left", KeyCode::LeftArrow},
    NamedKey{"insert", KeyCode::Insert},
    NamedKey{"home", KeyCode::Home},
    NamedKey{"end", KeyCode::End},
    NamedKey{"page up", KeyCode::PageUp},
    NamedKey{"page down", KeyCode::PageDown},
    NamedKey{"f1", KeyCode::F1},
    NamedKey{"f2", KeyCode::F2},
    NamedKey{"f3", KeyCode::F3},
    NamedKey{"f4", KeyCode::F4},
    NamedKey{"f5", KeyCode::F5},
    NamedKey{"f6", KeyCode::F6},
    NamedKey{"f7", KeyCode::F7},
    NamedKey{"f8", KeyCode::F8},
    NamedKey{"f9", KeyCode::F9},
    NamedKey{"f10", KeyCode::F10},
    NamedKey{"f11", KeyCode::F11},
    NamedKey{"f12", KeyCode::F12},
    NamedKey{"numlock", KeyCode::Numlock},
    NamedKey{"caps lock", KeyCode::CapsLock},
    NamedKey{"scroll lock", KeyCode::ScrollLock},
    NamedKey{"right shift", KeyCode::RightShift},
    NamedKey{"left shift", KeyCode::LeftShift},
    NamedKey{"right ctrl", KeyCode::RightControl},
    NamedKey{"left ctrl", KeyCode::LeftControl},
    NamedKey{"right alt", KeyCode::RightAlt},
    NamedKey{"left alt", KeyCode::LeftAlt},
    NamedKey{"right cmd", KeyCode::RightCommand},
    NamedKey{"left cmd", KeyCode::LeftCommand},
    NamedKey{"mouse 0", KeyCode::Mouse0},
    NamedKey{"mouse 1", KeyCode::Mouse1},
    NamedKey{"mouse 2", KeyCode::Mouse2},
    NamedKey{"mouse 3", KeyCode::Mouse3},
    NamedKey{"mouse 4", KeyCode::Mouse4},
    NamedKey{"mouse 5", KeyCode::Mouse5},
    NamedKey{"mouse 6", KeyCode::Mouse6},
};

}  // namespace

// Relies on Mouse0 to Mouse6 being consecutive codes: Mouse2 gives 2. Any other key gives -1,
// which InputState::Apply uses to tell keys from buttons.
int MouseButtonOf(KeyCode key) {
    int code = static_cast<int>(key);
    int first = static_cast<int>(KeyCode::Mouse0);
    int last = static_cast<int>(KeyCode::Mouse6);
    return code >= first && code <= last ? code - first : -1;
}

// Case does not matter, but the rest must match exactly, with no trimming. "5" is the digit key
// while "[5]" is the keypad one, and "return" and "enter" are likewise two different keys.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        // The cast to unsigned char is required: tolower has undefined behaviour for negative
        // values other than EOF, which a plain char can hold for non-ASCII bytes.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            return static_cast<KeyCode>(c);
        }
    }
    // Single punctuation marks such as "-" also get here, since they have table entries.
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [keyName, key] : kNamedKeys) {
        if (lower == keyName) {
            return key;
        }
    }
    return KeyCode::None;
}

// Letters come out in lower case. A key that is neither a letter, a digit nor in the table gives
// an empty string.
std::string KeyCodeName(KeyCode key) {
    int code = static_cast<int>(key);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    for (const auto& [keyName, named] : kNamedKeys) {
        if (named == key) {
            return keyName;
        }
    }
    return "";
}

// The character a key stands for without modifiers, so letters are lower case. Returns 0 for a key
// that has none.
char KeyCodeCharacter(KeyCode key) {
    int code = static_cast<int>(key);
    // The printable ASCII range. It stops before 127, the delete control code, which is not a
    // visible character.
    if (code >= 32 && code < 127) {
        return static_cast<char>(code);
    }
    switch (key) {
        // The same characters that SdlInput queues as text for these keys.
        case KeyCode::Backspace:
            return '\b';
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            return '\n';
        default:
            break;
    }
    // Relies on the ten keypad digits having consecutive codes: Keypad7 is 7 past Keypad0 and
    // gives '7'.
    int keypad = code - static_cast<int>(KeyCode::Keypad0);
    if (keypad >= 0 && keypad <= 9) {
        return static_cast<char>('0' + keypad);
    }
    return 0;
}

}  // namespace engine
