// The pages the 3D properties dialogs make, one row a kind: the engine hands them to the
// dialogs' tab area when it starts.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/CPropertiesTabArea.h"

#include <span>

class KORVANT_3D_API PropertyPageMakers {
public:
    struct Row {
        PropPageBase::Kind kind;
        std::unique_ptr<PropPageBase> (*make)(DlgObjProperties& host);
    };

    static std::span<const Row> rows();
    // Every row's maker into the tab area.
    static void install();
};
