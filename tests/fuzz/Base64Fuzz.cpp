// Base64: any text decodes or is refused without fault, with the length DecodedLength
// promised; what decodes encodes to a text of the same length that decodes to the same bytes
// (the unused low bits of the last character may differ: decoding ignores them); any bytes
// encode and decode back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Base64.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Base64;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> decoded{1, 2, 3};
    if (Base64::Decode(text, decoded)) {
        FUZZ_CHECK(Base64::DecodedLength(text) == static_cast<long long>(decoded.size()));
        std::string again = Base64::Encode(decoded);
        FUZZ_CHECK(again.size() == text.size());
        std::vector<std::uint8_t> twice;
        FUZZ_CHECK(Base64::Decode(again, twice) && twice == decoded);
    } else {
        FUZZ_CHECK(decoded.empty());
    }

    std::span<const std::uint8_t> bytes(data, size);
    std::string encoded = Base64::Encode(bytes);
    FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
    FUZZ_CHECK(Base64::Encode(text) == encoded);
    std::vector<std::uint8_t> back;
    FUZZ_CHECK(Base64::Decode(encoded, back));
    FUZZ_CHECK(back == std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return 0;
}
