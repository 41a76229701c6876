// The "Objects" page of the attribute explorer's dialog: the objects table, one column.
#pragma once

#include "KorvantUI/tooldialogs/AttrExplGridPage.h"

class KORVANT_UI_API AttrExplBuildingBlocks : public AttrExplGridPage {
public:
    static constexpr int templateId = 1501;
    static constexpr int actionInheritToggled = 1;

    AttrExplBuildingBlocks();
};
