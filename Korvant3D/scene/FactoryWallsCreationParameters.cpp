/*
 * Turns a text of four measurements and three optional materials into wall graphics, and writes
 * the same text back. The reading constructor lets the base class take the kind and version
 * letters and then reads its own fields, which writeFields puts out in the same order. A material
 * slot's place in the list decides both its bit in the flags and its turn in the material text.
 * createGraphic checks the measurements and the number of elements before it builds a wall for
 * each side and collects them in one group.
 */
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/StructureGeometry.h"
#include "platform/jt/JtMaterial.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* factoryWallsReaderName =
    "__cdecl FactoryWallsCreationParameters::"
    "FactoryWallsCreationParameters(const unsigned short *&)";

} // namespace

FactoryWallsCreationParameters::FactoryWallsCreationParameters(
    const std::array<double, 4>& measurements, const MaterialSlot& paneMaterial,
    const MaterialSlot& frameMaterial, const MaterialSlot& wallMaterial)
    : GraphicCreationParameters(u'W', u'A'), m_measurements(measurements),
      m_paneMaterial(paneMaterial), m_frameMaterial(frameMaterial), m_wallMaterial(wallMaterial) {}

FactoryWallsCreationParameters::FactoryWallsCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    require(version() == u'A', factoryWallsReaderName, "m_version == 'A'");
    std::uint32_t flags = 0;
    std::u16string buffer;
    const int converted =
        CreationTextScanner::scan(text, "%lf;%lf;%lf;%lf;%u;%1023s",
                                  {&m_measurements[0], &m_measurements[1], &m_measurements[2],
                                   &m_measurements[3], &flags, &buffer});
    // Text written without materials ends after the flags and leaves nothing for the sixth field,
    // so the check takes the flags and the material bits along with the count.
    require(allFieldsRead(converted, 6, flags, 0b111), factoryWallsReaderName,
            "swscanf(string, L\"%lf;%lf;%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
            "m_measurements.ptr() + 1, m_measurements.ptr() + 2, m_measurements.ptr() + 3, "
            "&flags, buffer) == 6");
    require((flags & ~0b111u) == 0, factoryWallsReaderName, "(flags & ~0b111) == 0b000");
    // These bit numbers must follow the slot order in writeFields: pane and wall without a frame
    // give flags of 1 + 4 = 5.
    readMaterials(buffer, flags,
                  {{0, &m_paneMaterial}, {1, &m_frameMaterial}, {2, &m_wallMaterial}});
}

void FactoryWallsCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .real(m_measurements[2])
        .separator()
        .real(m_measurements[3])
        .separator()
        .decimal(materialFlags({&m_paneMaterial, &m_frameMaterial, &m_wallMaterial}));
    writeMaterials(text, {&m_paneMaterial, &m_frameMaterial, &m_wallMaterial});
}

bool FactoryWallsCreationParameters::isEqual(const FactoryWallsCreationParameters& other) const {
    return isSameMeasurement(m_measurements, other.m_measurements) &&
           isSameMaterial(m_paneMaterial, other.m_paneMaterial) &&
           isSameMaterial(m_frameMaterial, other.m_frameMaterial) &&
           isSameMaterial(m_wallMaterial, other.m_wallMaterial);
}

JtRef<JtGroup> FactoryWallsCreationParameters::createGraphic() const {
    if (!std::all_of(m_measurements.begin(), m_measurements.end(),
                     [](double value) { return std::isfinite(value); }))
        return nullptr;
    const auto [x, y, height, thickness] = m_measurements;
    const PerimeterSides layout = perimeterSides(x, y);
    // Summed as a double, so a huge side cannot overflow an integer. A side of length 10 adds
    // floor(10 / 3) = 3 elements, one of length 2 adds none.
    double elements = 0;
    for (int i = 0; i < layout.count; ++i)
        elements += std::max(0.0, std::floor(layout.sides[i].length / 3));
    if (!(elements <= maxWallElements))
        return nullptr;
    const JtRef<JtMaterial> wall = createToolkitMaterial(m_wallMaterial);
    const JtRef<JtMaterial> pane = createToolkitMaterial(m_paneMaterial);
    const JtRef<JtMaterial> frame = createToolkitMaterial(m_frameMaterial);
    JtRef<JtGroup> walls(new JtGroup);
    for (int i = 0; i < layout.count; ++i) {
        const PerimeterSide& side = layout.sides[i];
        const JtRef<JtGroup> built =
            createWindowWall(side.start, side.angle, side.length, height, thickness,
                             {wall.get(), pane.get(), frame.get()});
        // One side that cannot be built drops the whole graphic, and the reference releases the
        // walls collected so far.
        if (!built)
            return nullptr;
        walls->appendChild(built);
    }
    return walls;
}
