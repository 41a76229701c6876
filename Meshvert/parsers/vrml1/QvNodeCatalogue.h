// The node classes of the VRML 1.0 reader by the type names written in files.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"

namespace meshvert {

class QvNode;

// A new node of the class the type name names (exactly, case included), or null.
QvNode* createCatalogueNode(QvAtom typeName);

} // namespace meshvert
