// "Display Panel Element": one element of a display panel, edited modally over the panel's
// dialog. The core sets the settings before the dialog shows and reads them after OK; the
// fields each kind does not use are hidden while that kind is chosen.
#pragma once

#include "KorvantCore/api/DashboardDialogView.h"
#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <QString>

class CDashboardDialog;
class CmyColorButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class KORVANT_UI_API CDashboardElemDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1561;
    static constexpr int valueLabelId = 3244;
    static constexpr int valueId = 3245;
    static constexpr int xId = 3246;
    static constexpr int yId = 3247;
    static constexpr int typeId = 3248;
    static constexpr int alignId = 3249;
    static constexpr int alignLabelId = 3250;
    static constexpr int colorId = 3251;
    static constexpr int transparentId = 3252;
    static constexpr int percentId = 3253;
    static constexpr int placesId = 3254;
    static constexpr int placesLabelId = 3255;
    static constexpr int lengthId = 3256;
    static constexpr int lengthLabelId = 3257;
    static constexpr int widthId = 3258;
    static constexpr int widthLabelId = 3259;
    static constexpr int directionId = 3260;
    static constexpr int directionLabelId = 3261;
    static constexpr int maximumId = 3262;
    static constexpr int maximumLabelId = 3263;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The items of Decimal places, separated by ";".
    static constexpr std::uint32_t placesItems = 3254;
    // A lamp's width when the kind becomes one.
    static constexpr const char* ledWidth = "6";

    explicit CDashboardElemDialog(CDashboardDialog* panelDialog);
    // Made and shown modally; QDialog::Accepted after OK, the settings then read back.
    int DoModal();

    // Set before the dialog shows, read after it ended with OK.
    DashboardDialogView::ElementSettings settings;

    EditPushChCtrl& valueControl() { return value_; }
    QComboBox* combo(int id) const;
    QLineEdit* edit(int id) const;
    QCheckBox* check(int id) const;
    CmyColorButton& colorButton() { return *color_; }
    // The element kind chosen now.
    int chosenType() const;

protected:
    void OnInitDialog() override;
    void accept() override;

private:
    void fillControls();
    void readControls();
    // Shows the fields of the chosen kind.
    void layoutForType();
    void typeChanged();

    CDashboardDialog* panelDialog_;
    EditPushChCtrl value_;
    CmyColorButton* color_ = nullptr;
    QString valueLabel_;
    QString savedWidth_;
    int shownType_ = 0;
};
