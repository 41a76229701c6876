/*
 * Fills the page with a single group view, sized at initialisation and again on each resize.
 */
#include "KorvantUI/objectdialogs/pages/GaContents.h"

#include "KorvantUI/grid/ListViewDia.h"
#include "KorvantUI/grid/ListViewGroupe.h"

#include <QResizeEvent>

GaContents::GaContents(ObjLink* link)
    : CBasePropertyPage(0), group_(new ListViewGroupe(link, this)) {
    setWindowTitle(QStringLiteral("Contents"));
    group_->setObjectName("listGroupView");
}

ListViewGroupe* GaContents::groupView() const {
    return group_;
}

bool GaContents::OnInitDialog() {
    group_->dialogView()->setOwnerDialog(findOwnerDialog(this));
    group_->setGeometry(rect());
    return true;
}

void GaContents::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    // The guarded pointer turns null once the view is destroyed, so a late resize does nothing.
    if (group_)
        group_->setGeometry(rect());
}
