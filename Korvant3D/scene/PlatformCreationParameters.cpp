/*
 * Reads and writes a platform's creation text and builds its graphic from the same members. The
 * text holds the three measurements, a flag number and then the materials, so the reading
 * constructor and writeFields have to keep the same order and the same flag bits. createGraphic
 * uses nothing but the stored measurements and materials, whichever constructor filled them.
 */
#include "Korvant3D/scene/PlatformCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/PrimitivePlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* platformReaderName =
    "__cdecl PlatformCreationParameters::PlatformCreationParameters(const unsigned short *&)";

} // namespace

PlatformCreationParameters::PlatformCreationParameters(const std::array<double, 3>& measurements,
                                                       const MaterialSlot& plateMaterial,
                                                       const MaterialSlot& legMaterial)
    : GraphicCreationParameters(u'P', u'A'), m_measurements(measurements),
      m_plateMaterial(plateMaterial), m_legMaterial(legMaterial) {}

PlatformCreationParameters::PlatformCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    require(version() == u'A', platformReaderName, "m_version == 'A'");
    std::uint32_t flags = 0;
    std::u16string buffer;
    const int converted = CreationTextScanner::scan(
        text, "%lf;%lf;%lf;%u;%1023s",
        {&m_measurements[0], &m_measurements[1], &m_measurements[2], &flags, &buffer});
    require(allFieldsRead(converted, 5, flags, 0b11), platformReaderName,
            "swscanf(string, L\"%lf;%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
            "m_measurements.ptr() + 1, m_measurements.ptr() + 2, &materialsFlags, buffer) == 5");
    // Two bits are in use, one per material slot; a flag number such as 4 is refused rather than
    // having its extra bit ignored.
    require((flags & ~0b11u) == 0, platformReaderName, "(materialsFlags & ~0b11) == 0b00");
    // Bit 0 goes with the plate and bit 1 with the legs, the order in which writeFields passes the
    // slots on.
    readMaterials(buffer, flags, {{0, &m_plateMaterial}, {1, &m_legMaterial}});
}

void PlatformCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .real(m_measurements[2])
        .separator()
        .decimal(materialFlags({&m_plateMaterial, &m_legMaterial}));
    writeMaterials(text, {&m_plateMaterial, &m_legMaterial});
}

JtRef<JtGroup> PlatformCreationParameters::createGraphic() const {
    const auto [a, d, H] = m_measurements;
    if (!std::isfinite(a) || !std::isfinite(d) || !std::isfinite(H))
        return nullptr;
    // The plate takes a tenth of the height, held between 0.01 and 0.2: a height of 1 gives 0.1, a
    // height of 3 gives 0.2.
    const double t = std::clamp(H * 0.1, 0.01, 0.2);
    const JtRef<JtMaterial> legMaterial = createToolkitMaterial(m_legMaterial);
    JtRef<JtGroup> platform(new JtGroup);
    const JtRef<JtNode> plate = createBoxPrimitive({a, d, t});
    setNodeMaterial(*plate, createToolkitMaterial(m_plateMaterial).get());
    // The box stands centred on its base, so the shift by H - t brings its top to H.
    appendPart(*platform, plate, {a / 2, 0, H - t});
    if (H - t >= 1e-6) {
        JtRef<JtGroup> legs(new JtGroup);
        setNodeMaterial(*legs, legMaterial.get());
        // Centres at 5% and 95% of the length, with legs a tenth as long, put the outer faces
        // flush with the plate: for a = 2 the legs cover 0 to 0.2 and 1.8 to 2.
        for (const auto& [x, y] : {std::array{0.05, -0.45}, std::array{0.05, 0.45},
                                   std::array{0.95, -0.45}, std::array{0.95, 0.45}})
            appendPart(*legs, createBoxPrimitive({0.1 * a, 0.1 * d, H - t}), {x * a, y * d, 0});
        platform->appendChild(legs);
    }
    const JtRef<ExclusionAreaCreationParameters> band(
        new ExclusionAreaCreationParameters({a, d}, ExclusionAreaCreationParameters::rectangular));
    const JtRef<JtNode> edgeBand = band->createGraphic();
    setNodeMaterial(*edgeBand, legMaterial.get());
    appendPart(*platform, edgeBand, {a / 2, 0, H});
    // The parts are laid out around y = 0; one shift of the whole group moves them to 0 to d.
    placePart(*platform, {0, d / 2, 0});
    setObstacleClass(*platform, 1);
    return platform;
}
