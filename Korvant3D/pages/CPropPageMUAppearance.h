// The "Appearance" page of a moving unit drawn without a graphic of its own: the material of its
// automatic graphic, or none, as its own or its origin's; with Copy and Paste of materials
// between the appearance pages of all moving units.
#pragma once

#include "Korvant3D/model/Material.h"
#include "Korvant3D/pages/MaterialControls.h"
#include "Korvant3D/pages/PropPageBase.h"

class KORVANT_3D_API CPropPageMUAppearance : public PropPageBase {
public:
    static constexpr int templateId = 5059;
    static constexpr int groupId = 5270;

    explicit CPropPageMUAppearance(DlgObjProperties& host);
    ~CPropPageMUAppearance() override;

    Kind pageKind() const override { return Kind::muAppearance; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return appearanceTab; }
    void InitPage(bool first) override;
    void OnHostActivated() override;

    // The record the controls describe: not in use while "Material active" is off; false when
    // an edit holds no fraction.
    bool readMaterial(Material& material) const;
    MaterialControls& controls() { return controls_; }

protected:
    bool OnInitDialog() override;

private:
    MaterialControls controls_;
};
