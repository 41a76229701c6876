// The text an attribute list's window shows for a value read from an object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>

class TransientObject;

class KORVANT_CORE_API AttributeCellText {
public:
    // Longer printed values are cut to this many bytes (before a character it would split).
    static constexpr std::size_t printedLimit = 120;

    // A text whole; void nothing; a list variable its list's name; any other value its plain
    // text (objects by path), cut at printedLimit. `shown` keeps its storage between calls.
    static void show(const TransientObject& value, std::string& shown);
};
