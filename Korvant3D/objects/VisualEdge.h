// The picture of one straight edge between the two ends of a connection: it keeps its own copies
// of the ends and the positions they lie at, and follows an end whose object moved.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/objects/ConnectorEnd.h"

#include <array>
#include <cstdint>

class KORVANT_3D_API VisualEdge {
public:
    VisualEdge(const ConnectorEnd& fromEnd, const ConnectorEnd& toEnd, double lineWidth,
               std::uint32_t color);
    VisualEdge(const VisualEdge&) = delete;
    VisualEdge& operator=(const VisualEdge&) = delete;
    virtual ~VisualEdge() = default;

    const ConnectorEnd& fromEnd() const { return fromEnd_; }
    const ConnectorEnd& toEnd() const { return toEnd_; }
    // The positions of the from end and the to end, in the frame of their objects' parent.
    const std::array<DCoordinate3d, 2>& edgePoints() const { return edgePoints_; }
    double lineWidth() const { return lineWidth_; }
    std::uint32_t color() const { return color_; }

    // The object moved: each end attached to it (or through it), and each end that follows the
    // approach of the line, takes its new position; then the picture is drawn again.
    void endMoved(const GraphObject* object);
    virtual void rebuild() = 0;

private:
    void placeEnds(bool from, bool to);

    ConnectorEnd fromEnd_;
    ConnectorEnd toEnd_;
    std::array<DCoordinate3d, 2> edgePoints_{};
    double lineWidth_;
    std::uint32_t color_;
};
