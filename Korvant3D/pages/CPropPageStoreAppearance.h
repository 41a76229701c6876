// The "Appearance" page of a store: whether the engine draws the store itself, and then the
// form, the width, depth and height and the materials of its storage area and its posts, each
// part as the store's own or its origin's.
#pragma once

#include "Korvant3D/model/StoreConfigurationData.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupChCtrl.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <array>

class CBaseEdit;
class CMaterialButton;
class QComboBox;
class QGroupBox;

class KORVANT_3D_API CPropPageStoreAppearance : public PropPageBase {
public:
    static constexpr int templateId = 5129;
    enum Id : int {
        autoGraphicsId = 5269,
        configurationId = 5483,
        typeLabelId = 5484,
        typeId = 5485,
        widthLabelId = 5486,
        widthId = 5487,
        widthUnitId = 5488,
        depthLabelId = 5489,
        depthId = 5490,
        depthUnitId = 5491,
        heightLabelId = 5480,
        heightId = 5481,
        heightUnitId = 5482,
        storageAreaLabelId = 5495,
        storageAreaMaterialId = 5494,
        postLabelId = 5492,
        postMaterialId = 5493,
    };
    // The value list of the store forms.
    static constexpr int storeFormList = 14;

    explicit CPropPageStoreAppearance(DlgObjProperties& host);
    ~CPropPageStoreAppearance() override;

    Kind pageKind() const override { return Kind::storeAppearance; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return appearanceTab; }
    void InitPage(bool first) override;

    // The user chose a form in the list: width and height change places for the new form.
    void OnTypeSelected();
    // The material of the button edited in the material dialog; false on Cancel.
    bool editMaterial(CMaterialButton& button);
    void updateEnableState();

    GroupCheckChCtrl& autoGraphics() { return autoGraphics_; }
    GroupChCtrl& configuration() { return configuration_; }
    QComboBox* typeList() const { return type_; }
    // Width, depth, height.
    CBaseEdit* dimensionEdit(int index) const { return edits_[static_cast<std::size_t>(index)]; }
    CMaterialButton* storageAreaButton() const { return storageArea_; }
    CMaterialButton* postButton() const { return post_; }

protected:
    bool OnInitDialog() override;

private:
    // A change of the configuration: it becomes the store's own.
    void configurationEdited();

    GroupCheckChCtrl autoGraphics_;
    QGroupBox* autoGraphicsFrame_ = nullptr;
    GroupChCtrl configuration_;
    QComboBox* type_ = nullptr;
    std::array<CBaseEdit*, 3> edits_{};
    CMaterialButton* storageArea_ = nullptr;
    CMaterialButton* post_ = nullptr;
    // The form shown last, to tell a real change of form.
    char shownType_ = '0';
    bool loading_ = false;
};
