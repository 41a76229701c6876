// The "Material" page of a toolkit material: "Material active", its colours, transparency and
// shininess, Copy (for a picked graphic also as a Korscript statement on the clipboard) and
// Paste through the material pages' clipboard. The graphic's page also removes the materials of
// the graphics nested in it.
#pragma once

#include "Korvant3D/pages/MaterialControls.h"
#include "Korvant3D/pages/PropPageNodeBase.h"

#include <string>

class KORVANT_3D_API CPropPageMaterialBase : public PropPageNodeBase {
public:
    static constexpr int templateId = 5061;
    static constexpr int groupId = 5304;
    static constexpr int removeNestedId = 5307;
    static constexpr unsigned removeNestedCommand = 33231;
    static constexpr std::uint32_t removeNestedToolTip = 5315;

    explicit CPropPageMaterialBase(DlgObjProperties& host);
    ~CPropPageMaterialBase() override;

    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return appearanceTab; }
    void InitPage(bool first) override;
    void OnHostActivated() override;
    // Removes the materials of the graphics below the edited one.
    virtual void RemoveNestedMaterials() {}

    // The Korscript statement that gives the picked graphic the material; empty when the host's
    // path does not lead through a graphic group to a graphic.
    std::string materialStatement(const MaterialParameters& material) const;
    MaterialControls& controls() { return controls_; }

protected:
    bool OnInitDialog() override;
    // The material shown, or the defaults with "Material active" off.
    void showMaterial(const JtMaterial* material);

    MaterialControls controls_;
};
