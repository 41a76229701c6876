/*
 * Finds the kind of a file by looking up the text from the last dot of its path in a fixed table.
 */
#include "Korvant3D/shell/GraphicImportKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// The keys include the dot, as the extension cut from the path does.
constexpr std::array<std::pair<std::string_view, int>, 20> extensionKinds{{
    {".jt", 0},   {".wrl", 1},     {".vrml", 1},  {".x_t", 2},  {".xmt_txt", 2},
    {".x_b", 3},  {".xmt_bin", 3}, {".stp", 4},   {".step", 4}, {".igs", 5},
    {".iges", 5}, {".exp", 6},     {".model", 6}, {".asm", 7},  {".par", 7},
    {".psm", 7},  {".prodxml", 8}, {".dgn", 9},   {".dwg", 10}, {".dxf", 11},
}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The bytes are taken as unsigned, since tolower is undefined for negative values other than
    // EOF. Texts of different length are never equal.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

int GraphicImportKind::of(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot in a folder's name is no extension of the file.
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return notImportable;
    // "a.b/Part.STEP" gives ".STEP" and so 4, while "a.b/Part" was turned away above.
    const std::string_view extension = path.substr(dot);
    for (const auto& [known, kind] : extensionKinds)
        if (equalIgnoringCase(extension, known))
            return kind;
    return notImportable;
}
