// The poly-curve defaults dialog as the toolbox and the curve drawing open and close it: opened
// or reset with the anchor height and the segment restriction of the class to be drawn, closed
// when the toolbox choice ends unless a curve is still being drawn, and then when it ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"

class NwObj;
class PolyCurveDefaultsSettings;

class KORVANT_CORE_API PolyCurveDefaultsWindow {
public:
    // The points a class's curve must have (-1 none), its corner angle, and whether its curve is
    // free.
    struct Restriction {
        int kind = -1;
        double angle = -1;
        bool unrestricted = true;
    };
    // A corner's three points at a right angle; a converter's, turnplate's and turntable's two.
    static Restriction restrictionOf(const NwObj& objectClass);

    // Opens the dialog, or resets the open one, without windows only the settings change; the
    // settings the drawing reads.
    static PolyCurveDefaultsSettings& open(double height, const Restriction& restriction,
                                           int pointCount, bool limitTangentialAngle);
    // Closes the dialog: not while a curve is drawn, nor while Ctrl or Shift keeps a class of
    // the toolbox chosen; false when it stayed, or was not open.
    static bool close();
    // Closes the dialog as a curve's drawing ends when the toolbox is at the arrow: a choice
    // that is not kept went back to it at the press that began the curve, when the dialog could
    // not close yet.
    static bool closeAfterDrawing();
    // The values typed into the open dialog become the settings before they are used.
    static void takeTypedValues();
    // The segment being drawn, shown in the open dialog where not fixed.
    static void showSegment(double length, double angle, double radius, double curveAngle,
                            ArcEditingState state);
    // The open dialog's fields for the next stage.
    static void prepareFields(ArcEditingState state, int pointCount, bool lineAfterArc);
    static void fixCornerLine();
};
