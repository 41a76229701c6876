/*
 * Funnels the OK button, the Cancel button and the window's own closing into one function, where a
 * flag lets only the first of them through to the core.
 */
#include "KorvantUI/framework/CObjectActionDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QAbstractButton>

#include <utility>

CObjectActionDialog::CObjectActionDialog(NwObj* object, int okAction, int cancelAction)
    : link_(object), okAction_(okAction), cancelAction_(cancelAction) {}

void CObjectActionDialog::connectOkCancel(int okId, int cancelId) {
    // An id without a button is passed over. The lambda copies the action, as the pair is gone
    // when the click comes.
    for (const auto& [id, action] :
         {std::pair{okId, okAction_}, std::pair{cancelId, cancelAction_}})
        if (auto* pressed = button(id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, action = action] { callAttributeAndCloseDialog(action); });
}

void CObjectActionDialog::callAttributeAndCloseDialog(int action) {
    // The window's own closing comes back here: the action goes once.
    if (std::exchange(closing_, true))
        return;
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->InvokeAttribute(link_.get(), action);
    hide();
    // Deletion has to wait: the call may come from the clicked signal of one of the dialog's own
    // buttons.
    deleteLater();
}
