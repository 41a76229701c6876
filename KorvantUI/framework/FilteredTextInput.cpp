#include "KorvantUI/framework/FilteredTextInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Farther out than either end of any field's text.
constexpr int kPastAnyText = QWIDGETSIZE_MAX;

} // namespace

std::optional<int> FilteredTextInput::composingTextAt(QLineEdit& field, const QPoint& point) {
    // The field lays the composed text out at its caret among the text it shows, so its positions
    // reach past the end of that text by the composed text's length.
    const int laidOut = std::max(field.cursorPositionAt({-kPastAnyText, 0}),
                                 field.cursorPositionAt({kPastAnyText, 0}));
    const int composing = laidOut - static_cast<int>(field.displayText().size());
    const int at = field.cursorPositionAt(point) - field.cursorPosition();
    if (composing <= 0 || at < 0 || at > composing)
        return std::nullopt;
    return at;
}

bool FilteredTextInput::pasteSelection(QLineEdit& field, const QMouseEvent& release,
                                       const Insert& insert) {
    if (release.button() != Qt::MiddleButton)
        return false;
    // As the field's own release does, before it would paste.
    if (const std::optional<int> composed = composingTextAt(field, release.position().toPoint())) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, *composed);
        return true;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (field.isReadOnly() || !clipboard->supportsSelection())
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
