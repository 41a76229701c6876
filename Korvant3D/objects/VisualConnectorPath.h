// The picture of a 3D connector: a tube between its two ends in the connector's width and
// colour, with an arrow head halfway along for a connector that units pass one way only. The
// connector itself carries the geometry, as its default graphic.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/objects/VisualEdge.h"
#include "platform/jt/JtRefCounted.h"

class Connector3D;
class JtAggPrimSet;

class KORVANT_3D_API VisualConnectorPath final : public VisualEdge {
public:
    // Takes the connector's ends as they are and draws them.
    explicit VisualConnectorPath(Connector3D& connector);

    Connector3D* connector() const { return connector_.object(); }
    // Without a core object of the connector (or of its class), width 1, colour 0 and no
    // direction; a negative width shows nothing.
    void rebuild() override;

    // The tube and arrow of a line of that width from a to b, in that colour: a sphere at each
    // end, the cylinder between and the cone of the head.
    static JtRef<JtAggPrimSet> buildTube(const DCoordinate3d& a, const DCoordinate3d& b, int width,
                                         std::uint32_t color, bool directed);
    // The arrow head's length for a width; a line shorter than 1.5 of it has none.
    static double arrowLength(int width) { return (width * 0.05 + 1) * 0.4; }

private:
    GenObjLink<Connector3D> connector_;
};
