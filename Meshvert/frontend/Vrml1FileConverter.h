// A VRML 1.0 or Inventor file into one JT assembly, built by the configured hierarchy: by
// separators; by face sets and groups, with the line sets as a "_line" part and a B-rep part
// for each primitive shape; or as a single part with its "_line" part.
#pragma once

#include "Meshvert/frontend/Vrml1GroupTranslator.h"

#include <string>

class MshkAssembly;

namespace meshvert {

// The root assembly with one reference for the caller, or null after "Error: opening file
// <path>.\n" on standard error, or "Read failed on VRML file\n" on standard output. The name
// names the root and the single parts.
MshkAssembly* convertVrml1File(const std::string& path, const std::string& name,
                               const Vrml1Translation& translation);

} // namespace meshvert
