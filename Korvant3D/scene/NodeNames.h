// A node's name is its string property under the toolkit's name key; a node without that
// property has the empty name.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"
#include "platform/jt/JtString.h"

#include <functional>
#include <string>

class QString;

KORVANT_3D_API JtString getJtNodeName(const JtNode& node);
// An empty name removes the property.
KORVANT_3D_API void setJtNodeName(JtNode& node, const JtString& name);

// The name a graphic made from a file takes: the file's name without its folder, cut to 259
// characters, then without the extension left in it.
KORVANT_3D_API std::string graphicNameOfFile(const QString& path);

// Names as UTF-8, finding children by name and visiting a subtree.
KORVANT_3D_API std::string getJtNodeNameUtf8(const JtNode& node);
// Index of the first child whose name equals the UTF-8 name, letter case folded; -1 if none.
KORVANT_3D_API int findChildByName(const JtNode& node, const char* name);
// Index of the last child named exactly "display"; -1 if none.
KORVANT_3D_API int findLastDisplayChild(const JtNode& node);
// Calls the callback on the node and, while it answers true, on each child down the tree; true
// when no call answered false. Unless `descendIntoStops`, object and content nodes end their
// branch, answering true, without a call.
KORVANT_3D_API bool visitSceneTree(JtNode& node, const std::function<bool(JtNode&)>& callback,
                                   bool descendIntoStops);
