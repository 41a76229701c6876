// What the polycurve tool needs of the visual paths that edit a polycurve: the path itself, its
// segments, the rubber band of the next click and taking the last point back.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/graphics/PolycurveSegment.h"

#include <span>
#include <vector>

class GraphObject;
class PolycurveEditor;
class VisualAttributes;

class KORVANT_3D_API PolycurvePath {
public:
    virtual ~PolycurvePath() = default;

    virtual VisualAttributes& visualPath() = 0;
    virtual const std::vector<PolycurveSegment>& segments() const = 0;
    // The last segment and its handle go; false for the start.
    virtual bool removeLastPoint() = 0;
    // An extrusion's profile goes with the tool; an animation stays in its list.
    virtual bool isProfile() const = 0;

    // While the tool draws, the line shows what a click at the pointer would add.
    void showPointer(const DCoordinate3d& pointer);
    void stopShowingPointer();

protected:
    // The line: the rubber band while the pointer shows, else the display points.
    PolylinePoints drawnPoints(const PolycurveEditor& editor) const;
    // The tool's click at the pointer: the new last index, -1 when the click added nothing;
    // the defaults dialog opens its fields for what comes next.
    static int click(PolycurveEditor& editor, const DCoordinate3d& pointer);
    // The end of the segment moves towards the position as far as the poly-curve lets it.
    static void moveEnd(PolycurveEditor& editor, int index, const DCoordinate3d& position);
    // The segment joins the next one; false when the curve kept it (the start). The next click
    // adds a line, or the first segment when none is left.
    static bool join(PolycurveEditor& editor, int index);
    // The moved handles among the objects move their ends through the path's `setPoint`, by
    // index ascending; the handles then stand where the ends are, and a change is announced and
    // drawn. False when no handle had left its end.
    bool takeMovedHandles(PolycurveEditor& editor, std::span<GraphObject* const> objects);

private:
    DCoordinate3d pointer_;
    bool pointerShown_ = false;
};
