// "Statistics Wizard": on one modal page a chart's statistics set-up for many objects at once:
// the classes and resource types taken, the kind of statistics and its sort criterion, whether
// sub-frames count and the selection is made again at every init, and whether all this is
// inherited from the chart's class. Touching any setting makes it the chart's own. The caller
// reads the settings and the classes' selected flags back after OK.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CInheritButton.h"

#include <array>

class QCheckBox;
class QComboBox;
struct XQHRuntimeClass;

class KORVANT_UI_API CStatisticsWizardDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1426;
    static constexpr int inheritId = 2595;
    static constexpr int statisticsTypeId = 2596;
    static constexpr int productionId = 2597;
    static constexpr int resourceSortId = 2600;
    static constexpr int energySortId = 2160;
    static constexpr int reapplyAtInitId = 2161;
    static constexpr int transportId = 2612;
    static constexpr int storageId = 2613;
    static constexpr int includeSubframesId = 2614;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The class boxes of the "Class" group, one an entry of the chart's class table; the last
    // one is never shown.
    static constexpr std::array<int, 19> classBoxIds = {2601, 2602, 2603, 2604, 3276, 2610, 2611,
                                                        2609, 2605, 2918, 2606, 2607, 3206, 3609,
                                                        3205, 3610, 2608, 3207, 3745};
    static constexpr int hiddenClassBoxId = 3745;

    enum StatisticsType : int { resource = 0, energy = 1, occupancy = 2 };

    struct ClassInfo {
        const XQHRuntimeClass* classRecord = nullptr;
        // The number of the class's display name among the core's localised keywords.
        int nameNumber = 0;
        int checkBoxId = 0;
        bool selected = false;
    };

    // The classes stay the caller's; the dialog writes only their selected flags, on OK.
    CStatisticsWizardDialog(ClassInfo* classes, int count, int sortCriterion, int statisticsType,
                            bool inherit, bool reapplyAtInit, bool includeSubframes,
                            unsigned resourceTypes);

    CInheritButton& inheritButton() { return inheritButton_; }

    // The settings, read back on OK. The resource types: bit 0 production, 1 transport,
    // 2 storage.
    ClassInfo* classes;
    int count;
    int sortCriterion;
    int statisticsType;
    bool inherit;
    bool reapplyAtInit;
    bool includeSubframes;
    unsigned resourceTypes;

private:
    void showSettings();
    QCheckBox* box(int id) const;
    QComboBox* combo(int id) const;
    // The sort list of the type is shown; occupancy shows the resource list disabled.
    void showSortList(int type);
    void typeChosen(int type);
    // What the user touches becomes the chart's own.
    void madeOwn() { inheritButton_.SetChangeFlag(true); }
    void OnOK();

    CInheritButton inheritButton_;
};
