// A box open at the top: width (x), depth (y) and height (z), centred in x and y on z = 0.
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtShape.h"

#include <array>

class KORVANT_3D_API BoxCreationParameters : public GraphicCreationParameters {
public:
    explicit BoxCreationParameters(const std::array<double, 3>& measurements);
    // Reads the text behind the kind letter; throws Jt::StdException for text of another form.
    explicit BoxCreationParameters(const char16_t*& text);

    const std::array<double, 3>& measurements() const { return m_measurements; }
    // The same measurements: nothing to generate again.
    bool isEqual(const BoxCreationParameters& other) const;

    // Four side faces and the floor, five quads; null for measurements that are not finite.
    JtRef<JtTriStripSet> createGraphic() const;

private:
    ~BoxCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 3> m_measurements{};
};
