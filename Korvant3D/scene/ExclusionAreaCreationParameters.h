// A barred floor area 0.005 m high: its extent in x and in y and its design: 'A' a round ring,
// 'B' a rectangular frame, 'C' a rectangular frame with diagonal hatching; frames and ring are
// 0.1 m wide.
#pragma once

#include "Korvant3D/scene/FloorOutline.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtShape.h"

#include <array>

class KORVANT_3D_API ExclusionAreaCreationParameters : public GraphicCreationParameters {
public:
    static constexpr char16_t round = u'A';
    static constexpr char16_t rectangular = u'B';
    static constexpr char16_t hatched = u'C';
    // The most hatch stripes an area gets; a larger area is refused rather than filled with
    // millions of faces (about 15 km of extent in x and y together).
    static constexpr int maxHatchStripes = 50000;

    ExclusionAreaCreationParameters(const std::array<double, 2>& measurements, char16_t design);
    // Reads the text behind the kind letter; throws Jt::StdException for text of another form.
    explicit ExclusionAreaCreationParameters(const char16_t*& text);

    const std::array<double, 2>& measurements() const { return m_measurements; }
    char16_t design() const { return m_design; }
    // The same measurements and design: nothing to generate again.
    bool isEqual(const ExclusionAreaCreationParameters& other) const;

    // Null for the round design (not generated yet), an unknown design letter, measurements that
    // are not finite, or a hatched area that would need more than maxHatchStripes stripes.
    JtRef<JtTriStripSet> createGraphic() const;

    // Appends the floor outline of a rectangular area placed by the world matrix: its four
    // corners. False, with nothing appended, for the round design (not generated yet) and an
    // unknown design letter.
    bool addObstacleOutline(FloorOutlines& outlines, const Matrix4d& world) const;

private:
    ~ExclusionAreaCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 2> m_measurements{};
    char16_t m_design = rectangular;
};
