// "Configure Commands": the commands of a menu that users define for a frame, fifteen rows of
// a text to display and the method to execute, the menu's Active state and, for a menu of the
// main window, its title. The core fills the rows when the dialog opens and reads them on OK.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <array>

class BaseMenu;
class NwObj;
class ObjLink;
class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CMenuDefinitionDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1412;
    static constexpr int titleLabelId = 2483;
    static constexpr int titleId = 2484;
    static constexpr int activeId = 2485;
    static constexpr int firstTextId = 2486;
    static constexpr int firstMethodId = 2501;
    static constexpr int rows = 15;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The kind of the methods the rows name.
    static constexpr int methodKind = 73;

    // The method paths are read from the owner, whose link the dialog holds while it exists.
    CMenuDefinitionDialog(BaseMenu* menu, NwObj* owner, QWidget* parent, bool titleVisible);
    ~CMenuDefinitionDialog() override;

    bool isTitleVisible() const { return titleVisible_; }
    QLineEdit& titleField() const;
    QCheckBox& activeBox() const;
    // Row 0 to 14.
    QLineEdit& textField(int row) const;
    EditPushChCtrl& methodField(int row) { return methodFields_[row]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    BaseMenu* menu_;
    ObjLink* ownerLink_ = nullptr;
    bool titleVisible_;
    bool filled_ = false;
    std::array<EditPushChCtrl, rows> methodFields_;
};
