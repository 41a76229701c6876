// A path of scene nodes as the views pick and select: an object node, then one of its graphic
// groups (or its state or caption group), then the geometry below it, each node a child of the
// one before. Below, the tests, names and measures of such paths.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtBBox.h"
#include "platform/jt/JtPath.h"

#include <cstdint>
#include <string>
#include <vector>

class Attribute;
class GraphObject;

class KORVANT_3D_API KvPath : public JtPath {
public:
    KvPath() = default;
    ~KvPath() override;
    KvPath(const KvPath&) = default;
    KvPath& operator=(const KvPath&) = default;

    // The object of the first node when it is an object node; null otherwise.
    GraphObject* graphObject() const;
};

// Shape tests: node 1 exactly a graphic group, or the state group; node 2 a state; the last
// node, or the one before it, geometry (no engine node).
KORVANT_3D_API bool isGraphicGroupPath(const KvPath& path);
KORVANT_3D_API bool pathRunsThroughGraphicGroup(const KvPath& path);
KORVANT_3D_API bool hasGraphicGroupNode(const KvPath& path);
KORVANT_3D_API bool isStateGroupPath(const KvPath& path);
KORVANT_3D_API bool hasStateGroupNode(const KvPath& path);
KORVANT_3D_API bool isInsideStateGroupPath(const KvPath& path);
KORVANT_3D_API bool isStateGeometryPath(const KvPath& path);
KORVANT_3D_API bool isStatePath(const KvPath& path);
KORVANT_3D_API bool isGeometryPath(const KvPath& path);
KORVANT_3D_API bool isNestedGeometryPath(const KvPath& path);
// The whole object, which is not copied with its parent.
KORVANT_3D_API bool isNotCopiedChildPath(const KvPath& path);

// Empty, or an object node with its object and every node still a child of the one before.
KORVANT_3D_API bool isLinkedObjectPath(const KvPath& path);
// Such a path with an engine group below the object node and geometry below that.
KORVANT_3D_API bool isValidGraphicPath(const KvPath& path);
// For a geometry path, where its geometry starts below the last engine node; else the length.
KORVANT_3D_API int firstGeometryIndex(const KvPath& path);
// What carries a point of the picked node (with `includeFirst`; else of its parent) into the
// frame of the ancestor object; the identity when the path's object lies not below it.
KORVANT_3D_API Matrix4d getPathMatrix(const KvPath& path, const GraphObject* ancestor,
                                      bool includeFirst, bool withoutTranslation);
// The box of the last node in the frame of the prefix's last node: the empty box when the path
// does not start with the prefix, all zeros when the node has no geometry.
KORVANT_3D_API JtBBox getPathBox(const JtPath& prefix, const KvPath& path);
// The object's path, then the group's name ("states" for the state group) and each geometry
// node's name, or its 1-based place when it has none, all joined by dots.
KORVANT_3D_API std::string getPathText(const KvPath& path);
// The path concerns the attribute's part of its owner: the graphic groups for the graphic
// settings, the state group for any other.
KORVANT_3D_API bool pathMatchesAttribute(const KvPath& path, const Attribute& attribute);
// The place of each node below the first among the children of the one before; and back, the
// path kept to its first node and extended through those places (as far as they lead).
KORVANT_3D_API std::vector<std::int32_t> pathToIndices(const KvPath& path);
KORVANT_3D_API void indicesToPath(KvPath& path, const std::vector<std::int32_t>& indices);
