#include "KorvantUI/framework/FilteredTextInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>

bool FilteredTextInput::pasteSelection(QLineEdit& field, const QMouseEvent& release,
                                       const Insert& insert) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (release.button() != Qt::MiddleButton || field.isReadOnly() ||
        !clipboard->supportsSelection())
        return false;
    field.deselect();
    insert(clipboard->text(QClipboard::Selection));
    return true;
}

void FilteredTextInput::deliverInputMethod(QLineEdit& field, QInputMethodEvent& event,
                                           const Pass& pass, const Insert& insert) {
    if (event.commitString().isEmpty() || field.isReadOnly()) {
        pass(event);
        return;
    }
    QInputMethodEvent replaced;
    replaced.setCommitString(QString(), event.replacementStart(), event.replacementLength());
    pass(replaced);
    insert(event.commitString());
    if (!event.preeditString().isEmpty() || !event.attributes().isEmpty()) {
        QInputMethodEvent composing(event.preeditString(), event.attributes());
        pass(composing);
    }
    event.accept();
}
