// "Display Panel": an icon's display panel edited in a modeless window: whether it is active,
// its position and size relative to the icon (the panel follows while the user types), its
// border and background colours, and the list of its elements, each with its inherit button.
// The core fills and reads the controls and keeps the elements in a working table; the dialog
// sends its actions through the facade and deletes itself when closed. At most one is open
// for an icon.
#pragma once

#include "KorvantCore/api/DashboardDialogView.h"
#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/HeldObjLink.h"

#include <array>

class CInheritButton;
class CmyColorButton;
class CSpinButtonCtrl;
class NwObj;
class QLineEdit;
class OLObject;
class QTableWidget;

class KORVANT_UI_API CDashboardDialog : public CBaseDialog, public DashboardDialogView {
public:
    static constexpr int templateId = 1559;
    static constexpr int activeId = 3227;
    static constexpr int positionInheritId = 3228;
    static constexpr int sizeInheritId = 3229;
    static constexpr int xId = 3230;
    static constexpr int yId = 3231;
    static constexpr int widthId = 3232;
    static constexpr int heightId = 3233;
    static constexpr int xSpinId = 2281;
    static constexpr int ySpinId = 2282;
    static constexpr int widthSpinId = 2287;
    static constexpr int heightSpinId = 2288;
    static constexpr int frameColorId = 3234;
    static constexpr int frameColorInheritId = 3235;
    static constexpr int bgColorId = 3236;
    static constexpr int bgColorInheritId = 3237;
    static constexpr int editId = 3238;
    static constexpr int newId = 3239;
    static constexpr int deleteId = 3240;
    static constexpr int listId = 3241;
    static constexpr int elementsInheritId = 3242;
    static constexpr int openTableId = 3243;
    static constexpr int loadId = 3553;
    static constexpr int saveId = 3606;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // The colour buttons' automatic entry: no frame or background.
    static constexpr std::uint32_t TransparentColor = 0x808000;
    static constexpr std::uint32_t transparentText = 1010;
    static constexpr std::uint32_t valueHeading = 1168;
    static constexpr std::uint32_t typeHeading = 1153;

    // On the icon and the working table of its elements.
    CDashboardDialog(NwObj* icon, OLObject* table);
    // The modeless window from its template; false when it could not be made.
    bool CreateDlg();
    // The open dialog of the icon, or of the working table; null when none is.
    static CDashboardDialog* findDialog(const NwObj* icon);
    static CDashboardDialog* findDialogForTable(const OLObject* table);
    ObjLink* getObj() const { return icon_.get(); }

    ObjLink* getTableLink() const override { return table_.get(); }
    void forgetTable() override { table_.reset(); }
    void setActiveBox(bool checked, bool own) override { active_.WriteChBox(checked, own); }
    bool activeBox() const override { return active_.GetCheckBox(); }
    bool activeOwn() const override { return active_.GetChangeFlag(); }
    void setPosAndSize(const PosAndSize& values) override;
    PosAndSize getPosAndSize() const override;
    PosAndSize savedPosAndSize() const override { return saved_; }
    void setOwn(Property property, bool own) override;
    bool isOwn(Property property) const override;
    void setColor(ColorButton button, std::uint32_t color) override;
    std::uint32_t color(ColorButton button) const override;
    void showElementRows(const std::vector<ElementRow>& rows) override;
    void enableDisableButtons(int bits) override;
    int getSelectedGridRow() const override;
    bool editElement(ElementSettings& settings) override;
    void setTitle(const std::string& title) override;
    void bringToTop() override;

    CheckChCtrl& activeControl() { return active_; }
    CInheritButton& inheritButton(Property property) { return *inherit_[property]; }
    CmyColorButton& colorButton(ColorButton button) { return *colors_[button]; }
    CSpinButtonCtrl& spin(int editId);
    QLineEdit* edit(int id) const;
    QTableWidget& elementList() { return *list_; }

    // The buttons' actions.
    void OnOK();
    void OnCancel();
    void OnApply();

protected:
    void OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void send(int code);
    // The user typed into a field of the property: it becomes the object's own, and the panel
    // follows.
    void userMoved(Property property);
    void buildElementList();
    void connectButtons();
    // Sends Cancel once and lets the window go.
    void finish();

    // Set while a dialog writes into its own fields.
    static bool s_writing;

    HeldObjLink icon_;
    HeldObjLink table_;
    CheckChCtrl active_;
    std::array<CInheritButton*, 5> inherit_{};
    std::array<CmyColorButton*, 2> colors_{};
    std::array<CSpinButtonCtrl*, 4> spins_{};
    QTableWidget* list_ = nullptr;
    PosAndSize saved_;
    bool closing_ = false;
};
