// The list of the object and tool dialogs: header tips and the program's selection colours.
// Its vertical scroll bar counts rows, so dragging the thumb by a number of rows scrolls the
// list by as many item heights, whatever the style prefers.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"

class KORVANT_UI_API CBCGPListCtrlScrollFix : public CBCGPListCtrlHeaderToolTipFix {
public:
    explicit CBCGPListCtrlScrollFix(QWidget* parent = nullptr);
};
