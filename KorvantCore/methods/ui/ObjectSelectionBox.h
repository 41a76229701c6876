// The object selection that methods open: the model's browse dialog, with the start object's
// link for the time it is shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/ObjectSelectBox.h"

class KORVANT_CORE_API ObjectSelectionBox : public ObjectSelectBox {
public:
    std::optional<std::string> choose(const std::string& caption, NwObj* start) override;

    static void install();
};
