// Factory walls round a rectangle of width (x) and depth (y), or along one of them when the
// other is 0, of a height and a thickness; walls of window elements with pane, frame and wall
// materials.
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtGroup.h"

#include <array>

class KORVANT_3D_API FactoryWallsCreationParameters : public GraphicCreationParameters {
public:
    FactoryWallsCreationParameters(const std::array<double, 4>& measurements,
                                   const MaterialSlot& paneMaterial,
                                   const MaterialSlot& frameMaterial,
                                   const MaterialSlot& wallMaterial);
    // Reads the text behind the kind letter; throws Jt::StdException for text of another form.
    explicit FactoryWallsCreationParameters(const char16_t*& text);

    const std::array<double, 4>& measurements() const { return m_measurements; }
    const MaterialSlot& paneMaterial() const { return m_paneMaterial; }
    const MaterialSlot& frameMaterial() const { return m_frameMaterial; }
    const MaterialSlot& wallMaterial() const { return m_wallMaterial; }

    bool isEqual(const FactoryWallsCreationParameters& other) const;

    // The walls round the rectangle, or the one wall along x or y; no end posts. Null for
    // measurements that are not finite or more window elements, all sides together, than the
    // wall builder makes.
    JtRef<JtGroup> createGraphic() const;

private:
    ~FactoryWallsCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 4> m_measurements{};
    MaterialSlot m_paneMaterial;
    MaterialSlot m_frameMaterial;
    MaterialSlot m_wallMaterial;
};
