// The graphics the facade's primitive operations add to an object: a toolkit box or sphere, or a
// box generated from its creation parameters, which stay on it so that it can be edited again.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtNode.h"

class KORVANT_3D_API PrimitiveGraphics {
public:
    // Null for measures that are no finite numbers.
    static JtRef<JtNode> createPGCuboid(const DCoordinate3d& size);
    static JtRef<JtNode> createPGBox(const DCoordinate3d& size);
    static JtRef<JtNode> createPGSphere(double radius);
};
