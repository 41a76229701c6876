/*
 * Turns a rack description into text and back and builds its scene group of boards and posts.
 * Reading accepts two layouts but ends in the newer one, which is the one written, so a rack read
 * from old text and one made from values are handled alike afterwards. Building first rejects
 * unusable measurements and racks with too many parts, then lays the parts out centred on the
 * depth axis, and moves the finished group into place as its last step.
 */
#include "Korvant3D/scene/RackCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/PrimitivePlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Handed to require with every failed check of the text constructor, together with the condition
// spelled out as a literal; neither follows the code by itself when it changes.
constexpr const char* rackReaderName =
    "__cdecl RackCreationParameters::RackCreationParameters(const unsigned short *&)";
constexpr double boardThickness = 0.03;
constexpr double postInset = 0.04;
constexpr double postRadius = 0.02;
constexpr double postPieceWidth = 0.12;

} // namespace

RackCreationParameters::RackCreationParameters(const std::array<double, 3>& bayMeasurements,
                                               std::uint32_t baysPerBoard, std::uint32_t boardCount,
                                               const MaterialSlot& boardMaterial,
                                               const MaterialSlot& postMaterial, bool minStructure)
    : GraphicCreationParameters(u'R', u'B'), m_bayMeasurements(bayMeasurements),
      m_baysPerBoard(baysPerBoard), m_boardCount(boardCount), m_boardMaterial(boardMaterial),
      m_postMaterial(postMaterial), m_minStructure(minStructure) {}

RackCreationParameters::RackCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    // The base constructor has already taken the version from the text, so it can choose the
    // layout here.
    require(u'A' <= version() && version() <= u'B', rackReaderName,
            "('A' <= m_version) && (m_version <= 'B')");
    std::uint32_t flags = 0;
    std::u16string buffer;
    if (version() == u'A') {
        const int converted = CreationTextScanner::scan(
            text, "%lf;%lf;%lf;%u;%u;%u;%1023s",
            {&m_bayMeasurements[0], &m_bayMeasurements[1], &m_bayMeasurements[2], &m_baysPerBoard,
             &m_boardCount, &flags, &buffer});
        require(allFieldsRead(converted, 7, flags, 0b11), rackReaderName,
                "swscanf(string, L\"%lf;%lf;%lf;%u;%u;%u;%1023s\", m_bayMeasurements.ptr(), "
                "m_bayMeasurements.ptr() + 1, m_bayMeasurements.ptr() + 2, &m_baysPerBoard, "
                "&m_boardCount, &materialsFlags, buffer) == 7");
        // Version A has no field for this, so such a rack is built in full detail.
        m_minStructure = false;
    } else {
        std::uint32_t minStructure = 0;
        const int converted = CreationTextScanner::scan(
            text, "%u;%lf;%lf;%lf;%u;%u;%u;%1023s",
            {&minStructure, &m_bayMeasurements[0], &m_bayMeasurements[1], &m_bayMeasurements[2],
             &m_baysPerBoard, &m_boardCount, &flags, &buffer});
        require(allFieldsRead(converted, 8, flags, 0b11), rackReaderName,
                "swscanf(string, L\"%u;%lf;%lf;%lf;%u;%u;%u;%1023s\", &minStructure, "
                "m_bayMeasurements.ptr(), m_bayMeasurements.ptr() + 1, m_bayMeasurements.ptr() "
                "+ 2, &m_baysPerBoard, &m_boardCount, &materialsFlags, buffer) == 8");
        m_minStructure = minStructure != 0;
    }
    // Only bits 0 and 1 may be set: 3 passes, 4 is refused before any material is read.
    require((flags & ~0b11u) == 0, rackReaderName, "(materialsFlags & ~0b11) == 0b00");
    // The board material goes with 0 and the post material with 1. writeFields passes them in the
    // same order, and the two must stay in step.
    readMaterials(buffer, flags, {{0, &m_boardMaterial}, {1, &m_postMaterial}});
    // writeFields knows only the layout that starts with the minStructure field, so a rack read
    // from version A has to carry the version of that layout from here on.
    setVersion(u'B');
}

// The order of the fields must match the version B format in the text constructor: minStructure,
// three measurements, two counts, material flags, then the materials themselves.
void RackCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .decimal(m_minStructure ? 1 : 0)
        .separator()
        .real(m_bayMeasurements[0])
        .separator()
        .real(m_bayMeasurements[1])
        .separator()
        .real(m_bayMeasurements[2])
        .separator()
        .decimal(m_baysPerBoard)
        .separator()
        .decimal(m_boardCount)
        .separator()
        .decimal(materialFlags({&m_boardMaterial, &m_postMaterial}));
    writeMaterials(text, {&m_boardMaterial, &m_postMaterial});
}

// The version is left out of the comparison because both constructors end with 'B'. Measurements
// and materials go through their own comparison helpers, the counts and the flag must match
// exactly.
bool RackCreationParameters::isEqual(const RackCreationParameters& other) const {
    return isSameMeasurement(m_bayMeasurements, other.m_bayMeasurements) &&
           isSameMaterial(m_boardMaterial, other.m_boardMaterial) &&
           isSameMaterial(m_postMaterial, other.m_postMaterial) &&
           m_minStructure == other.m_minStructure && m_baysPerBoard == other.m_baysPerBoard &&
           m_boardCount == other.m_boardCount;
}

JtRef<JtGroup> RackCreationParameters::createGraphic() const {
    const auto [W, D, H] = m_bayMeasurements;
    if (!std::isfinite(W) || !std::isfinite(D) || !std::isfinite(H))
        return nullptr;
    const std::uint64_t n = m_baysPerBoard;
    // Widened before the addition, so that the largest 32-bit count does not wrap to zero levels.
    const std::uint64_t levels = std::uint64_t{m_boardCount} + 1;
    // A full level is n post pieces, n boards between them, one closing piece and the level's
    // group, hence 2n + 2. Each of the 2(n + 1) posts comes with a plate, hence 4(n + 1). With 3
    // bays and 4 boards above the lowest that is 5 * 8 + 16 = 56 parts, or 5 + 16 = 21 with
    // minStructure.
    const std::uint64_t boardParts = m_minStructure ? levels : levels * (2 * n + 2);
    const std::uint64_t postParts = 4 * (n + 1);
    if (boardParts + postParts > maxParts)
        return nullptr;

    const double c = m_boardCount;
    // With boards above it the lowest board sits about half a bay up, otherwise a whole bay. For H
    // = 2 and 3 further boards, lowest is 0.97, the levels are placed at 0.97, 2.97, 4.97 and
    // 6.97, and postHeight is 6.97, the height of the top level.
    const double lowest = (m_boardCount != 0 ? H / 2 : H) - boardThickness;
    const double postHeight = c * H + lowest;
    const double e = D / 2 - postInset;

    JtRef<JtGroup> boards(new JtGroup);
    for (std::uint64_t k = 0; k < levels; ++k) {
        const double base = static_cast<double>(k) * H + lowest;
        if (m_minStructure) {
            const double length = static_cast<double>(n) * W + postPieceWidth;
            // The x offset is halfway between the first and the last post: 3 bays of width 1 give
            // a length of 3.12 and an offset of 1.54, between posts at 0.04 and 3.04.
            appendPart(*boards, createBoxPrimitive({length, D, boardThickness}),
                       {(length - postInset) / 2, 0, base});
            continue;
        }
        JtRef<JtGroup> level(new JtGroup);
        for (std::uint64_t i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) * W;
            appendPart(*level, createBoxPrimitive({postPieceWidth, D, boardThickness}),
                       {x + postInset, 0, 0});
            // The width of this board is positive only for W above 0.08, so narrower bays get the
            // post pieces alone. W = 1 gives a board 0.92 wide at x + 0.56.
            if (W - postInset > postInset)
                appendPart(*level, createBoxPrimitive({W - 2 * postInset, D, boardThickness}),
                           {(W - postInset) / 2 + 2 * postInset + x, 0, 0});
        }
        // Closes the row at the last post, since the loop places a piece only at the start of each
        // bay. With no bays it is the level's only piece.
        appendPart(*level, createBoxPrimitive({postPieceWidth, D, boardThickness}),
                   {static_cast<double>(n) * W + postInset, 0, 0});
        appendPart(*boards, level, {0, 0, base});
    }
    setNodeMaterial(*boards, createToolkitMaterial(m_boardMaterial).get());

    JtRef<JtGroup> rack(new JtGroup);
    rack->appendChild(boards);
    if (postHeight > 0) {
        JtRef<JtGroup> posts(new JtGroup);
        const auto post = [&]() -> JtRef<JtNode> {
            if (m_minStructure)
                return createCylinderMesh(postRadius, postHeight, true, false, false);
            return createCylinderPrimitive(postRadius, postHeight);
        };
        // One more pair of posts than bays, so even a rack without bays has two posts.
        for (std::uint64_t j = 0; j <= n; ++j) {
            const double x = static_cast<double>(j) * W + postInset;
            for (const double y : {-e, e}) {
                appendPart(*posts, post(), {x, y, 0});
                // The plate's height grows with the post: 0.002 of it, about 0.014 for a post of
                // 6.97.
                appendPart(*posts, createBoxPrimitive({0.12, 0.12, 0.002 * postHeight}), {x, y, 0});
            }
        }
        setNodeMaterial(*posts, createToolkitMaterial(m_postMaterial).get());
        rack->appendChild(posts);
    }
    // Must match the offsets used above: the first posts move from x = 0.04 to 0, and with D = 1
    // the rows at -0.46 and 0.46 move to 0.04 and 0.96.
    placePart(*rack, {-postInset, D / 2, 0});
    setObstacleClass(*rack, 1);
    return rack;
}
