#include "KorvantCore/tableedit/ui/ListPageWindow.h"

#include "KorvantUI/grid/ListViewGroupe.h"

ListPageWindow::ListPageWindow(ListViewGroupe& group) : group_(&group) {}

void ListPageWindow::release() {
    if (group_)
        group_->detachEditor();
    delete this;
}

ListViewGrp* ListPageWindow::shownGroup() const {
    return group_.data();
}
