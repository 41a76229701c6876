// Whether new graphics may go into a group of an object: a visible group takes them at once; a
// hidden one is shown first, after the user agreed where the object's visible groups are still
// its class's (showing one cuts that inheritance).
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class GraphObject;
class KvGraphic;

class KORVANT_3D_API GraphicTarget {
public:
    static constexpr unsigned showHiddenGroupQuestion = 5795;

    // False when the user declined; the group is then left hidden.
    static bool accept(GraphObject& object, KvGraphic& group);
};
