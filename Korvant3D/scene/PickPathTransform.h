// Moving and turning what a pick path leads to in a view: the change shows at once as the
// pending selection layer of the path's last node and reaches the objects' settings only when
// it is committed (or goes again when it is reverted). A path of one node is the object itself,
// a longer one a graphic inside it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"

class GraphObject;
class KvPath;

class KORVANT_3D_API PickPathTransform {
public:
    // A sensor never moves freely; a connector and a single moving unit only when they are
    // their frame's own; everything else may.
    static bool mayMove(const KvPath& path);
    // Connectors, sensors and moving units do not turn, nor parts deep inside imported graphics.
    static bool mayTurnAboutPoint(const KvPath& path);
    // The displacement is given in the shown object's frame; the node's translation keeps four
    // decimals.
    static void moveBy(const KvPath& path, const DCoordinate3d& displacement,
                       const GraphObject* shown);
    // About the axis through the centre (both in the node's parent frame), radians.
    static void turnBy(const KvPath& path, const DCoordinate3d& axis, double angle,
                       const DCoordinate3d& centre);
    // The node back at its placement; true when it had been changed.
    static bool revert(const KvPath& path);
    // The pending change written into the object's Position and Rotation settings (told to the
    // object's observers with `notify`), or into the graphic's placement.
    static void commit(const KvPath& path, bool notify);
};
