// The "Set-Up" page of a station's dialog: what the station is set up for, when it sets up by
// itself, after how many parts, and what the set-up depends on. The core fills and reads the
// controls; the page keeps them consistent: which are enabled, which text shows, and the name
// the set-up depends on, kept while another choice is made.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;

class KORVANT_UI_API CSetup : public CBasePropertyPage {
public:
    static constexpr int templateId = 1224;
    static constexpr int setUpForId = 1778;
    static constexpr int settingUpForId = 1781;
    static constexpr int currentSetUpId = 1779;
    static constexpr int automaticId = 1604;
    static constexpr int onlyWhenEmptyId = 1605;
    static constexpr int afterId = 2128;
    static constexpr int partsCountId = 2129;
    static constexpr int partsId = 2593;
    static constexpr int countModeId = 1766;
    static constexpr int countInheritId = 2130;
    static constexpr int dependsOnId = 2141;
    static constexpr int dependsOnNameId = 2273;
    // The entry of "Set-up depends on:" that takes a name.
    static constexpr int entryWithName = 1;

    // Only the machine couples "After" to "Only when empty".
    explicit CSetup(bool onlyWhenEmptyCoupling);
    std::optional<QColor> getTabColor() const override;

    // Shows "Setting up for:" while the station sets up, else "Set-up for:".
    void SetVisibleDoesSetup(bool settingUp);
    // "After" and its row are allowed without the coupling or with "Only when empty" checked;
    // the count and its mode follow "After".
    void EnableDisableSetupAfterNParts();

    CheckChCtrl automatic;
    CheckChCtrl onlyWhenEmpty;
    CBaseEdit partsCount;
    CInheritButton countInherit;
    ComboChCtrl dependsOn;
    CBaseEdit dependsOnName;

    QAbstractButton* after() const;
    // What the station is set up for, as the core writes it.
    QLabel* currentSetUp() const;
    QComboBox* countMode() const;

protected:
    bool OnInitDialog() override;

private:
    // The control takes the place and id of the template's placeholder.
    bool takePlace(QWidget& control, int id);
    void onOnlyWhenEmptyClicked();
    void onAfterClicked();
    void onDependsOnChanged();

    bool coupling_;
    bool nameEntrySelected_ = true;
    QString savedName_;
};
