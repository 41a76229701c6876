// The rectangle on which an object shows the moving units it holds, in one of the object's
// axis planes, with a handle at each corner and one at the centre: dragging a corner spans the
// rectangle between it and the opposite corner, dragging the centre moves it, turning the
// centre turns the area.
#pragma once

#include "Korvant3D/animation/VisualAttributes.h"

struct MUAnimationArea;
template <class Record> class Attr;

class KORVANT_3D_API VisualMUAnimationArea final : public VisualAttributes {
public:
    static constexpr int pathKind = 16;
    static constexpr const char* pathName = "MUAnimationArea";
    // Red (0x00BBGGRR).
    static constexpr std::uint32_t pathColour = 0x0000FF;
    static constexpr int centreHandle = 4;

    explicit VisualMUAnimationArea(Attr<MUAnimationArea>* attribute);

    // The corners and the centre: the corners without turn, the centre with the area's.
    const PolylinePoints* points() const override;
    GraphObject* getHandleParent() const override { return getTarget(); }
    bool describe(std::string& text) const override;
    // Each corner handle shows the quarter of the rectangle between it and the centre.
    void rebuild() override;
    bool handlesMoved(std::span<GraphObject* const> objects) override;
    // A corner keeps no turn; the centre's turn becomes the area's.
    bool handleRotated(GraphObject* handle) override;
    // The centre handle takes the area's turn.
    void resyncOrientations() override;
    // The five points are the area's: none is added, removed or set one by one.
    int appendPoint(const DCoordinate3d&) override { return -1; }
    void removeDataPoint(int) override {}
    bool mayDeleteAnchors() const override { return false; }
    void setPoint(int, const DCoordinate3d&) override {}

private:
    Attr<MUAnimationArea>* area() const;

    mutable PolylinePoints points_;
};
