#include "KorvantCore/script/OpcodeTable.h"

// The operators' handlers come with their family; until then their entries stay unserved.
void installOperatorHandlers(OpcodeTable&) {}
