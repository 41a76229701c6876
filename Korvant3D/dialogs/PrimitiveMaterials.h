// The materials the primitive dialogs start with, before the user chose others.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/MaterialParameters.h"

class KORVANT_3D_API PrimitiveMaterials {
public:
    // Fence profiles and posts.
    static MaterialParameters fenceProfile();
    static MaterialParameters fenceMesh();
    // Fence panes and the panes of factory walls.
    static MaterialParameters pane();
    // Rack boards, stair stringers and the frames of factory walls.
    static MaterialParameters board();
    static MaterialParameters rackPost();
    static MaterialParameters stairsTread();
    static MaterialParameters factoryWall();
    static MaterialParameters barredArea();
};
