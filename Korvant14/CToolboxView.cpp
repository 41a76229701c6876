/*
 * Makes a dock pane around one tab control, named by its pane id and without a context menu.
 */
#include "Korvant14/CToolboxView.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/CToolboxTabCtrl.h"

CToolboxView::CToolboxView(QWidget* parent)
    : QDockWidget(AppStrings::text(AppStrings::toolbox), parent), tabs_(new CToolboxTabCtrl(this)) {
    setObjectName(QString::number(paneId));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(tabs_);
}
