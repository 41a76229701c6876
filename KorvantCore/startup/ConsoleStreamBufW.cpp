#include "KorvantCore/startup/ConsoleStreamBufW.h"

#include "KorvantCore/util/Console.h"

#include <string>

ConsoleStreamBufW::ConsoleStreamBufW() {
    setp(buffer_, buffer_ + capacity);
}

ConsoleStreamBufW::int_type ConsoleStreamBufW::overflow(int_type c) {
    flush();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return 0;
}

int ConsoleStreamBufW::sync() {
    flush();
    return 0;
}

void ConsoleStreamBufW::flush() {
    if (pptr() > pbase()) {
        // wchar_t holds UTF-32 here; the console takes UTF-16.
        std::u16string text;
        for (const wchar_t* c = pbase(); c < pptr(); ++c) {
            char32_t code = static_cast<char32_t>(*c);
            if (code >= 0x10000 && code <= 0x10FFFF) {
                code -= 0x10000;
                text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
                text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
            } else {
                text.push_back(code > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(code));
            }
        }
        consoleWriteW(text.c_str(), consoleDebug);
    }
    setp(buffer_, buffer_ + capacity);
}
