// The "Graphics" page of a moving unit's dialog: whether the unit is drawn as a rectangle
// instead of its icon, and the rectangle's fill and border colours (0x00BBGGRR), border width,
// direction arrow, state colour and the layout of the units it carries, each with its inherit
// state. The core fills and reads the rows.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CMU_VectorgraphicsAttr : public FieldPage {
public:
    static constexpr int templateId = 1293;
    enum Id {
        activeId = 1761,
        fillColorId,
        borderColorId,
        borderWidthId,
        directionArrowId,
        showStateId,
        anilineDirectionId,
    };

    CMU_VectorgraphicsAttr();
    // The settings take input while vector graphics are on.
    void OnActiveButton();

protected:
    bool OnInitDialog() override;
};
