// The engine's clipboard of copied graphics: copies of picked nodes, either whole graphic groups
// of an object or parts inside them, never both at once.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/KvPath.h"

#include <string>

class JtGroup;

class KORVANT_3D_API GraphicsClipboard {
public:
    static JtGroup& group();
    // The copies are whole graphic groups.
    static bool holdsGroups();
    static bool empty();
    // Copies what the path picks (longer than one node). A whole group into a clipboard of
    // parts, or a part into one of groups, is not copied while the clipboard holds anything:
    // false then. With a record, the path's text is noted in it, one line each, for what lies
    // in a graphic group.
    static bool copyPickedGraphic(const KvPath& path, std::string* record);
    static void clear();
    // Copies of what it holds go below the path: whole graphic groups into the object of a
    // path of one node (each into the object's group of its name, made when missing), parts
    // into the group the path ends at. The path to the last copy; empty, and nothing changed,
    // when the clipboard is empty or does not fit the path.
    static KvPath pasteUnder(const KvPath& path);
};
