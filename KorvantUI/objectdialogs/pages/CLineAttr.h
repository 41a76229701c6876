// The "Attributes" page of a line's dialog: its length, with its inherit state, and the button
// that shows the units waiting to travel it backwards. The core fills and reads the field.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CLineAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1283;
    static constexpr int lengthId = 1583;
    static constexpr int lengthLabelId = 1584;
    static constexpr int backwardBlockListId = 1586;
    // The units waiting to enter at the exit end, in a table window.
    static constexpr int actionBackwardBlockList = 251;

    CLineAttr();
    std::optional<QColor> getTabColor() const override;
    QAbstractButton* backwardBlockListButton() const;

    EditChCtrl length;

protected:
    bool OnInitDialog() override;
};
