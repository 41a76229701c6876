// The automation server's event "KorscriptMessage", by which a connected automation client
// receives the texts the core would otherwise show in message boxes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

// Raises the event with the text and answers true when a client is connected; otherwise writes
// the text to the console under the category print and answers false.
KORVANT_CORE_API bool fireKorscriptMessageEvent(const char16_t* text);
