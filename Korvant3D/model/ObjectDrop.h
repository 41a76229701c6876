// A selection of a 3D view dropped onto the object another (or the same) view shows: the
// objects that exist in 3D only are copied into it, the graphics among the selection are copied
// into its graphic groups, all at the drop position. The root's clipboard serves as the scratch
// container and holds afterwards what it held before.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <vector>

class KvGraphic;
class OptView;

class KORVANT_3D_API ObjectDrop {
public:
    // "The object inherits its graphic groups.\nDo you really want to cut inheritance?"
    static constexpr unsigned cutInheritanceQuestion = GraphObject::cutInheritanceQuestion;

    // Paths of one node are objects, longer ones graphics. Graphics go only into an object with
    // graphics of its own: one that inherits them is asked once whether to take its own, and
    // with the answer no only the objects are dropped.
    static void dropOnto(const std::vector<KvPath>& selection, const OptView* sourceView,
                         OptView& targetView, const DCoordinate3d& position);
    // The group of the object's own graphics that new graphics go to: the one a choice of the
    // groups would preselect; null when it has none.
    static KvGraphic* groupForNewGraphics(const GraphObject& object);
};
