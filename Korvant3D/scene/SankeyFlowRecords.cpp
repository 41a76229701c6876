/*
 * Keeps the flow diagrams in a list and turns their raw floats into flat strips. Adding a record
 * only notes where the data lies; the strips are made when the diagram is shown and a view already
 * holds its group. New data empties that same group, so its holders stay attached and the next
 * showing fills it again. Hiding touches only the traversal mask, while deleting first detaches
 * the group from the scene and then drops the record.
 */
#include "Korvant3D/scene/SankeyFlowRecords.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Vector = std::array<float, 3>;

Vector normalised(const Vector& v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector comes back unchanged instead of being divided by zero; makeBand meets this
    // when a band has no extent in x and y.
    if (length == 0)
        return v;
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A band of the element's width from its start to its end, flat in the plane of its ends.
JtRef<JtTriStripSet> makeBand(std::span<const float> element) {
    const Vector start{element[0], element[1], element[2]};
    const Vector end{element[3], element[4], element[5]};
    const float halfWidth = element[6] / 2;
    // The band's run in x and y turned a quarter to the left, with z left at 0 so that the width
    // stays level. From (0, 0, 0) to (4, 0, 0) with width 2 it becomes (0, 1, 0), and the band
    // reaches from y = -1 to y = 1.
    Vector side = normalised({start[1] - end[1], end[0] - start[0], 0});
    for (float& component : side)
        component *= halfWidth;
    // Start and end alternate because the four corners form one triangle strip; going round the
    // outline instead would fold the second triangle over the first.
    const std::array<Vector, 4> corners{{
        {start[0] - side[0], start[1] - side[1], start[2]},
        {end[0] - side[0], end[1] - side[1], end[2]},
        {start[0] + side[0], start[1] + side[1], start[2]},
        {end[0] + side[0], end[1] + side[1], end[2]},
    }};
    const Vector along{corners[1][0] - corners[0][0], corners[1][1] - corners[0][1],
                       corners[1][2] - corners[0][2]};
    // For a positive width the normal has an upward z: (4, 0, 0) cross (0, 1, 0) gives (0, 0, 4),
    // normalised to (0, 0, 1). A negative width flips side and normal together.
    const Vector normal = normalised(cross(along, side));

    JtRef<JtTriStripSet> strip(new JtTriStripSet);
    strip->setBindings({JtVertexShape::Binding::PerVertex, JtVertexShape::Binding::PerVertex,
                        JtVertexShape::Binding::None});
    JtTopoMesh& mesh = strip->mesh();
    const JtTopoMesh::WriteLock lock = mesh.lockWrite();
    std::array<std::int32_t, 4> indices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        JtTopoMesh::Vertex vertex;
        vertex.position = corners[i];
        vertex.normal = normal;
        vertex.color = SankeyFlowRecords::bandVertexColor;
        // The primitive is built from the indices the mesh hands out, not from the position in
        // corners.
        indices[i] = mesh.addVertex(lock, vertex);
    }
    mesh.addPrimitive(lock, indices);
    return strip;
}

} // namespace

SankeyFlowRecords& SankeyFlowRecords::engineRecords() {
    // Created on the first call and the same object for every later one.
    static SankeyFlowRecords records;
    return records;
}

void SankeyFlowRecords::addFlowRecord(NwObj* diagram, const float* elements, std::int32_t count) {
    std::span<const float> data;
    // The floats are referenced, not copied. The count is widened before the multiplication, so it
    // cannot overflow an int; 2 elements span 14 floats.
    if (elements && count > 0)
        data = {elements, static_cast<std::size_t>(count) * floatsPerElement};
    const auto known = findRecord(diagram);
    // The record keeps its group and its place in the list; only showFlowRecord moves it to the
    // newest end.
    if (known != records_.end()) {
        known->elements = data;
        known->geometry->removeAllChildren();
        return;
    }
    records_.push_back({diagram, data, JtRef<JtGroup>(new JtGroup)});
}

bool SankeyFlowRecords::showFlowRecord(NwObj* diagram, std::uint32_t color) {
    const auto record = findRecord(diagram);
    if (record == records_.end())
        return false;
    // Without a holding view this returns the group still empty. Colour and mask are set on it all
    // the same, and the call succeeds.
    JtGroup& geometry = ensureFlowGeometry(*record);
    NodeMaterialRecord material;
    material.diffuse = color;
    // Takes off the material of an earlier showing, so that repeated calls do not pile up
    // materials on the group.
    removeUserMaterials(geometry);
    geometry.appendAttribute(createJtMaterial(material));
    geometry.setTravMask(JtNode::allViews);
    // Relinks the list node without copying the record, so pointers returned by find stay valid.
    records_.splice(records_.end(), records_, record);
    return true;
}

void SankeyFlowRecords::hideFlowRecord(NwObj* diagram) {
    const auto record = findRecord(diagram);
    if (record != records_.end())
        record->geometry->setTravMask(0);
}

void SankeyFlowRecords::deleteFlowRecord(NwObj* diagram) {
    const auto record = findRecord(diagram);
    if (record == records_.end())
        return;
    // Must come before the erase, since it reaches the views' instances through the geometry the
    // record still holds.
    dropRecord(*record);
    records_.erase(record);
}

void SankeyFlowRecords::deleteAllFlowRecords() {
    for (Record& record : records_)
        dropRecord(record);
    records_.clear();
}

JtGroup& SankeyFlowRecords::ensureFlowGeometry(Record& record) {
    JtGroup& geometry = *record.geometry;
    // Existing strips are kept as they are, which is why addFlowRecord has to empty the group for
    // new elements to appear.
    if (geometry.numChildren() > 0 || geometry.numParents() == 0)
        return geometry;
    for (std::size_t at = 0; at + floatsPerElement <= record.elements.size();
         at += floatsPerElement)
        geometry.appendChild(
            JtRef<JtNode>(makeBand(record.elements.subspan(at, floatsPerElement))));
    return geometry;
}

const SankeyFlowRecords::Record* SankeyFlowRecords::find(const NwObj* diagram) const {
    // The cast only lets both lookups share one search; findRecord changes nothing. The pointer
    // returned is valid until the record is deleted.
    const auto found = const_cast<SankeyFlowRecords*>(this)->findRecord(diagram);
    return found == records_.end() ? nullptr : &*found;
}

std::list<SankeyFlowRecords::Record>::iterator SankeyFlowRecords::findRecord(const NwObj* diagram) {
    return std::find_if(records_.begin(), records_.end(),
                        [diagram](const Record& r) { return r.diagram == diagram; });
}

void SankeyFlowRecords::dropRecord(Record& record) {
    // Each holder of the geometry is a view's instance of it: the instance leaves its view.
    JtGroup& geometry = *record.geometry;
    while (geometry.numParents() > 0) {
        const int parents = geometry.numParents();
        // The reference keeps the holder alive after its last parent has let go of it, as it is
        // still needed to release the geometry.
        JtRef<JtGroup> holder(geometry.parent(parents - 1));
        while (holder->numParents() > 0) {
            const int holders = holder->numParents();
            holder->parent(holders - 1)->removeChild(holder.get());
            // A parent that did not let go would be asked again without end.
            if (holder->numParents() == holders)
                break;
        }
        holder->removeChild(&geometry);
        if (geometry.numParents() == parents)
            break; // a holder that keeps the geometry would hold this loop for ever
    }
    record.geometry = nullptr;
}
