// The window of the start page's example-models and videos pages: a browser window that
// closing all browser windows (at a model's close) leaves open, since the pages belong to the
// start page, not to the model.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBrowserWindow.h"

class KORVANT_UI_API CTilesStartHtmlChildWindow : public CBrowserWindow {
public:
    using CBrowserWindow::CBrowserWindow;

    bool isLeftOpenByCloseAll() const override { return true; }
};
