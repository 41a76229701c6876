// The "Attributes" page of a sorter's dialog: its capacity, the order, when it sorts and by what
// (the time of entry, a property of its units or a sort method), the property's group with its
// list of properties or the name of a user-defined attribute, the sort method, and "Start
// Sorting". The page shows the controls of the chosen criterion; the core fills the lists and
// keeps the property controls in step with the chosen group.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <array>

class KORVANT_UI_API CSorterAttributes : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1327;
    static constexpr int orderLabelId = 1645;
    static constexpr int orderId = 3338;
    static constexpr int timeOfSortId = 2162;
    static constexpr int criterionId = 2163;
    static constexpr int groupId = 2158;
    static constexpr int propertyListId = 2164;
    static constexpr int attributeId = 2159;
    static constexpr int methodId = 1705;
    static constexpr int methodLabelId = 1706;
    static constexpr int startSortingId = 2157;
    static constexpr CObjectEdit::MethodType sortMethodType = 69;
    // The entries of "Sort criterion:".
    static constexpr long byEntryTime = 0;
    static constexpr long byProperty = 1;
    static constexpr long byMethod = 2;
    static constexpr int actionStartSorting = 1;

    CSorterAttributes();
    std::optional<QColor> getTabColor() const override;

    // The criterion's controls only; the property's group asks the core for its list.
    void OnSortcriterionCtrl();
    void OnAttributeCtrl();
    bool isShown(int id) const;

    ComboChCtrl order;
    ComboChCtrl timeOfSort;
    ComboChCtrl criterion;
    ComboChCtrl group;
    ComboChCtrl propertyList;
    EditChCtrl attribute;
    EditPushChCtrl method;

    // What the core keeps on the page while it lives: the group whose properties the list
    // holds (0 before any), and the selection each of the groups 1 to 5 had when it was left.
    int listedGroup = 0;
    std::array<int, 5> keptSelections{};

protected:
    bool OnInitDialog() override;

private:
    void tellCore();
};
