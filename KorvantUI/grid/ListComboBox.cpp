/*
 * Reports a choice made by the user to the core at once and offers each key to ListBoxKeys before
 * the combo box sees it.
 */
#include "KorvantUI/grid/ListComboBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListBoxKeys.h"
#include "KorvantUI/grid/ListHost.h"
#include "platform/ui/QtText.h"

#include <QKeyEvent>

#include <string>

ListComboBox::ListComboBox(ListHost* host, QWidget* parent) : QComboBox(parent), host_(host) {
    // activated is emitted for the user's choices only, so filling the box from code does not
    // write back to the cell.
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
        const std::u16string chosen = fromQString(itemText(index));
        if (VantrixAPI* facade = DialogIF::facade(); facade && host_->listLink())
            facade->SetCurrentBoxValue(host_->listLink(), chosen.c_str());
    });
}

void ListComboBox::keyPressEvent(QKeyEvent* event) {
    if (!ListBoxKeys::forward(host_, event, Qt::ControlModifier))
        QComboBox::keyPressEvent(event);
}
