// Reading the node structure of a VRML 1.0 file: the implicit root group, children, nodes by
// type name, names given with "DEF" and references made with "USE".
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"

namespace meshvert {

class QvGroup;
class QvNode;
class QvReader;

// Every node of the file as a child of a new root group, which has no reference yet.
QvGroup* readScene(QvReader& reader);
// One child: a node, a "USE" reference or nothing (the end of the children). False when the
// child could not be read; it is then dropped and reading goes on behind it.
bool readChild(QvReader& reader, QvNode*& node);
bool readNode(QvReader& reader, QvAtom word, QvNode*& node);
bool readUse(QvReader& reader, QvNode*& node);
// A node of the catalogue, or an unknown node when the body starts with "fields"; else null.
QvNode* createNode(QvReader& reader, QvAtom typeName);

} // namespace meshvert
