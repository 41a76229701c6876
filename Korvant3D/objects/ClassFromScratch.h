// The 3D object the engine makes for a core object that has nothing to be copied from: a class
// of the 3D kind the core object stands for, without origin, with that kind's own graphic.
// Stationary objects show a light grey box of one metre, moving units a blue one of 0.4 metres.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/VantrixAPI3D.h"

#include <cstdint>

class GraphObject;
class NwObj;

class KORVANT_3D_API ClassFromScratch {
public:
    static constexpr double stationaryBoxEdge = 1.0;
    // 0x00BBGGRR: light grey.
    static constexpr std::uint32_t stationaryBoxColor = 0xCCCCCC;

    // Made under the root object, neither named nor bound yet; null without a root object.
    static GraphObject* create(VantrixAPI3D::GraphObjectType kind);
    // The class of the 3D kind the core object stands for; a crossing of tracks, which the
    // core counts among the other objects, gets a crossing object.
    static GraphObject* createFor(const NwObj& coreObject);
    // The object's default graphic group holds only a box of that edge and colour, centred in x
    // and y and standing on z = 0.
    static void giveBoxGraphic(GraphObject& object, double edge, std::uint32_t color);
};
