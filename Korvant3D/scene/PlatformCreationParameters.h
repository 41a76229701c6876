// A platform of a length (x), width (y) and height (z): a plate on four legs with an edge band
// on top, covering x from 0 to the length and y from 0 to the width; plate and leg materials
// (the legs' also colours the band).
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtGroup.h"

#include <array>

class KORVANT_3D_API PlatformCreationParameters : public GraphicCreationParameters {
public:
    PlatformCreationParameters(const std::array<double, 3>& measurements,
                               const MaterialSlot& plateMaterial, const MaterialSlot& legMaterial);
    // Reads the text behind the kind letter; throws Jt::StdException for text of another form.
    explicit PlatformCreationParameters(const char16_t*& text);

    const std::array<double, 3>& measurements() const { return m_measurements; }
    const MaterialSlot& plateMaterial() const { return m_plateMaterial; }
    const MaterialSlot& legMaterial() const { return m_legMaterial; }

    // The plate, the legs group (none when the plate takes the whole height) and the edge
    // band; obstacle class 1. Null for measurements that are not finite.
    JtRef<JtGroup> createGraphic() const;

private:
    ~PlatformCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 3> m_measurements{};
    MaterialSlot m_plateMaterial;
    MaterialSlot m_legMaterial;
};
