// Which group of an object takes imported graphics.
#pragma once

#include "Korvant3D/dialogs/GraphicGroupChooser.h"

class KORVANT_3D_API DlgSelectGraphicGroupForImport : public GraphicGroupChooser {
public:
    using GraphicGroupChooser::GraphicGroupChooser;

    // The group, or null when nothing is to take the graphics.
    static KvGraphic* chooseGroupForImport(GraphObject* object);

protected:
    void OnInitDialog() override;
};
