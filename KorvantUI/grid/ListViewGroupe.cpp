/*
 * Builds the view group for a list on a dialog page, keeps its edit line and in-place field in
 * step, and ties its life to the core's editor. Construction takes a reference to the link and
 * then asks the core to show the list; destruction undoes both in reverse order.
 */
#include "KorvantUI/grid/ListViewGroupe.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListViewDia.h"

ListViewGroupe::ListViewGroupe(ObjLink* link, QWidget* hostingPage)
    : ListViewGrp(this, hostingPage,
                  [](ListViewGrp* group, ListHost* host) -> ListView* {
                      return new ListViewDia(static_cast<ListViewGroupe*>(group), host);
                  }),
      link_(link) {
    if (link_)
        link_->newReference();
    ListEditBox* field = view()->cellEditBox();
    field->setMaxLength(editFieldLimit);
    // The edit line's text has gone to the core already.
    QObject::connect(editLine(), &QLineEdit::textEdited, this, [field](const QString& text) {
        field->setText(text);
        if (field->isHidden())
            field->show();
    });
    // setText() raises no textEdited, so these two connections cannot call each other in a loop.
    QObject::connect(field, &QLineEdit::textEdited, this,
                     [this](const QString& text) { editLine()->setText(text); });
    VantrixAPI* facade = DialogIF::facade();
    attached_ = facade && link_ && facade->SetListResources(link_, this);
}

ListViewGroupe::~ListViewGroupe() {
    VantrixAPI* facade = DialogIF::facade();
    // After detachEditor() there is no editor left to close. The link is given up only after this
    // call has used it.
    if (attached_ && facade)
        facade->CloseListEditorPage(link_);
    if (link_)
        link_->forgetIt();
}

ListViewDia* ListViewGroupe::dialogView() const {
    return static_cast<ListViewDia*>(view());
}
