// Reading a VRML 1.0 or Inventor ASCII file into a tree of version-1 nodes.
#pragma once

#include <string>

namespace meshvert {

class QvGroup;

// The root group of every node in the file, holding one reference for the caller; null after
// "Error: opening file <path>.\n" on standard error. Read errors inside the file are reported
// and reading goes on behind them, so a file that opens always gives a tree.
QvGroup* readVrml1Scene(const std::string& path);

} // namespace meshvert
