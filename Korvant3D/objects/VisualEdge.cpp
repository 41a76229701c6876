/*
 * Works out where the two ends of a straight edge lie, once at construction and again for the ends
 * that a moved object can affect, before the derived class redraws.
 */
#include "Korvant3D/objects/VisualEdge.h"

#include "Korvant3D/objects/Interface3D.h"

VisualEdge::VisualEdge(const ConnectorEnd& fromEnd, const ConnectorEnd& toEnd, double lineWidth,
                       std::uint32_t color)
    : fromEnd_(fromEnd), toEnd_(toEnd), lineWidth_(lineWidth), color_(color) {
    // Only the positions are set here: rebuild is pure virtual in this class, so a derived class
    // has to draw itself once its own construction allows it.
    placeEnds(true, true);
}

void VisualEdge::placeEnds(bool from, bool to) {
    if (from)
        edgePoints_[0] = fromEnd_.endPosition(ConnectorEnd::leavingSide, &toEnd_);
    if (to)
        edgePoints_[1] = toEnd_.endPosition(ConnectorEnd::enteringSide, &fromEnd_);
}

void VisualEdge::endMoved(const GraphObject* object) {
    auto affected = [object](const ConnectorEnd& end) {
        return end.kind() == ConnectorEnd::angleDependent || end.object() == object ||
               (end.interface() && end.interface() == object);
    };
    placeEnds(affected(fromEnd_), affected(toEnd_));
    rebuild();
}
