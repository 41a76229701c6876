// Parts for the primitive shapes of a VRML 1.0 scene with an exact boundary: rational NURBS
// surfaces with their edges and trimming curves, placed in the root's coordinates.
#pragma once

#include "Meshvert/frontend/QvBuildContext.h"
#include "Meshvert/frontend/SourceProperties.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class MshkEdge;
class MshkFace;
class MshkLoop;
class MshkPart;
class MshkShell;

namespace meshvert {

class PrimitiveBreps {
public:
    PrimitiveBreps(const QvBuildContext& state, const TranslatorIdentity& identity);
    ~PrimitiveBreps();
    PrimitiveBreps(const PrimitiveBreps&) = delete;
    PrimitiveBreps& operator=(const PrimitiveBreps&) = delete;

    // Each gives the new part with one reference, or null when the toolkit makes none.
    MshkPart* buildConeBrep(const std::string& name, double radius, double height);
    MshkPart* buildBoxBrep(const std::string& name, float width, float height, float depth);
    MshkPart* buildCylinderBrep(const std::string& name, double radius, double height);
    MshkPart* buildSphereBrep(const std::string& name, double radius);

private:
    struct Shape {
        MshkPart* part = nullptr;
        MshkShell* shell = nullptr;
    };
    // The part with its material, B-rep, region and shell; name the B-rep "brep" when asked.
    Shape startPart(const std::string& name, bool namedBrep);
    // x·w, y·w, z·w, w of the point carried into the root's coordinates.
    std::array<double, 4> placed(double x, double y, double z, double w) const;
    // The boundary of a patch of rows of nine points, its seam the ninth of each row; keeps the
    // first and last rows' edges for the caps.
    MshkLoop* buildBoundaryLoop(int rowPoints, int rows, std::span<const double> net,
                                std::span<const double> uKnots, std::span<const double> vKnots,
                                int uDegree, int vDegree);
    // A flat circular end at y = ±height/2 trimmed by the circle edge kept last.
    MshkFace* buildCapFace(bool top, double radius, double height);
    // Cone and cylinder: a circle row at y and the row at the apex or the top.
    void addCircleRow(std::vector<double>& net, double radius, double y) const;
    void addRevolvedSide(MshkShell& shell, MshkLoop* loop, std::span<const double> net);

    std::array<double, 16> transform_;
    const QvBuildContext& state_;
    const TranslatorIdentity& identity_;
    MshkEdge* lastBottomEdge_ = nullptr;
    MshkEdge* lastTopEdge_ = nullptr;
};

} // namespace meshvert
