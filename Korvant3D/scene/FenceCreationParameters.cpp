/*
 * Reads, writes, compares and builds fences described by three measurements, two switches and four
 * optional materials. Two text versions are read, but both end up as the same fields and the same
 * version letter, so writeFields needs just one layout. The flags number holds the material bits
 * together with the mesh and pane switches, and reader and writer must agree on every bit.
 * createGraphic adds up the parts of all sides before it creates anything, then builds the sides
 * one after another into one group.
 */
#include "Korvant3D/scene/FenceCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/StructureGeometry.h"
#include "platform/jt/JtMaterial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* fenceReaderName =
    "__cdecl FenceCreationParameters::FenceCreationParameters(const unsigned short *&)";
// Material bits take the places 0 to 3, so the two switches sit directly above them. Changing
// these numbers would change the meaning of texts already written.
constexpr int meshBit = 4;
constexpr int panesBit = 5;
constexpr double postSize = 0.05;

} // namespace

FenceCreationParameters::FenceCreationParameters(const std::array<double, 3>& measurements,
                                                 bool mesh, bool panes,
                                                 const MaterialSlot& meshMaterial,
                                                 const MaterialSlot& paneMaterial,
                                                 const MaterialSlot& profileMaterial,
                                                 const MaterialSlot& postMaterial)
    : GraphicCreationParameters(u'F', u'B'), m_measurements(measurements), m_mesh(mesh),
      m_panes(panes), m_meshMaterial(meshMaterial), m_paneMaterial(paneMaterial),
      m_profileMaterial(profileMaterial), m_postMaterial(postMaterial) {}

FenceCreationParameters::FenceCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    require(u'A' <= version() && version() <= u'B', fenceReaderName,
            "('A' <= m_version) && (m_version <= 'B')");
    std::uint32_t flags = 0;
    std::u16string buffer;
    const int converted = CreationTextScanner::scan(
        text, "%lf;%lf;%lf;%u;%1023s",
        {&m_measurements[0], &m_measurements[1], &m_measurements[2], &flags, &buffer});
    // Version 'A' has no pane material, so its bits 1 and 2 are profile and post, while 'B' puts
    // the pane at bit 1 and moves those two up. Flags of 3 therefore name mesh and profile in 'A',
    // but mesh and pane in 'B'.
    if (version() == u'A') {
        require(
            allFieldsRead(converted, 5, flags, 0b111), fenceReaderName,
            "swscanf(string, L\"%lf;%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
            "m_measurements.ptr() + 1, m_measurements.ptr() + 2, &materialsFlags, buffer) == 5");
        require((flags & ~0b111u) == 0, fenceReaderName, "(materialsFlags & ~0b111) == 0b000");
        readMaterials(buffer, flags,
                      {{0, &m_meshMaterial}, {1, &m_profileMaterial}, {2, &m_postMaterial}});
        // An 'A' text carries no switches, so they are fixed here, and the pane material stays
        // empty.
        m_mesh = true;
        m_panes = false;
    } else {
        // The mask holds just the four material bits, because the mesh and pane switches bring no
        // text of their own.
        require(allFieldsRead(converted, 5, flags, 0b1111), fenceReaderName,
                "swscanf(string, L\"%lf;%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
                "m_measurements.ptr() + 1, m_measurements.ptr() + 2, &flags, buffer) == 5");
        require((flags & ~0b111111u) == 0, fenceReaderName, "(flags & ~0b111111) == 0b000000");
        readMaterials(buffer, flags,
                      {{0, &m_meshMaterial},
                       {1, &m_paneMaterial},
                       {2, &m_profileMaterial},
                       {3, &m_postMaterial}});
        m_mesh = (flags & (1u << meshBit)) != 0;
        m_panes = (flags & (1u << panesBit)) != 0;
    }
    // writeFields puts out the 'B' layout, so an object read from 'A' must take on that letter.
    // Otherwise its mesh switch, worth 16, would follow an 'A' header and the next read would
    // reject the flags.
    setVersion(u'B');
}

void FenceCreationParameters::writeFields(std::u16string& text) const {
    // Mesh and post materials with the mesh on and the panes off give 1 + 8 + 16 = 25.
    const std::uint32_t flags =
        materialFlags({&m_meshMaterial, &m_paneMaterial, &m_profileMaterial, &m_postMaterial}) |
        (m_mesh ? 1u << meshBit : 0) | (m_panes ? 1u << panesBit : 0);
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .real(m_measurements[2])
        .separator()
        .decimal(flags);
    writeMaterials(text, {&m_meshMaterial, &m_paneMaterial, &m_profileMaterial, &m_postMaterial});
}

bool FenceCreationParameters::isEqual(const FenceCreationParameters& other) const {
    return isSameMeasurement(m_measurements, other.m_measurements) &&
           isSameMaterial(m_meshMaterial, other.m_meshMaterial) &&
           isSameMaterial(m_paneMaterial, other.m_paneMaterial) &&
           isSameMaterial(m_profileMaterial, other.m_profileMaterial) &&
           isSameMaterial(m_postMaterial, other.m_postMaterial) && m_mesh == other.m_mesh &&
           m_panes == other.m_panes;
}

JtRef<JtGroup> FenceCreationParameters::createGraphic() const {
    const auto [x, y, H] = m_measurements;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(H))
        return nullptr;
    const PerimeterSides layout = perimeterSides(x, y);
    // Each side's counts are held to one above the limit, so that four of them add up safely.
    std::uint64_t panels = 0;
    std::uint64_t bars = 0;
    for (int i = 0; i < layout.count; ++i) {
        const FenceCounts counts = countFenceParts(layout.sides[i].length, H, postSize, m_mesh);
        // The cap cannot change the outcome, since a single side held at the limit plus one
        // already takes the sum over the limit.
        panels += std::min(counts.panels, maxFencePanels + 1);
        bars += std::min(counts.latticeBars, maxLatticeBars + 1);
    }
    if (panels > maxFencePanels || bars > maxLatticeBars)
        return nullptr;
    const JtRef<JtMaterial> mesh = createToolkitMaterial(m_meshMaterial);
    const JtRef<JtMaterial> pane = createToolkitMaterial(m_paneMaterial);
    const JtRef<JtMaterial> profile = createToolkitMaterial(m_profileMaterial);
    const JtRef<JtMaterial> post = createToolkitMaterial(m_postMaterial);
    // The materials are handed on as bare pointers, so the four references above are kept until
    // the last part is built.
    const FenceMaterials materials{mesh.get(), pane.get(), profile.get(), post.get()};
    JtRef<JtGroup> fence(new JtGroup);
    for (int i = 0; i < layout.count; ++i) {
        const PerimeterSide& side = layout.sides[i];
        const JtRef<JtGroup> built = createFence(side.start, side.angle, side.length, H, postSize,
                                                 m_mesh, m_panes, materials);
        if (!built)
            return nullptr;
        fence->appendChild(built);
    }
    // A single side is closed by a post at its far end.
    if (layout.count == 1) {
        const PerimeterSide& side = layout.sides[0];
        // The end lies at half the measurement from the origin: x = 4 puts the post at (2, 0, 0),
        // and with x = 0 a y of 6 puts it at (0, 3, 0).
        fence->appendChild(
            createFencePost(x != 0 ? DCoordinate3d{x / 2, 0, 0} : DCoordinate3d{0, y / 2, 0},
                            side.angle + std::numbers::pi / 2, postSize, H, post.get()));
    }
    return fence;
}
