#include "KorvantUI/grid/ListComboBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtWindowMessages.h"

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
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame_->inqObjLink();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                     !(modifiers & Qt::ControlModifier);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (facade && link && (tab || enter)) {
        facade->MoveBox(
            link,
            static_cast<int>(QtWindowMessages::virtualKey(tab ? Qt::Key_Tab : Qt::Key_Return)),
            (modifiers & Qt::ShiftModifier) || event->key() == Qt::Key_Backtab,
            modifiers & Qt::ControlModifier);
        return;
    }
    if (facade && link && event->key() == Qt::Key_Escape) {
        facade->ResetBoxContents(link);
        return;
    }
    QComboBox::keyPressEvent(event);
}
