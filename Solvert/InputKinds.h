// The kinds of file the solid converter reads, known by their extension, and the road each
// takes to a JT file.
#pragma once

#include <string>

namespace InputKind {
constexpr int unknown = 0;
constexpr int textXt = 1;
constexpr int iges = 2;
constexpr int step = 3;
constexpr int catia4 = 4;
constexpr int binaryXt = 5;
constexpr int dravex = 6;
constexpr int productXml = 7;
} // namespace InputKind

// The kind of the file's extension (from the last "." of its name, any letter case);
// InputKind::unknown for any other.
int inputKindOf(const std::string& path);

// Text XT, Dravex and product-XML files go straight into the JT pipeline; the others are first
// translated into a temporary text XT file.
bool goesStraightToJt(int kind);
