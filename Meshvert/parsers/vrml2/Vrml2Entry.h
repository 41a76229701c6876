#pragma once

#include <cstdint>
#include <string>

namespace meshvert {

class VrmlParseContext;

// Inputs larger than this many bytes are read in large-input mode.
constexpr std::uintmax_t kLargeInputBytes = 0xE0000;

// Parses the VRML 2.0 file at path (plain or gzip-compressed) with the context: the parser's
// result, 0 when the whole file was accepted, 1 when it ended at a syntax error. A file that
// cannot be opened ends the program with status 1 after its message.
int parseVrml2File(VrmlParseContext& context, const std::string& path);

// Reads a VRML 2.0 file for the converter, with its messages on standard output; the parser's
// result as parseVrml2File gives it.
int convertVrml2File(const std::string& path);

} // namespace meshvert
