#pragma once

#include <cstdint>
#include <string>

class MshkAssembly;

namespace meshvert {

struct ConverterSettings;
class VrmlParseContext;

// Inputs larger than this many bytes are read in large-input mode.
constexpr std::uintmax_t kLargeInputBytes = 0xE0000;

// Parses the VRML 2.0 file at path (plain or gzip-compressed) with the context: the parser's
// result, 0 when the whole file was accepted, 1 when it ended at a syntax error. A file that
// cannot be opened ends the program with status 1 after its message.
int parseVrml2File(VrmlParseContext& context, const std::string& path);

// Parses the file into the assembly, or into a new one named name (with one reference for the
// caller) when none is given, which alone takes the scale of the settings: the assembly, which
// after a syntax error holds what came before it; null when no assembly could be made.
MshkAssembly* parseVrml2File(VrmlParseContext& context, const std::string& path,
                             const std::string& name, MshkAssembly* assembly);

// Reads a VRML 2.0 file for the converter, with its messages on standard output: the root
// assembly named name, with one reference for the caller, or null after "Error parsing VRML
// file". The settings steer the translation; the scene flag is set in them.
MshkAssembly* convertVrml2File(const std::string& path, const std::string& name,
                               ConverterSettings& settings);

} // namespace meshvert
