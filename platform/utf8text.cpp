#include "platform/utf8text.h"

#include <cstdint>
#include <cstring>

namespace Utf8Text {

qsizetype utf16Length(std::string_view text)
{
    // Texts are mostly ASCII: eight bytes at a time while no byte has its
    // top bit set.
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & kTopBits)
            break;
    }
    auto length = static_cast<qsizetype>(i);
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes add nothing; a four-byte lead stands for a
        // surrogate pair.
        if ((byte & 0xC0) != 0x80)
            ++length;
        if (byte >= 0xF0)
            ++length;
    }
    return length;
}

} // namespace Utf8Text
