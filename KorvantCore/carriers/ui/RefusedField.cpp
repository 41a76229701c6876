/*
 * Both overloads show an error box with OK, from a message number or UTF-8 text.
 */
#include "KorvantCore/carriers/ui/RefusedField.h"

#include "KorvantCore/util/MessageBox.h"

void RefusedField::refuse(std::uint32_t message) {
    showMessageId(message, buttonsOk, iconError);
}

void RefusedField::refuse(const char* text) {
    showMessageUtf8(text, buttonsOk, iconError);
}
