#include "KorvantCore/comm/KorscriptMessageEvent.h"

#include "KorvantCore/util/Console.h"

bool fireKorscriptMessageEvent(const char16_t*) {
    // This system has no automation server yet, so no client can be connected.
    return false;
}

void fireKorscriptMessageAndWrite(const char16_t* text, std::uint32_t categories) {
    const bool taken = fireKorscriptMessageEvent(text);
    consoleWriteLineW(text, taken ? categories : categories | consolePrint);
}
