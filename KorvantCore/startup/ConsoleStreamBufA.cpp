/*
 * Gathers characters in a fixed buffer and passes them to consoleWrite() in the debug category
 * when it fills or the stream is synced.
 */
#include "KorvantCore/startup/ConsoleStreamBufA.h"

#include "KorvantCore/util/Console.h"

#include <string>

ConsoleStreamBufA::ConsoleStreamBufA() {
    setp(buffer_, buffer_ + capacity);
}

ConsoleStreamBufA::int_type ConsoleStreamBufA::overflow(int_type c) {
    flush();
    // The flush above made room for c; eof stores nothing.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return 0;
}

int ConsoleStreamBufA::sync() {
    flush();
    return 0;
}

void ConsoleStreamBufA::flush() {
    if (pptr() > pbase()) {
        std::string text(pbase(), pptr());
        consoleWrite(text.c_str(), consoleDebug);
    }
    setp(buffer_, buffer_ + capacity);
}
