/*
 * Resolves the node and its key to a path and lets the view decide on it; a null node or a key
 * that yields no path is refused.
 */
#include "Korvant3D/scene/RejectUnpickableFunctor.h"

#include "Korvant3D/scene/OptView.h"
#include "platform/jt/JtPath.h"
#include "platform/jt/JtShape.h"

bool RejectUnpickableFunctor::filter(JtNode* node, std::uint64_t pathKey) {
    JtPath path;
    if (!node || !path.setPath(node, pathKey))
        return false;
    return node->isA(JtShape::classType()) ? view_.isPickable(path)
                                           : !OptView::runsThroughUnpickableGroup(path);
}
