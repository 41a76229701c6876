// The "Query" page of the attribute explorer's dialog: the query table's seven columns, the
// frame the query walks, and whether the walk enters subframes and looks at moving units.
#pragma once

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/tooldialogs/AttrExplGridPage.h"

class KORVANT_UI_API AttrExplQuery : public AttrExplGridPage {
public:
    static constexpr int templateId = 1505;
    static constexpr int frameId = 2943;
    static constexpr int includeSubframesId = 2944;
    static constexpr int includeMUsId = 2537;
    static constexpr int actionInheritToggled = 3;

    AttrExplQuery();

    EditChCtrl frame;
    CheckChCtrl includeSubframes;
    CheckChCtrl includeMUs;

protected:
    bool OnInitDialog() override;
    int roomBelowGrid() const override;
};
