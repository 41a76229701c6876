// The "Attributes" page of a buffer's dialog: how many units it holds and whether they
// accumulate.
#pragma once

#include "KorvantUI/framework/CMatFlowPropertyPage.h"

class KORVANT_UI_API CBufferAttributes : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1326;

    CBufferAttributes();
    std::optional<QColor> getTabColor() const override;
};
