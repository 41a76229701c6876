// The list of the object and tool dialogs: header tips and the program's selection colours.
// Its scroll bars scroll as every item view's do, so it adds nothing of its own.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"

class KORVANT_UI_API CBCGPListCtrlScrollFix : public CBCGPListCtrlHeaderToolTipFix {
public:
    using CBCGPListCtrlHeaderToolTipFix::CBCGPListCtrlHeaderToolTipFix;
};
