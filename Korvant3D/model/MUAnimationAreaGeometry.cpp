#include "Korvant3D/model/MUAnimationAreaGeometry.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures whose volume is below this are not usable.
constexpr double smallestVolume = 1e-6;
// A new value closer than this (squared) to the stored one leaves it as it is.
constexpr double unchangedSquaredDistance = 1e-12;
constexpr double roundingScale = 1e6;

double boxVolume(const DCoordinate3d& v) {
    return v.x * v.y * v.z;
}

DCoordinate3d componentProduct(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

DCoordinate3d componentQuotient(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

DCoordinate2d componentProduct(const DCoordinate2d& a, const DCoordinate2d& b) {
    return {a.x * b.x, a.y * b.y};
}

DCoordinate2d componentQuotient(const DCoordinate2d& a, const DCoordinate2d& b) {
    return {a.x / b.x, a.y / b.y};
}

} // namespace

DCoordinate3d AreaOwnerMeasure::storeDimensions(const DCoordinate3d& dimensions, char storeType,
                                                int secondPlaces) {
    DCoordinate3d measure = dimensions;
    if (storeType == '1' && secondPlaces > 0)
        measure.z = dimensions.z * secondPlaces / (secondPlaces + 0.5);
    return measure;
}

bool AreaOwnerMeasure::storeUsable() const {
    return kind == Kind::store && boxVolume(store) >= smallestVolume;
}

bool AreaOwnerMeasure::unitUsable() const {
    return kind == Kind::unit && boxVolume(unitSize()) >= smallestVolume;
}

bool AreaOwnerMeasure::boxUsable() const {
    return kind == Kind::other && boxSize && boxSize->x >= 0 && boxSize->y >= 0 &&
           boxSize->z >= 0 && boxVolume(*boxSize) >= smallestVolume;
}

DCoordinate3d AreaOwnerMeasure::unitSize() const {
    return {unit.length, unit.width, unit.height};
}

AreaFrame areaEditorFrame(const AreaOwnerMeasure& measure) {
    AreaFrame frame;
    if (measure.kind == AreaOwnerMeasure::Kind::unit) {
        DCoordinate3d u = measure.scale;
        invertScale(u);
        const TokenMeasurements& m = measure.unit;
        frame.size = {m.length * u.x, m.width * u.y, m.height * u.z};
        frame.offset = {((m.bookPntLRel - 0.5) * m.length - measure.offset.x) * u.x,
                        ((0.5 - m.bookPntWRel) * m.width - measure.offset.y) * u.y,
                        (-m.height * m.bookPntHRel - measure.offset.z) * u.z};
    } else if (measure.kind == AreaOwnerMeasure::Kind::store) {
        frame.size = measure.store;
    }
    return frame;
}

double MUAnimationAreaGeometry::rounded(double value) {
    const double y = value * roundingScale;
    return (y >= 0 ? std::floor(y + 0.5) : std::ceil(y - 0.5)) / roundingScale;
}

DCoordinate3d MUAnimationAreaGeometry::rounded(const DCoordinate3d& value) {
    return {rounded(value.x), rounded(value.y), rounded(value.z)};
}

DCoordinate2d MUAnimationAreaGeometry::rounded(const DCoordinate2d& value) {
    return {rounded(value.x), rounded(value.y)};
}

DCoordinate2d MUAnimationAreaGeometry::inPlane(const DCoordinate3d& v) const {
    switch (area_.orientation) {
    case 0:
        return {v.y, v.z};
    case 1:
        return {v.x, v.z};
    default:
        return {v.x, v.y};
    }
}

void MUAnimationAreaGeometry::setCenterIfChanged(const DCoordinate3d& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        return;
    const DCoordinate3d d = VectorArithmetic::minus(value, area_.relativeCenter);
    if (d.x * d.x + d.y * d.y + d.z * d.z >= unchangedSquaredDistance)
        area_.relativeCenter = value;
}

void MUAnimationAreaGeometry::setSizeIfChanged(const DCoordinate2d& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        return;
    const double dx = value.x - area_.relativeSize.x;
    const double dy = value.y - area_.relativeSize.y;
    if (dx * dx + dy * dy >= unchangedSquaredDistance)
        area_.relativeSize = value;
}

DCoordinate3d MUAnimationAreaGeometry::getRelativeCenter() const {
    const DCoordinate3d& c = area_.relativeCenter;
    if (!storeOrUnit() && measure_.boxUsable())
        return rounded(componentQuotient(
            VectorArithmetic::plus(componentProduct(c, measure_.scale), measure_.offset),
            *measure_.boxSize));
    return rounded(c);
}

void MUAnimationAreaGeometry::setRelativeCenter(const DCoordinate3d& v) {
    if (!storeOrUnit() && measure_.boxUsable())
        setCenterIfChanged(componentQuotient(
            VectorArithmetic::minus(componentProduct(*measure_.boxSize, v), measure_.offset),
            measure_.scale));
    else
        setCenterIfChanged(v);
}

DCoordinate2d MUAnimationAreaGeometry::getRelativeSize() const {
    const DCoordinate2d& z = area_.relativeSize;
    if (!storeOrUnit() && measure_.boxUsable())
        return rounded(componentQuotient(componentProduct(z, inPlane(measure_.scale)),
                                         inPlane(*measure_.boxSize)));
    return rounded(z);
}

void MUAnimationAreaGeometry::setRelativeSize(const DCoordinate2d& v) {
    if (!storeOrUnit() && measure_.boxUsable())
        setSizeIfChanged(componentQuotient(componentProduct(v, inPlane(*measure_.boxSize)),
                                           inPlane(measure_.scale)));
    else
        setSizeIfChanged(v);
}

DCoordinate3d MUAnimationAreaGeometry::toAbsoluteCenter() const {
    if (measure_.unitUsable())
        return rounded(centerForMeasure());
    const DCoordinate3d c = measure_.storeUsable()
                                ? componentProduct(area_.relativeCenter, measure_.store)
                                : area_.relativeCenter;
    return rounded(VectorArithmetic::plus(componentProduct(c, measure_.scale), measure_.offset));
}

void MUAnimationAreaGeometry::fromAbsoluteCenter(const DCoordinate3d& value) {
    if (measure_.kind == AreaOwnerMeasure::Kind::unit) {
        if (!measure_.unitUsable()) {
            setCenterIfChanged(value);
            return;
        }
        const TokenMeasurements& m = measure_.unit;
        setCenterIfChanged({value.x / m.length - m.bookPntLRel + 0.5,
                            value.y / m.width - 0.5 + m.bookPntWRel,
                            value.z / m.height + m.bookPntHRel});
        return;
    }
    const DCoordinate3d v =
        measure_.storeUsable() ? componentQuotient(value, measure_.store) : value;
    setCenterIfChanged(
        componentQuotient(VectorArithmetic::minus(v, measure_.offset), measure_.scale));
}

DCoordinate2d MUAnimationAreaGeometry::toAbsoluteSize() const {
    const DCoordinate2d& z = area_.relativeSize;
    if (measure_.unitUsable())
        return rounded(componentProduct(z, inPlane(measure_.unitSize())));
    const DCoordinate2d s =
        measure_.storeUsable() ? componentProduct(z, inPlane(measure_.store)) : z;
    return rounded(componentProduct(s, inPlane(measure_.scale)));
}

void MUAnimationAreaGeometry::fromAbsoluteSize(const DCoordinate2d& value) {
    if (measure_.unitUsable()) {
        setSizeIfChanged(componentQuotient(value, inPlane(measure_.unitSize())));
        return;
    }
    const DCoordinate2d v =
        measure_.storeUsable() ? componentQuotient(value, inPlane(measure_.store)) : value;
    setSizeIfChanged(componentQuotient(v, inPlane(measure_.scale)));
}

DCoordinate3d MUAnimationAreaGeometry::centerForMeasure() const {
    const DCoordinate3d& c = area_.relativeCenter;
    if (measure_.storeUsable())
        return componentProduct(c, measure_.store);
    if (measure_.unitUsable()) {
        const TokenMeasurements& m = measure_.unit;
        return {(c.x + m.bookPntLRel - 0.5) * m.length, (c.y + 0.5 - m.bookPntWRel) * m.width,
                c.z * m.height - m.height * m.bookPntHRel};
    }
    return c;
}

void MUAnimationAreaGeometry::setCenterFromMeasure(const DCoordinate3d& v) {
    if (measure_.storeUsable()) {
        area_.relativeCenter = componentQuotient(v, measure_.store);
    } else if (measure_.unitUsable()) {
        const TokenMeasurements& m = measure_.unit;
        area_.relativeCenter = {(v.x - (m.bookPntLRel - 0.5) * m.length) / m.length,
                                (v.y - (0.5 - m.bookPntWRel) * m.width) / m.width,
                                (v.z + m.height * m.bookPntHRel) / m.height};
    } else {
        area_.relativeCenter = v;
    }
}

DCoordinate2d MUAnimationAreaGeometry::sizeForMeasure() const {
    const DCoordinate2d& z = area_.relativeSize;
    if (measure_.storeUsable())
        return componentProduct(z, inPlane(measure_.store));
    if (measure_.unitUsable())
        return componentQuotient(componentProduct(z, inPlane(measure_.unitSize())),
                                 inPlane(measure_.scale));
    return z;
}

void MUAnimationAreaGeometry::setSizeFromMeasure(const DCoordinate2d& v) {
    if (measure_.storeUsable())
        area_.relativeSize = componentQuotient(v, inPlane(measure_.store));
    else if (measure_.unitUsable())
        area_.relativeSize = componentQuotient(componentProduct(v, inPlane(measure_.scale)),
                                               inPlane(measure_.unitSize()));
    else
        area_.relativeSize = v;
}

void MUAnimationAreaGeometry::cellPlacement(int columns, int rows, const DCoordinate3d& scale,
                                            const DCoordinate3d& offset, Matrix4d& t) const {
    const DCoordinate2d extent = componentProduct(area_.relativeSize, inPlane(scale));
    // A grid has at least one cell each way.
    const double cu = extent.x / std::max(columns, 1);
    const double cv = extent.y / std::max(rows, 1);
    const double hu = (extent.x + cu) / 2;
    const double hv = (extent.y + cv) / 2;
    const auto set = [&t](std::initializer_list<std::pair<std::size_t, double>> elements) {
        for (const auto& [index, value] : elements)
            t[index] = value;
    };
    switch (area_.orientation) {
    case 0:
        set({{0, 0},
             {1, -cu},
             {2, 0},
             {3, 0},
             {4, 0},
             {5, 0},
             {6, cv},
             {12, 0},
             {13, hu},
             {14, -hv},
             {15, 1}});
        break;
    case 1:
        set({{0, cu},
             {1, 0},
             {2, 0},
             {3, 0},
             {4, 0},
             {5, 0},
             {6, cv},
             {12, -hu},
             {13, 0},
             {14, -hv},
             {15, 1}});
        break;
    default:
        set({{0, cu},
             {1, 0},
             {2, 0},
             {3, 0},
             {4, 0},
             {5, -cv},
             {6, 0},
             {7, 0},
             {8, 0},
             {9, 0},
             {10, 1},
             {11, 0},
             {12, -hu},
             {13, hv},
             {14, 0},
             {15, 1}});
        break;
    }
    const DCoordinate3d& c = area_.relativeCenter;
    t[12] += c.x * scale.x + offset.x;
    t[13] += c.y * scale.y + offset.y;
    t[14] += c.z * scale.z + offset.z;
}

bool AreaOwnerMeasure::scalesWithMeasurements(const GraphObject& object) {
    const ObjectSetting<Attribute_Bool> scaling(&object,
                                                MovableObject::scaleAutomaticallyAttribute);
    return object.isMemberOf(MovableObject::myClass) && scaling && scaling.value();
}

AreaOwnerMeasure AreaOwnerMeasure::of(const GraphObject& object) {
    AreaOwnerMeasure measure;
    if (scalesWithMeasurements(object)) {
        measure.kind = Kind::unit;
        if (const TokenMeasurements* unit = VantrixAPI::getMUMeasurements(object.coreObject()))
            measure.unit = *unit;
    }
    GraphObject::WorldScale record = GraphObject::neutralWorldScale;
    object.accumulateWorldScale(record);
    measure.scale = {record[0], record[1], record[2]};
    measure.offset = {record[3], record[4], record[5]};
    if (const JtBBox& box = object.getBoundingBox(false); !box.isEmpty())
        measure.boxSize = DCoordinate3d{box.max[0] - box.min[0], box.max[1] - box.min[1],
                                        box.max[2] - box.min[2]};
    return measure;
}

void keepAreaInPlace(GraphObject& object, const std::function<void()>& change) {
    const ObjectSetting<Attr<MUAnimationArea>> area(&object, GraphObject::muAniAreaAttribute);
    if (!area || !area.isOwned()) {
        change();
        return;
    }
    MUAnimationArea value = area.value();
    // The geometry refers to its measure.
    const AreaOwnerMeasure before = AreaOwnerMeasure::of(object);
    const MUAnimationAreaGeometry was(value, before);
    const DCoordinate3d centre = was.toAbsoluteCenter();
    const DCoordinate2d size = was.toAbsoluteSize();
    change();
    const AreaOwnerMeasure after = AreaOwnerMeasure::of(object);
    MUAnimationAreaGeometry now(value, after);
    now.fromAbsoluteCenter(centre);
    now.fromAbsoluteSize(size);
    area.set(value);
}
