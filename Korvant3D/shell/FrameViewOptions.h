// The display options of a shown frame: bits of the frame's view-options setting, which every
// view of the frame follows. A change goes to the setting that the frame inherits while its
// class frame has content, so that the class and every instance following it change together.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/Attribute_NetworkViewOptions.h"

class GraphObject;

class KORVANT_3D_API FrameViewOptions {
public:
    using Bit = NetworkViewOptions::Bit;

    // False for an object without the setting.
    static bool has(const GraphObject* frame, Bit bit);
    static void set(GraphObject* frame, Bit bit, bool on);
    static void toggle(GraphObject* frame, Bit bit) { set(frame, bit, !has(frame, bit)); }
    // The frame follows its origin's options (true), or has its own.
    static bool isInherited(const GraphObject* frame);
    // Own options become inherited again, inherited ones the frame's own.
    static void switchInheritance(GraphObject* frame);
};
