// The Controls page of a building block's dialog: the methods that run at its entrance and
// exit and its other controls, laid out by the block's template. The core fills and reads its
// fields through the dialog's page accessors.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class KORVANT_UI_API CControls : public CBasePropertyPage {
public:
    explicit CControls(int templateId);
    std::optional<QColor> getTabColor() const override;
};
