/*
 * Finds the shape for a kind, material number and colour binding by a linear search, and makes it
 * when no earlier call has.
 */
#include "Meshvert/parsers/vrml2/CollapseTree.h"

#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>

namespace meshvert {

MshkVertexShape* CollapseTree::shapeFor(bool strips, int materialNumber, bool colorPerVertex) {
    const auto found = std::find_if(shapes_.begin(), shapes_.end(), [&](const Cached& cached) {
        return cached.strips == strips && cached.materialNumber == materialNumber &&
               cached.colorPerVertex == colorPerVertex;
    });
    if (found != shapes_.end())
        return found->shape.get();
    // The binding is given to the set when it is created, so it has to be part of the key.
    const int colorBinding = colorPerVertex ? kPerVertex : kPerPrimitive;
    MshkHold<MshkVertexShape> shape(
        strips ? static_cast<MshkVertexShape*>(
                     MshkEntityFactory::createTriStripSet(kPerPrimitive, colorBinding, 0))
               : MshkEntityFactory::createPolygonSet(kPerPrimitive, colorBinding, 0));
    // A failure is not stored, so the next call with this key tries again.
    if (!shape)
        return nullptr;
    shapes_.push_back({strips, materialNumber, colorPerVertex, std::move(shape)});
    return shapes_.back().shape.get();
}

} // namespace meshvert
