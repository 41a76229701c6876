// The windows the editing of a frame's vector graphics and poly-curves opens, as the kernel reaches
// them. The graphics windows install them at the core's start-up; while none are installed (a batch
// host, a model test) no dialog opens and nothing changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"

#include <memory>
#include <optional>
#include <string>

struct GraphicAttributes;
class NodeSegmentsOwner;

class KORVANT_CORE_API GraphicDialogs {
public:
    virtual ~GraphicDialogs();

    // The graphic settings dialog on the values: for the defaults of new graphics, or for the
    // selected graphics, whose Apply hands its values to the editor at once. True when the
    // values were confirmed; they are then the dialog's.
    virtual bool editAttributes(GraphicAttributes& values, bool defaults) = 0;
    // The number of the layer to delete as typed, starting from the preset; none on Cancel.
    virtual std::optional<std::u16string> askLayer(const std::u16string& preset) = 0;
    // The poly-curve defaults dialog opens, or the open one is reset, with the anchor height,
    // the segment restriction of the class to be drawn and the number of points of its curve.
    virtual void openPolyCurveDefaults(double height, int restrictionCount, double restrictionAngle,
                                       bool unrestricted, int pointCount) = 0;
    // The open dialog closes; the values it fixed for a corner are given back.
    virtual void closePolyCurveDefaults() = 0;
    // The values typed into the open dialog become the settings.
    virtual void takePolyCurveDefaults() = 0;
    // The open dialog shows the live values of the segment being drawn where they are not fixed
    // (lengths in metres, angles in radians)...
    virtual void showPolyCurveSegment(double length, double angle, double radius, double curveAngle,
                                      ArcEditingState state) = 0;
    // ... and opens its fields for the next stage of the drawing.
    virtual void preparePolyCurveFields(ArcEditingState state, int pointCount,
                                        bool lineAfterArc) = 0;
    // A corner's second segment: the line fixed to the corner's angle and the current length.
    virtual void fixPolyCurveCornerLine() = 0;
    // The segments table of an object's curve opens beside the frame and hands its segments to
    // the owner, which it keeps until it closes; without windows the owner just goes.
    virtual void openCurveSegments(std::unique_ptr<NodeSegmentsOwner> owner);

    // The installed windows, or null.
    static GraphicDialogs* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(GraphicDialogs* dialogs);
};
