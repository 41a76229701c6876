// The templates of the anchor editors: the grid with the editing buttons beside it and the value
// buttons under it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

struct DialogTemplate;

// Registers the template of the id (5060, 5081, 5082, 5090 or 5148) and answers it.
KORVANT_3D_API const DialogTemplate& registerAnchorEditorLayout(int templateId);
