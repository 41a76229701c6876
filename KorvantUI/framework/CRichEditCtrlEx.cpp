/*
 * Adds UTF-16 text access, a typed tab and clickable links to QTextEdit. A left press on a link
 * goes from mousePressEvent through openLink to linkToOpen, whose checks must all pass before the
 * desktop gets the address.
 */
#include "KorvantUI/framework/CRichEditCtrlEx.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

namespace {

constexpr std::array<const char*, 3> openedSchemes = {"http", "https", "mailto"};

} // namespace

CRichEditCtrlEx::CRichEditCtrlEx(QWidget* parent) : QTextEdit(parent) {
    setTabChangesFocus(false);
}

std::optional<std::u16string> CRichEditCtrlEx::getPlainText() const {
    if (document()->isEmpty())
        return std::nullopt;
    return toPlainText().toStdU16String();
}

void CRichEditCtrlEx::setPlainText(const char16_t* text) {
    QTextEdit::setPlainText(QString::fromStdU16String(text ? text : u""));
}

void CRichEditCtrlEx::UpdateTextMode(bool rich) {
    if (acceptRichText() == rich)
        return;
    // The text stays; formatting comes and goes with the rich-text reader.
    QString kept = toPlainText();
    setAcceptRichText(rich);
    // Setting the plain text again drops the formatting in either direction, and the undo history
    // with it. When the mode is unchanged the early return keeps both.
    QTextEdit::setPlainText(kept);
}

std::optional<QUrl> CRichEditCtrlEx::linkToOpen(const QString& link) {
    // Strict mode rejects a malformed address instead of repairing it.
    QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    QString scheme = url.scheme().toLower();
    bool opened = false;
    for (const char* allowed : openedSchemes)
        opened = opened || scheme == QLatin1String(allowed);
    if (!opened)
        return std::nullopt;
    if (scheme != QLatin1String("mailto") && url.host().isEmpty())
        return std::nullopt;
    VantrixAPI* facade = DialogIF::facade();
    // Asked at every call, so a changed permission counts at the next click. No facade means no.
    if (!facade || !facade->MayReachComputer())
        return std::nullopt;
    return url;
}

bool CRichEditCtrlEx::openLink(const QString& link) {
    std::optional<QUrl> url = linkToOpen(link);
    if (!url)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool opened = QDesktopServices::openUrl(*url);
    QGuiApplication::restoreOverrideCursor();
    return opened;
}

void CRichEditCtrlEx::keyPressEvent(QKeyEvent* event) {
    // Tab with a modifier, such as Ctrl, keeps the base class's handling.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        textCursor().insertText(QStringLiteral("\t"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CRichEditCtrlEx::mousePressEvent(QMouseEvent* event) {
    QString link =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    if (link.isEmpty()) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    // The result is ignored: a press on a refused link is used up as well and does not move the
    // text cursor.
    openLink(link);
    event->accept();
}
