// The actions page of a trigger's dialog: the buttons that open the tables of triggered
// attributes and methods, each with its inherit button, and the one that opens the table of the
// objects the trigger drives, shown only while there is one.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ChangeCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CTriggerActions : public CBasePropertyPage {
public:
    static constexpr int templateId = 1543;
    static constexpr int attributesId = 5431;
    static constexpr int attributesInheritId = 5432;
    static constexpr int methodsId = 5433;
    static constexpr int methodsInheritId = 5434;
    static constexpr int objectsId = 5435;
    // The actions of the three buttons.
    static constexpr int openAttributes = 403;
    static constexpr int openMethods = 405;
    static constexpr int openObjects = 406;

    CTriggerActions();

    // The button of the triggered objects' table, shown and enabled while there is one.
    void showObjects(bool shown);
    QAbstractButton* objectsButton() const;
    bool OnCommand(int command) override;

    // Own: the table is the trigger's.
    ChangeCtrl attributes;
    ChangeCtrl methods;

protected:
    bool OnInitDialog() override;
};
