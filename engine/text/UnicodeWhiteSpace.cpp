/*
 * Trims in one forward pass over decoded code points, noting where the first non-white character
 * starts and the latest one ends, so inner white space stays.
 */
#include "engine/text/UnicodeWhiteSpace.h"

#include "engine/text/Utf8.h"

namespace engine {

std::string_view TrimUnicodeWhiteSpace(std::string_view utf8) {
    size_t begin = 0;
    size_t end = 0;
    size_t position = 0;
    bool seenContent = false;
    while (position < utf8.size()) {
        size_t start = position;
        char32_t c = DecodeUtf8(utf8, position);
        if (IsUnicodeWhiteSpace(c)) {
            continue;
        }
        if (!seenContent) {
            begin = start;
            seenContent = true;
        }
        // Invalid bytes decode as U+FFFD, so they count as content.
        end = position;
    }
    return seenContent ? utf8.substr(begin, end - begin) : std::string_view();
}

}  // namespace engine
