// A rack of boards (the shelves) on posts: bay width (x), board depth (y) and bay height (z),
// the bays per board, the boards above the lowest one, board and post materials, and whether
// the rack is built with the fewest parts (one box a level) for speed.
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtGroup.h"

#include <array>
#include <cstdint>

class KORVANT_3D_API RackCreationParameters : public GraphicCreationParameters {
public:
    // The most parts a rack is built of; more bays and boards are refused rather than built
    // into millions of nodes.
    static constexpr std::uint64_t maxParts = 100000;

    RackCreationParameters(const std::array<double, 3>& bayMeasurements, std::uint32_t baysPerBoard,
                           std::uint32_t boardCount, const MaterialSlot& boardMaterial,
                           const MaterialSlot& postMaterial, bool minStructure);
    // Reads the text behind the kind letter (versions 'A' and 'B'); throws Jt::StdException
    // for text of another form.
    explicit RackCreationParameters(const char16_t*& text);

    const std::array<double, 3>& bayMeasurements() const { return m_bayMeasurements; }
    std::uint32_t baysPerBoard() const { return m_baysPerBoard; }
    std::uint32_t boardCount() const { return m_boardCount; }
    const MaterialSlot& boardMaterial() const { return m_boardMaterial; }
    const MaterialSlot& postMaterial() const { return m_postMaterial; }
    bool minStructure() const { return m_minStructure; }

    bool isEqual(const RackCreationParameters& other) const;

    // The boards group, then the posts group (none when the posts would have no height); the
    // first posts at x = 0 and the post rows at y = 0.04 and y = depth - 0.04; obstacle class 1.
    // Null for measurements that are not finite or a rack of more than maxParts parts.
    JtRef<JtGroup> createGraphic() const;

private:
    ~RackCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 3> m_bayMeasurements{};
    std::uint32_t m_baysPerBoard = 0;
    std::uint32_t m_boardCount = 0;
    MaterialSlot m_boardMaterial;
    MaterialSlot m_postMaterial;
    bool m_minStructure = false;
};
