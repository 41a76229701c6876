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

    // The sides round the rectangle (post size 0.05), or one side and the post closing its
    // open end. Null for measurements that are not finite or a fence of more panels or wire-mesh
    // bars, all sides together, than the fence builder makes.
    JtRef<JtGroup> createGraphic() const;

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
