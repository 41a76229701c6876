// The conversions of an MU animation area between its stored values and the two forms asked
// for: relative (fractions of the owner's extent) and absolute (lengths in the owner's scaled
// frame). What the stored values mean depends on the owner's measure: a store with generated
// graphics stores fractions of its dimensions, a unit scaled automatically fractions of its MU
// measurements, every other object lengths in its own unscaled frame.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/units/TokenMeasurements.h"

#include <functional>
#include <optional>

class GraphObject;

// The owner's measures, evaluated by the caller on every use.
struct KORVANT_3D_API AreaOwnerMeasure {
    enum class Kind : std::uint8_t {
        store, // the class Store itself with automatic graphics
        unit,  // the class MovableObject itself scaling automatically
        other,
    };
    Kind kind = Kind::other;
    // The store's dimensions (x width, y depth, z height), see storeDimensions.
    DCoordinate3d store;
    TokenMeasurements unit;
    // The world scale record of the owner.
    DCoordinate3d scale{1, 1, 1};
    DCoordinate3d offset;
    // The size of the owner's bounding box; none for an empty box.
    std::optional<DCoordinate3d> boxSize;

    // The measure of the object: the unit's measurements for a unit scaling automatically, and
    // for every object its world scale and its box.
    static AreaOwnerMeasure of(const GraphObject& object);
    // The class MovableObject itself with "ScaleAutomatically" on.
    static bool scalesWithMeasurements(const GraphObject& object);
    // A store of type '1' with n > 0 second places shows them below a half place more.
    static DCoordinate3d storeDimensions(const DCoordinate3d& dimensions, char storeType,
                                         int secondPlaces);
    bool storeUsable() const;
    bool unitUsable() const;
    bool boxUsable() const;
    // Length, width and height of the unit.
    DCoordinate3d unitSize() const;
};

// The frame in which the area's grid is laid out for the area editor: per axis a size and an
// offset. A unit scaling automatically spans its MU measurements in its unscaled frame, a store
// with generated graphics its dimensions; other objects the unit cube at their origin.
// Runs the change of the object's settings so that an MU animation area of its own keeps its
// place and size in the object's frame, however the change alters the object's measure.
KORVANT_3D_API void keepAreaInPlace(GraphObject& object, const std::function<void()>& change);

struct AreaFrame {
    DCoordinate3d size{1, 1, 1};
    DCoordinate3d offset;
};
KORVANT_3D_API AreaFrame areaEditorFrame(const AreaOwnerMeasure& measure);

class KORVANT_3D_API MUAnimationAreaGeometry {
public:
    MUAnimationAreaGeometry(MUAnimationArea& area, const AreaOwnerMeasure& measure)
        : area_(area), measure_(measure) {}

    DCoordinate3d getRelativeCenter() const;
    void setRelativeCenter(const DCoordinate3d& value);
    DCoordinate2d getRelativeSize() const;
    void setRelativeSize(const DCoordinate2d& value);
    DCoordinate3d toAbsoluteCenter() const;
    void fromAbsoluteCenter(const DCoordinate3d& value);
    DCoordinate2d toAbsoluteSize() const;
    void fromAbsoluteSize(const DCoordinate2d& value);
    // The stored values in the store's or unit's measure, without world scale or rounding, and
    // back (without change guard).
    DCoordinate3d centerForMeasure() const;
    DCoordinate2d sizeForMeasure() const;
    void setCenterFromMeasure(const DCoordinate3d& value);
    void setSizeFromMeasure(const DCoordinate2d& value);
    // The transform T of a grid of columns × rows cells over the area in the measure (scale,
    // offset): cell (i, j), counted from 1, lies at (i, j, 0) × T. Elements of T the plane does
    // not set keep their values.
    void cellPlacement(int columns, int rows, const DCoordinate3d& scale,
                       const DCoordinate3d& offset, Matrix4d& matrix) const;

    // Rounded to 1e-6, halves away from zero.
    static double rounded(double value);
    static DCoordinate3d rounded(const DCoordinate3d& value);
    static DCoordinate2d rounded(const DCoordinate2d& value);

private:
    // The components of a vector along the plane's two axes.
    DCoordinate2d inPlane(const DCoordinate3d& vector) const;
    bool storeOrUnit() const { return measure_.kind != AreaOwnerMeasure::Kind::other; }
    // The stored value is replaced only by one that differs from it noticeably and is finite.
    void setCenterIfChanged(const DCoordinate3d& value);
    void setSizeIfChanged(const DCoordinate2d& value);

    MUAnimationArea& area_;
    const AreaOwnerMeasure& measure_;
};
