// The "Entry Strategy" page of a flow control's dialog: how the flow control chooses the
// predecessor it takes the next unit from.
#pragma once

#include "KorvantUI/objectdialogs/pages/CFlowControlBase.h"

class KORVANT_UI_API CFlowControlEntry : public CFlowControlBase {
public:
    static constexpr Ids entryIds{.templateId = 1287,
                                  .previewId = 1703,
                                  .blockingId = 3148,
                                  .strategyId = 1700,
                                  .openListId = 3826,
                                  .propertyId = 1750,
                                  .methodId = 3189,
                                  .distributionId = 3827,
                                  .kindAction = 4,
                                  .listAction = 1,
                                  .inheritAction = 7};

    CFlowControlEntry();
};
