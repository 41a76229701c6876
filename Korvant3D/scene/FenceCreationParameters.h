// A fence round a rectangle of width (x) and depth (y), or along one of them when the other is
// 0, of a height (z); its fields may hold a mesh and panes, each with its own material, beside
// the profile and post materials.
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtGroup.h"

#include <array>

class KORVANT_3D_API FenceCreationParameters : public GraphicCreationParameters {
public:
    FenceCreationParameters(const std::array<double, 3>& measurements, bool mesh, bool panes,
                            const MaterialSlot& meshMaterial, const MaterialSlot& paneMaterial,
                            const MaterialSlot& profileMaterial, const MaterialSlot& postMaterial);
    // Reads the text behind the kind letter (versions 'A' and 'B'); throws Jt::StdException
    // for text of another form.
    explicit FenceCreationParameters(const char16_t*& text);

    const std::array<double, 3>& measurements() const { return m_measurements; }
    bool mesh() const { return m_mesh; }
    bool panes() const { return m_panes; }
    const MaterialSlot& meshMaterial() const { return m_meshMaterial; }
    const MaterialSlot& paneMaterial() const { return m_paneMaterial; }
    const MaterialSlot& profileMaterial() const { return m_profileMaterial; }
    const MaterialSlot& postMaterial() const { return m_postMaterial; }

    bool isEqual(const FenceCreationParameters& other) const;

    // The post at the open end of a straight fence (post size s): the post box and its foot
    // plate, turned about z by the angle and moved to the position; obstacle class 2.
    static JtRef<JtGroup> createFencePost(const DCoordinate3d& position, double angle,
                                          double postSize, double height);

private:
    ~FenceCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 3> m_measurements{};
    bool m_mesh = false;
    bool m_panes = false;
    MaterialSlot m_meshMaterial;
    MaterialSlot m_paneMaterial;
    MaterialSlot m_profileMaterial;
    MaterialSlot m_postMaterial;
};
