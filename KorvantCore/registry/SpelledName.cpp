/*
 * Hands each text to both the interned name, which decides equality, and the string that keeps the
 * spelling.
 */
#include "KorvantCore/registry/SpelledName.h"

SpelledName::SpelledName(const char* text) : name_(text), spelling_(text) {}

SpelledName::SpelledName(ZYQ_TableString::Queued, const char* text)
    : name_(ZYQ_TableString::queued, text), spelling_(text) {}

// The text must not be null, because std::string cannot be assigned from a null pointer.
void SpelledName::assign(const char* text) {
    name_.assign(text);
    spelling_ = text;
}
