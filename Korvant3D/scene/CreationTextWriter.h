// Appends the fields of a creation-parameter text: reals as "%.15g" would write them, unsigned
// numbers in decimal or lower-case hexadecimal, whatever the process's locale.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <string>

class KORVANT_3D_API CreationTextWriter {
public:
    explicit CreationTextWriter(std::u16string& text) : text_(text) {}

    CreationTextWriter& real(double value);
    CreationTextWriter& decimal(std::uint32_t value);
    CreationTextWriter& hexadecimal(std::uint32_t value);
    CreationTextWriter& character(char16_t value);
    CreationTextWriter& separator() { return character(u';'); }

private:
    CreationTextWriter& ascii(const char* first, const char* last);

    std::u16string& text_;
};
