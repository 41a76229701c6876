// Which group of an object takes pasted graphics; the last choice of the process is offered
// first again while a group of that text is there.
#pragma once

#include "Korvant3D/dialogs/GraphicGroupChooser.h"

class KORVANT_3D_API DlgSelectGraphicGroupForNewGraphics : public GraphicGroupChooser {
public:
    using GraphicGroupChooser::GraphicGroupChooser;

    // The group, or null when nothing is to take the graphics.
    static KvGraphic* chooseGroupForNewGraphics(GraphObject* object);
    // The choice kept from one use to the next.
    static QString& rememberedChoice();

    void ApplyValues() override;

protected:
    void OnInitDialog() override;
};
