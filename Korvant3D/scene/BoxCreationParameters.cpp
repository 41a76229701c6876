/*
 * Turns three measurements into text and back, and into the mesh of an open box. The reading
 * constructor lets the base class take the head of the text, then checks the version and scans the
 * fields in the order writeFields puts them out. The mesh halves x and y but not z, so the box
 * stands on z = 0.
 */
#include "Korvant3D/scene/BoxCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* boxReaderName =
    "__cdecl BoxCreationParameters::BoxCreationParameters(const unsigned short *&)";

} // namespace

BoxCreationParameters::BoxCreationParameters(const std::array<double, 3>& measurements)
    : GraphicCreationParameters(u'B', u'A'), m_measurements(measurements) {}

BoxCreationParameters::BoxCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    // The version stands for the form of the fields, so it is checked before they are scanned.
    require(version() == u'A', boxReaderName, "m_version == 'A'");
    // All three reals must be found; a text such as "2;3" yields two and fails the check.
    require(
        CreationTextScanner::scan(
            text, "%lf;%lf;%lf", {&m_measurements[0], &m_measurements[1], &m_measurements[2]}) == 3,
        boxReaderName,
        "swscanf(string, L\"%lf;%lf;%lf\", m_measurements.ptr(), m_measurements.ptr() + 1, "
        "m_measurements.ptr() + 2) == 3");
}

void BoxCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .real(m_measurements[2]);
}

JtRef<JtTriStripSet> BoxCreationParameters::createGraphic() const {
    if (!std::all_of(m_measurements.begin(), m_measurements.end(),
                     [](double value) { return std::isfinite(value); }))
        return nullptr;
    const double hx = m_measurements[0] / 2;
    const double hy = m_measurements[1] / 2;
    const double h = m_measurements[2];
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    // The lock lives until the function returns, so all five quads are added under it.
    TopoMeshWriteLock lock(shape->mesh());
    // Corners come in strip order, the first three counter-clockwise seen from the side the normal
    // points to. For measurements 4, 2 and 3 this face runs (2, -1, 3), (-2, -1, 3), (2, -1, 0),
    // (-2, -1, 0).
    addQuad(lock, {hx, -hy, h}, {-hx, -hy, h}, {hx, -hy, 0}, {-hx, -hy, 0}, {0, -1, 0}, meshGrey);
    addQuad(lock, {-hx, -hy, h}, {-hx, hy, h}, {-hx, -hy, 0}, {-hx, hy, 0}, {-1, 0, 0}, meshGrey);
    addQuad(lock, {hx, hy, h}, {hx, -hy, h}, {hx, hy, 0}, {hx, -hy, 0}, {1, 0, 0}, meshGrey);
    addQuad(lock, {-hx, hy, h}, {hx, hy, h}, {-hx, hy, 0}, {hx, hy, 0}, {0, 1, 0}, meshGrey);
    addQuad(lock, {-hx, hy, 0}, {hx, hy, 0}, {-hx, -hy, 0}, {hx, -hy, 0}, {0, 0, -1}, meshGrey);
    return shape;
}

bool BoxCreationParameters::isEqual(const BoxCreationParameters& other) const {
    return isSameMeasurement(m_measurements, other.m_measurements);
}
