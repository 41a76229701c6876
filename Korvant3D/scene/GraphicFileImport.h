// A JT file imported into a graphic group of an object node: its geometry copied into a new
// group appended to the graphic group, named after the file and marked as an obstacle that
// workers walk around.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtString.h"

#include <string>

class KvObject;

class KORVANT_3D_API GraphicFileImport {
public:
    // The new group under the node's graphic group of that name (made when missing), or null
    // when the file cannot be read or holds no geometry; the node is then left as it was and
    // `error` holds the text to show, empty when there is none beyond the general failure.
    static JtRef<JtGroup> importGraphicFile(KvObject& node, const std::string& path,
                                            const JtString& groupName, std::string& error);
    // The group importGraphicFile would append, not yet appended anywhere.
    static JtRef<JtGroup> readGraphicFile(const std::string& path, std::string& error);
    // Copies the source and its subtree into the target, leaving out groups and instances that
    // hold nothing; a name "a.b:" loses everything from its first dot.
    static void copyImportedNodeTree(const JtNode& source, JtGroup& target);
};
