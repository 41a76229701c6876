// The value page of a user-defined attribute: its name, its data type and its value with their
// own/inherited states. Which value control shows follows the type; the core sets the page up
// when it is made and is told of each type the user picks, both through the facade. A page
// made for a variable's dialog offers every type but "method".
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class CCustAttrStats;
class QLabel;
class QPushButton;

class KORVANT_UI_API CValue : public CBasePropertyPage {
public:
    static constexpr int templateId = 1262;
    static constexpr int nameId = 4121;
    static constexpr int typeId = 4122;
    static constexpr int booleanId = 4123;
    static constexpr int valueId = 4124;
    static constexpr int objectId = 4125;
    static constexpr int listButtonId = 4126;
    static constexpr int unitId = 4127;
    static constexpr int distributionId = 4128;

    explicit CValue(bool variableDialog = false);

    bool isVariableDialog() const { return variableDialog_; }
    // The statistics page beside this one, whose enabling follows the type; null: none.
    void setStatisticsPage(CCustAttrStats* page) { statistics_ = page; }
    CCustAttrStats* statisticsPage() const { return statistics_; }
    // Whether the attribute's list variable holds no list, so that the list button reads "VOID".
    void setVoidList(bool voidList) { voidList_ = voidList; }
    bool hasVoidList() const { return voidList_; }
    // The list button's caption before the core first changed it.
    QString listButtonCaption();

    // The selected type, 1 for the first entry; 0 when none is selected.
    std::uint32_t selectedType();
    QLabel* unitLabel() const;
    QPushButton* listButton() const;

    EditChCtrl name;
    ComboChCtrl type;
    ComboChCtrl boolean;
    EditChCtrl value;
    EditChCtrl object;
    ComboEditChCtrl distribution;

protected:
    bool OnInitDialog() override;

private:
    bool variableDialog_;
    bool voidList_ = false;
    CCustAttrStats* statistics_ = nullptr;
    QString listCaption_;
};
