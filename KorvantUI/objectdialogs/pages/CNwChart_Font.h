// The font page of a chart's dialog: four groups (labels, title, subtitle and table), each a
// font name, a size step, bold and italic and an inherit state that any change in the group
// releases. The subtitle has no size of its own and the table no bold or italic.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"

class QCheckBox;
class QComboBox;

class KORVANT_UI_API CNwChart_Font : public CBasePropertyPage {
public:
    static constexpr int templateId = 1365;
    static constexpr int groupCount = 4;
    enum Group { labels, title, subtitle, table };
    // The control ids of a group.
    struct GroupIds {
        int name, size, bold, italic, inherit;
    };
    static constexpr GroupIds groupIds[groupCount] = {{2361, 2360, 2363, 2359, 2364},
                                                      {2369, 2368, 2370, 2362, 2366},
                                                      {2375, 2374, 2376, 2373, 2371},
                                                      {2381, 2380, 2382, 2379, 2377}};
    // The size steps offered, "1" to "8".
    static constexpr int sizeSteps = 8;

    CNwChart_Font();

    // Names filled by the core.
    QComboBox* fontName(int group) const;
    QComboBox* fontSize(int group) const;
    QCheckBox* bold(int group) const;
    QCheckBox* italic(int group) const;
    // Pressed while the group's font is the origin's.
    CInheritButton inherit[groupCount];

protected:
    bool OnInitDialog() override;
};
