// Fills the record through which the 3D view shows a core object as a display or a control:
// digital displays by their mode and value, variables by their label and value, buttons and
// lists by their label and size, check boxes by their label, folders and every other object by
// their name or printed text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

struct DisplayData;
class NwObj;

class KORVANT_CORE_API DisplayDataSource {
public:
    // Everything of the record is set anew; a null object gives an empty record.
    static void fill(const NwObj* object, DisplayData& record);
};
