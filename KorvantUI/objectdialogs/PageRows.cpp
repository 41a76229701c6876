/*
 * Finds template controls by id to replace, show or query them, and bounds a successor field.
 */
#include "KorvantUI/objectdialogs/PageRows.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QWidget>

bool PageRows::takePlace(QWidget& page, QWidget& taking, int id) {
    QWidget* placeholder = DialogTemplates::findControl(page, id);
    if (!placeholder)
        return false;
    // The parent comes first because geometry is relative to it, and setParent hides the widget,
    // hence the final show.
    taking.setParent(&page);
    taking.setGeometry(placeholder->geometry());
    // Deleted before the id is passed on, so that two controls never share it.
    delete placeholder;
    DialogTemplates::setControlId(taking, id);
    taking.show();
    return true;
}

void PageRows::show(const QWidget& page, std::initializer_list<int> ids, bool visible) {
    for (int id : ids)
        if (QWidget* shown = DialogTemplates::findControl(page, id))
            shown->setVisible(visible);
}

bool PageRows::isShown(const QWidget& page, int id) {
    const QWidget* shown = DialogTemplates::findControl(page, id);
    // Asks relative to the page, so a row counts as shown even while its page is hidden.
    return shown && shown->isVisibleTo(&page);
}

// An entry of -5 becomes -1; -1 and above stay unwritten.
void PageRows::limitDefaultSuccessor(EditChCtrl& field) {
    if (field.ReadBoxInt() < -1)
        field.WriteBoxNumber(-1);
}
