// The attributes page of a button's dialog: drawn with its icon or as a face of a width and a
// height in the length unit in effect, and the control method a click runs, each with its
// inherit state. Without a running 3D view an icon button has no size to edit. A selection
// list also shows its value and its items.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QPushButton;

class KORVANT_UI_API CNwButtonData : public CBasePropertyPage {
public:
    static constexpr int templateId = 3595;
    static constexpr int useIconId = 3598;
    static constexpr int widthId = 3597;
    static constexpr int heightId = 3599;
    static constexpr int controlId = 3596;
    static constexpr int widthUnitId = 1711;
    static constexpr int heightUnitId = 1085;
    static constexpr int valueId = 2148;
    static constexpr int valueLabelId = 2563;
    static constexpr int itemsId = 1035;
    static constexpr int itemsInheritId = 2331;
    // The actions "Items" and its inherit button ask of the object.
    static constexpr int itemsAction = 1;
    static constexpr int itemsInheritAction = 2;
    static constexpr CObjectEdit::MethodType controlMethodType = 73;

    CNwButtonData();

    CheckChCtrl useIcon;
    EditChCtrl width;
    EditChCtrl height;
    EditPushChCtrl controlMethod;
    // For the kinds of button that have them: the value, and the items with their inherit
    // state; hidden until the core shows them.
    EditChCtrl value;
    CInheritButton itemsInherit;
    void showItemControls(bool shown);
    QPushButton* itemsButton() const;
    // Enables the size unless the button is drawn with its icon while no 3D view runs.
    void onUseIcon();
    // The unit beside the width and the height.
    void showLengthUnit(const QString& unit);

protected:
    bool OnInitDialog() override;
};
