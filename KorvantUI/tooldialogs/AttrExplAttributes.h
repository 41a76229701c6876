// The "Attributes" page of the attribute explorer's dialog: the attributes table (name, alias,
// width) and "Show Attributes", which opens the attribute viewer.
#pragma once

#include "KorvantUI/tooldialogs/AttrExplGridPage.h"

class QAbstractButton;

class KORVANT_UI_API AttrExplAttributes : public AttrExplGridPage {
public:
    static constexpr int templateId = 1502;
    static constexpr int showAttributesId = 2982;
    static constexpr int actionInheritToggled = 2;
    static constexpr int actionShowAttributes = 7;

    AttrExplAttributes();
    QAbstractButton* showAttributesButton() const;

protected:
    bool OnInitDialog() override;
    int roomBelowGrid() const override;
};
