/*
 * Reads, writes and compares the parameters of stairs and builds their graphic from them.
 * Everything is derived from width and rise: the run follows by the fixed proportion, and the
 * number of steps by rounding the rise to nominal risers. createGraphic assembles steps, handrails
 * and stringers as three groups with one material each, while addStairsConnection uses only the
 * foot and head points. Reading and writing must keep the same field and material order.
 */
#include "Korvant3D/scene/StairsCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/PrimitivePlacement.h"
#include "Korvant3D/scene/SaturatedFloat.h"
#include "Korvant3D/scene/StructureGeometry.h"
#include "Korvant3D/scene/WholeCentimetres.h"
#include "KorvantCore/transport/WalkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* stairsReaderName =
    "__cdecl StairsCreationParameters::StairsCreationParameters(const unsigned short *&)";
// Going : riser = 29 : 17.
constexpr double goingPerRise = 1.7058823529411764;
constexpr double nominalRiser = 0.19992;
constexpr double minWidth = 0.1;
constexpr double railRadius = 0.03;
constexpr double middleRailRadius = 0.01;
constexpr double railHeight = 1;
constexpr double middleRailHeight = 0.5;
constexpr double stringerThickness = 0.02;
// The handrails are always of this grey steel (colours 0x00BBGGRR).
constexpr MaterialParameters handrailMaterial{{0x505050, 0x333333, 0xDCF5F5, 0, 0, 0.12, true}};

// The slope measured from the vertical.
double slopeAngle() {
    static const double angle = std::atan(goingPerRise);
    return angle;
}

// A rail of the length along the slope, from the position up the stairs.
void appendRail(JtGroup& group, double radius, double length, const DCoordinate3d& position) {
    // The cylinder stands upright as created, as the posts in createGraphic use it. Turning it
    // about -x by about 59.6 degrees leans it towards +y; the translation is appended afterwards
    // so that the position itself is not turned.
    JtRef<JtNode> rail = createCylinderPrimitive(radius, length);
    Matrix4d matrix;
    rotateMatrix(matrix, {-1, 0, 0}, slopeAngle());
    appendTranslation(matrix, position);
    setNodeTransform(*rail, matrix);
    group.appendChild(rail);
}

} // namespace

StairsCreationParameters::StairsCreationParameters(const std::array<double, 2>& measurements,
                                                   const MaterialSlot& stringerMaterial,
                                                   const MaterialSlot& treadMaterial)
    : GraphicCreationParameters(u'S', u'A'), m_measurements(measurements),
      m_stringerMaterial(stringerMaterial), m_treadMaterial(treadMaterial) {}

StairsCreationParameters::StairsCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    // Checked before the fields are scanned, because the format below applies to this version
    // only.
    require(version() == u'A', stairsReaderName, "m_version == 'A'");
    std::uint32_t flags = 0;
    std::u16string buffer;
    const int converted = CreationTextScanner::scan(
        text, "%lf;%lf;%u;%1023s", {&m_measurements[0], &m_measurements[1], &flags, &buffer});
    require(allFieldsRead(converted, 4, flags, 0b11), stairsReaderName,
            "swscanf(string, L\"%lf;%lf;%u;%1023s\", m_measurements.ptr(), m_measurements.ptr() "
            "+ 1, &materialsFlags, buffer) == 4");
    // Two materials use two bits; a value such as 4 names a third and is refused.
    require((flags & ~0b11u) == 0, stairsReaderName, "(materialsFlags & ~0b11) == 0b00");
    // Bit 0 belongs to the stringer and bit 1 to the tread. writeFields lists the materials in
    // this order too, and changing only one of them would swap the materials of stored stairs.
    readMaterials(buffer, flags, {{0, &m_stringerMaterial}, {1, &m_treadMaterial}});
}

void StairsCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .decimal(materialFlags({&m_stringerMaterial, &m_treadMaterial}));
    writeMaterials(text, {&m_stringerMaterial, &m_treadMaterial});
}

bool StairsCreationParameters::isEqual(const StairsCreationParameters& other) const {
    return isSameMeasurement(m_measurements, other.m_measurements) &&
           isSameMaterial(m_stringerMaterial, other.m_stringerMaterial) &&
           isSameMaterial(m_treadMaterial, other.m_treadMaterial);
}

double StairsCreationParameters::run() const {
    // A rise of 3.4 gives a run of 5.8.
    return m_measurements[1] * goingPerRise;
}

void StairsCreationParameters::addStairsConnection(std::vector<FCoordinate3DPair>& connections,
                                                   const Matrix4d& world) const {
    // The fourth component 1 lets the matrix's translation act on the point.
    const Matrix4d::Row foot = world.multVecLeft({0, 0, 0, 1});
    const Matrix4d::Row head = world.multVecLeft({0, run(), m_measurements[1], 1});
    // Only the heights are brought to whole centimetres, x and y are merely narrowed to float.
    connections.push_back(
        {{saturatedFloat(foot[0]), saturatedFloat(foot[1]), wholeCentimetres(foot[2])},
         {saturatedFloat(head[0]), saturatedFloat(head[1]), wholeCentimetres(head[2])}});
}

JtRef<JtGroup> StairsCreationParameters::createGraphic() const {
    const auto [w, b] = m_measurements;
    // Must come first: a NaN would pass the comparison with maxSteps and then reach the conversion
    // to int.
    if (!std::isfinite(w) || !std::isfinite(b))
        return nullptr;
    // The nominal riser only sets the count. A rise of 3 gives 15.006, so 15 steps, and the real
    // riser below becomes 3 / 15 = 0.2 so that the steps add up to the exact rise.
    const double steps = std::round(b / nominalRiser);
    // Also keeps the value within the range of int before the cast.
    if (steps > maxSteps)
        return nullptr;
    // A negative rise read from a text rounds to any count below one: it still gets one step.
    const int n = static_cast<int>(std::max(1.0, steps));
    const double run = b * goingPerRise;
    const double riser = b / n;
    const double going = riser * goingPerRise;
    const double tread = riser * 0.25;
    // A width of 0.05 is built as 0.1, which keeps the step boxes, 0.02 narrower, at 0.08 instead
    // of a vanishing width. The stored measurement is not changed.
    const double e = std::max(w, minWidth);
    // As run / b is the proportion behind slopeAngle, a rail of this length that starts above the
    // foot ends above the head. For a rise of 3 the run is about 5.118 and the length about 5.932.
    const double slope = std::sqrt(run * run + b * b);

    JtRef<JtGroup> stepsGroup(new JtGroup);
    for (int i = 1; i <= n; ++i)
        appendPart(*stepsGroup, createBoxPrimitive({e - 0.02, going, tread}),
                   {0, i * going, i * riser});
    // Step n is placed at the run and the full rise; lowering the whole group by a tread's
    // thickness moves all steps alike.
    placePart(*stepsGroup, {0, 0, -tread});
    setNodeMaterial(*stepsGroup, createToolkitMaterial(m_treadMaterial).get());

    JtRef<JtGroup> handrails(new JtGroup);
    setNodeMaterial(*handrails, createToolkitMaterial(handrailMaterial).get());
    appendRail(*handrails, railRadius, slope, {-e / 2, 0, railHeight});
    appendRail(*handrails, railRadius, slope, {e / 2, 0, railHeight});
    // Balls of the rails' own radius close the four rail ends, at railHeight above foot and head.
    for (const DCoordinate3d& at :
         {DCoordinate3d{e / 2, 0, railHeight}, DCoordinate3d{-e / 2, 0, railHeight},
          DCoordinate3d{e / 2, run, b + railHeight}, DCoordinate3d{-e / 2, run, b + railHeight}})
        appendPart(*handrails, createSpherePrimitive(railRadius), at);

    JtRef<JtGroup> stringers(new JtGroup);
    setNodeMaterial(*stringers, createToolkitMaterial(m_stringerMaterial).get());
    // The middle rails sit in this group and so take the stringer material, not the fixed handrail
    // steel.
    appendRail(*stringers, middleRailRadius, slope, {-e / 2, 0, middleRailHeight});
    appendRail(*stringers, middleRailRadius, slope, {e / 2, 0, middleRailHeight});
    for (const double x : {-e / 2, e / 2})
        appendPart(*stringers, createStairStringer(tread, going, stringerThickness, run, b),
                   {x, 0, 0});
    // Four upright posts at the corners of foot and head, each reaching up to the handrail.
    for (const DCoordinate3d& at : {DCoordinate3d{-e / 2, 0, 0}, DCoordinate3d{e / 2, 0, 0},
                                    DCoordinate3d{-e / 2, run, b}, DCoordinate3d{e / 2, run, b}})
        appendPart(*stringers, createCylinderPrimitive(middleRailRadius, railHeight), at);

    JtRef<JtGroup> stairs(new JtGroup);
    stairs->appendChild(stepsGroup);
    stairs->appendChild(handrails);
    stairs->appendChild(stringers);
    setObstacleClass(*stairs, 1);
    return stairs;
}
