// The process-wide registry of node names: each name to the nodes that bear it now.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvPointerList.h"

namespace meshvert {

class QvNode;

class QvNameRegistry {
public:
    static void add(QvAtom name, QvNode* node);
    // False when the name or the node under it is not registered.
    static bool remove(QvAtom name, QvNode* node);
    // The nodes of that name, or null.
    static const QvPointerList<QvNode>* nodesNamed(QvAtom name);
};

} // namespace meshvert
