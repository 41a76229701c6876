/*
 * Hands the entry page's identifiers to the shared base and adds no rows.
 */
#include "KorvantUI/objectdialogs/pages/CFlowControlEntry.h"

CFlowControlEntry::CFlowControlEntry() : CFlowControlBase(entryIds, "CFlowControlEntry", {}) {}
