// The text form of one root key of the settings store: ASCII lines, easy to read and to mend by
// hand.
//
//     korvant-registry 1
//     key "SOFTWARE" "Quandrel"
//     dword "Count" 12
//     string "Folder" "C:\\Models\\B\u00E4nder"
//     binary "Layout" "00ff10"
//
// A key line names a key by its path, one quoted name a level; the value lines after it belong
// to that key, those before the first key line to the root. Every key has its line, so empty
// keys survive. Quoted texts escape '"' and '\' with a backslash and every other unit outside
// printable ASCII as \uXXXX, so any UTF-16 text comes back unit for unit.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>

class RegistryNode;

class KORVANT_PLATFORM_API RegistryText {
public:
    static std::string format(const RegistryNode& root);
    // Fills the root from the text; false with the line and the fault in `error` when the text
    // is malformed.
    static bool parse(std::string_view text, RegistryNode& root, std::string& error);
};
