#include "platform/utf8text.h"

namespace Utf8Text {

qsizetype utf16Length(std::string_view text)
{
    qsizetype length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
