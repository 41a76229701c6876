/*
 * Walks a VRML 1.0 scene depth first and adds its faces as triangles, or its lines as polylines,
 * to one toolkit set. State and matrix nodes change a build context that later siblings see, so
 * children must be visited in file order; a nested group works on a child copy, which keeps its
 * changes from its parent's later children. Each face or polyline then takes its points, normals
 * and colour from the context as it stands at its node.
 */
#include "Meshvert/frontend/FaceSetCollectors.h"

#include "Meshvert/frontend/FanTriangles.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvIndexedFaceSet.h"
#include "Meshvert/parsers/vrml1/QvIndexedLineSet.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvNormal.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "Meshvert/parsers/vrml1/QvShapeHints.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>
#include <vector>

namespace meshvert {

namespace {

// The three normals of a triangle; false when the file's normals are indexed out of range.
bool triangleNormals(const QvIndexedFaceSet& faceSet, const QvNormal* normals,
                     const FanTriangle& fan, float* out, bool& fromFile) {
    const int vectorCount = normals ? normals->vector.num() : 0;
    const int normalIndexCount = faceSet.normalIndex.num();
    // fan.positions are places in coordIndex, and they are reused as places in normalIndex, so the
    // two must be equally long, closing -1 values included. One triangle 0, 1, 2, -1 needs four
    // normal indices.
    const bool perVertexIndex =
        vectorCount >= 1 && normalIndexCount > 1 && normalIndexCount == faceSet.coordIndex.num();
    // A normalIndex of one value counts as not given, since the VRML 1.0 default is a single -1.
    // The coordinate index then selects the normal too.
    const bool byCoordinate = vectorCount >= 1 && normalIndexCount <= 1;
    // Without normals, or with an index list of another length, the three corners share the facet
    // normal. The fan's vertices are already in their final order, so this normal follows a
    // reversed winding.
    if (!perVertexIndex && !byCoordinate) {
        const Vec3f normal = facetNormal(fan.vertices[0], fan.vertices[1], fan.vertices[2]);
        for (int i = 0; i < 3; ++i)
            storeVec(out + 3 * i, normal);
        return true;
    }
    const auto& indices = perVertexIndex ? faceSet.normalIndex : faceSet.coordIndex;
    for (int i = 0; i < 3; ++i) {
        const std::int32_t index = indices.values()[static_cast<std::size_t>(fan.positions[i])];
        // Gives up the whole triangle; out may be partly filled by then, and the caller discards
        // it.
        if (index < 0 || index >= vectorCount)
            return false;
        const auto v = normals->vector.value(index);
        out[3 * i] = v[0];
        out[3 * i + 1] = v[1];
        out[3 * i + 2] = v[2];
    }
    fromFile = true;
    return true;
}

void addFaceSet(const QvIndexedFaceSet& faceSet, const QvBuildContext& state, bool clockwise,
                MshkTriStripSet& set, Vrml1RunState& run) {
    // Lives outside the callback, so a face whose material index is out of range keeps the colour
    // of the face before it, not the context's colour.
    float colour[3] = {state.colour[0], state.colour[1], state.colour[2]};
    // A transform with a negative determinant mirrors the points and so flips the winding, as
    // clockwise ordering does. Either one alone reverses the fan; both together cancel out: true
    // != true gives false.
    const bool reversed = clockwise != (determinant3(state.transform) < 0.0f);
    const auto coordIndex = faceSet.coordIndex.values();
    forEachFanTriangle(coordIndex, state.coordinates, state.transform, reversed, 0,
                       [&](const FanTriangle& fan, int end) {
                           float normals[9];
                           bool fromFile = false;
                           if (!triangleNormals(faceSet, state.normals, fan, normals, fromFile))
                               return;
                           if (fromFile)
                               run.computedNormals = false;
                           // All triangles of a face pass the same end, so they get the same
                           // colour.
                           takeFaceColour(state.material, faceSet.materialIndex.values(),
                                          static_cast<int>(coordIndex.size()), end, colour);
                           float vertices[9];
                           for (int i = 0; i < 3; ++i)
                               storeVec(vertices + 3 * i, fan.vertices[i]);
                           set.addPrimitive(vertices, 3, normals, 3, colour, 1, nullptr, 0);
                       });
}

// vertices is scratch space lent by the caller, refilled for each polyline so that its storage is
// reused across line sets.
void addLineSet(const QvIndexedLineSet& lineSet, const QvBuildContext& state, MshkLineStripSet& set,
                std::vector<float>& vertices) {
    float colour[3] = {state.colour[0], state.colour[1], state.colour[2]};
    const auto coordIndex = lineSet.coordIndex.values();
    const QvCoordinate3* coordinates = state.coordinates;
    if (!coordinates)
        return;
    const int pointCount = coordinates->point.num();
    forEachIndexRun(coordIndex, 0, [&](int first, int count, int end) {
        vertices.clear();
        for (int i = first; i < first + count; ++i) {
            const std::int32_t index = coordIndex[static_cast<std::size_t>(i)];
            // Leaves only the callback: this polyline is dropped whole and the next one is still
            // read.
            if (index < 0 || index >= pointCount)
                return;
            const auto p = coordinates->point.value(index);
            const Vec3f v = state.transform.transformPoint({p[0], p[1], p[2]});
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
        }
        takeFaceColour(state.material, lineSet.materialIndex.values(),
                       static_cast<int>(coordIndex.size()), end, colour);
        // count matches the points in vertices, since a run with a bad index never gets this far.
        set.addPrimitive(vertices.data(), count, nullptr, 0, colour, 1, nullptr, 0);
    });
}

// Changes state in place for the rest of this group; the recursion below hands each nested group a
// copy of its own.
void collectLines(const QvGroup* group, MshkLineStripSet& set, QvBuildContext& state,
                  std::vector<float>& vertices) {
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        if (takeStateNode(*child, state) ||
            multiplyNodeMatrix(*child, state.transform, TransformNodes::WithoutTransform))
            continue;
        if (child->type() == QvNodeType::IndexedLineSet) {
            addLineSet(static_cast<const QvIndexedLineSet&>(*child), state, set, vertices);
        } else if (isQvGroupNode(child) &&
                   containsKind(static_cast<const QvGroup*>(child), QvNodeType::IndexedLineSet)) {
            QvBuildContext copy = state.childCopy();
            collectLines(static_cast<const QvGroup*>(child), set, copy, vertices);
        }
    }
}

} // namespace

void takeFaceColour(const QvMaterial* material, std::span<const std::int32_t> materialIndex,
                    int coordCount, int end, float* rgb) {
    const int m = static_cast<int>(materialIndex.size());
    // A single index is the default -1 of the field and selects nothing.
    if (!material || m < 2)
        return;
    // Four times as many coordinate indices as material indices is read as all triangles, three
    // indices and a -1 each, so end / 4 is the face's number. With m = 2 and 8 coordinate indices,
    // the faces close at 3 and 7 and take entries 0 and 1. The min keeps an end of 8 on the last
    // entry. With any other ratio the first entry colours every face.
    const std::int32_t index =
        coordCount == 4 * m ? materialIndex[static_cast<std::size_t>(std::min(end / 4, m - 1))]
                            : materialIndex[0];
    if (index < 0 || index >= material->diffuseColor.num())
        return;
    const auto diffuse = material->diffuseColor.value(index);
    rgb[0] = diffuse[0];
    rgb[1] = diffuse[1];
    rgb[2] = diffuse[2];
}

void collectFaceSets(const QvGroup* group, MshkTriStripSet& set, QvBuildContext state,
                     Vrml1RunState& run) {
    if (!group)
        return;
    // A ShapeHints reverses the face sets of its own group only.
    bool clockwise = false;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        if (takeStateNode(*child, state) ||
            multiplyNodeMatrix(*child, state.transform, TransformNodes::WithoutTransform))
            continue;
        // Takes effect for the face sets that follow it among the children, until another
        // ShapeHints replaces it. Any ordering but clockwise, unknown included, sets it back to
        // false.
        if (child->type() == QvNodeType::ShapeHints)
            clockwise =
                static_cast<const QvShapeHints*>(child)->vertexOrdering.value == clockwiseOrdering;
        else if (child->type() == QvNodeType::IndexedFaceSet)
            addFaceSet(static_cast<const QvIndexedFaceSet&>(*child), state, clockwise, set, run);
        else if (isQvGroupNode(child))
            collectFaceSets(static_cast<const QvGroup*>(child), set, state.childCopy(), run);
    }
}

// Takes the context by value, so the changes collectLines makes at the top level stay out of the
// caller's. Only the root can be null, hence the single check here.
void collectLineSets(const QvGroup* group, MshkLineStripSet& set, QvBuildContext state) {
    if (!group)
        return;
    std::vector<float> vertices;
    collectLines(group, set, state, vertices);
}

} // namespace meshvert
