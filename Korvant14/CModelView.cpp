/*
 * Builds the pane around its tree and names it by paneId in decimal, here "33007".
 */
#include "Korvant14/CModelView.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/CModelTreeCtrl.h"

CModelView::CModelView(QWidget* parent)
    : QDockWidget(AppStrings::text(AppStrings::classLibrary), parent),
      tree_(new CModelTreeCtrl(this)) {
    setObjectName(QString::number(paneId));
    setWidget(tree_);
    setFocusProxy(tree_);
}
