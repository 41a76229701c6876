// The automation server's event "KorscriptMessage", by which a connected automation client
// receives the texts the core would otherwise show in message boxes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Raises the event with the text and answers true when a client is connected; otherwise
// answers false and sends nothing.
KORVANT_CORE_API bool fireKorscriptMessageEvent(const char16_t* text);

// Raises the event and writes the text to the console as one line under the categories, and
// under print as well when no client took it: a filter that lets either through shows the
// text once.
KORVANT_CORE_API void fireKorscriptMessageAndWrite(const char16_t* text, std::uint32_t categories);
