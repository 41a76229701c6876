// The "Exit Strategy" page of a flow control's dialog: how the flow control chooses the
// successor a unit goes to, with the value kind of the attribute table and the successor for a
// unit that no row of the table names.
#pragma once

#include "KorvantUI/objectdialogs/pages/CFlowControlBase.h"

class KORVANT_UI_API CFlowControlExit : public CFlowControlBase {
public:
    static constexpr Ids exitIds{.templateId = 1273,
                                 .previewId = 1702,
                                 .blockingId = 3147,
                                 .strategyId = 1699,
                                 .openListId = 3382,
                                 .propertyId = 3187,
                                 .methodId = 3188,
                                 .distributionId = 1708,
                                 .kindAction = 5,
                                 .listAction = 2,
                                 .inheritAction = 8};
    static constexpr int attributeTypeLabelId = 2079;
    static constexpr int attributeTypeId = 2078;
    static constexpr int defaultSuccessorLabelId = 2077;
    static constexpr int defaultSuccessorId = 2076;
    static constexpr int actionAttributeType = 6;

    CFlowControlExit();
    void showRow(Row row, bool shown) override;

    ComboChCtrl attributeType;
    EditChCtrl defaultSuccessor;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
