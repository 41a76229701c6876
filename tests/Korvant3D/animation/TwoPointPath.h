// A path of two points, (0, 0, 1) to (1, 0, 1), in an object's own animations of a kind, shown
// as lines with its handles made under the object.
#pragma once

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"

#include <cstdint>

struct TwoPointPath {
    AttrIndexedAnimations* list = nullptr;
    // Null when the object has no animations of the kind or the path could not be shown.
    VisualAttributes* shown = nullptr;

    // `pathKind` the object's animations, `listKind` the list of shown paths; with `select`
    // the handles are selected in the views.
    TwoPointPath(GraphObject& owner, int pathKind, int listKind, const char* name,
                 std::uint32_t colour, bool select)
        : list(owner.getAnimationsAttribute(pathKind)) {
        if (!list)
            return;
        list->makeOwn(false);
        list->addAnimation(name, {{0, 0, 1}, {1, 0, 1}});
        shown = VisualAttributesList::current()->createAnimationPath(
            listKind, VisualAttributesList::lines, name,
            PathTool::createPathTool(&owner, nullptr, nullptr), colour, list, select);
    }
};
