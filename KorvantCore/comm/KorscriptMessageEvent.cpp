#include "KorvantCore/comm/KorscriptMessageEvent.h"

#include "KorvantCore/util/Console.h"

bool fireKorscriptMessageEvent(const char16_t* text) {
    // This system has no automation server yet, so no client can be connected.
    consoleWriteLineW(text, consolePrint);
    return false;
}
