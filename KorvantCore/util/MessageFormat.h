// Filling the arguments of a message into its text. A placeholder "%" takes the argument at a
// running index, "%1" to "%4" the one at that place (the running index then continues behind
// it), and "%%" is a percent sign. An argument is used once: its reference is cleared. A
// placeholder whose argument is missing or used stays as it is, and inserted text is never
// scanned again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/MsgArg.h"

#include <cstddef>

// Fills in place while the text fits in `capacity` units; a text that outgrows them moves to
// a heap block held by a newly taken argument slot, where it lives until that slot is taken
// again. Answers the text.
KORVANT_CORE_API char* fillInArguments(MsgArgSlot* (&arguments)[4], char* text,
                                       std::size_t capacity);
KORVANT_CORE_API char16_t* fillInArguments(MsgArgSlot* (&arguments)[4], char16_t* text,
                                           std::size_t capacity);
