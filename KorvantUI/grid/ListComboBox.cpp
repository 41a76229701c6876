#include "KorvantUI/grid/ListComboBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListBoxKeys.h"
#include "platform/ui/QtText.h"

#include <QKeyEvent>

#include <string>

ListComboBox::ListComboBox(CListViewFrame* frame, QWidget* parent)
    : QComboBox(parent), frame_(frame) {
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
        const std::u16string chosen = fromQString(itemText(index));
        if (VantrixAPI* facade = DialogIF::facade(); facade && frame_->inqObjLink())
            facade->SetCurrentBoxValue(frame_->inqObjLink(), chosen.c_str());
    });
}

void ListComboBox::keyPressEvent(QKeyEvent* event) {
    if (!ListBoxKeys::forward(frame_, event, Qt::ControlModifier))
        QComboBox::keyPressEvent(event);
}
