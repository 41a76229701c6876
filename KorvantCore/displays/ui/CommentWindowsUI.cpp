/*
 * Shows comments in windows of their own and tracks them in a map keyed by the comment's address.
 * Opening a comment whose window exists brings that window forward; otherwise a window is made,
 * sized, filled and shown. The map does not own the windows: an entry goes when its window is
 * destroyed or closed from here.
 */
#include "KorvantCore/displays/ui/CommentWindowsUI.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/Comment.h"
#include "KorvantUI/objectdialogs/CCommenttext_Dialog.h"
#include "platform/ui/UiApplication.h"

#include <QString>

namespace {

// The margin of the dialog that the window's size is kept for.
constexpr int dialogMarginWidth = 40;
constexpr int dialogMarginHeight = 115;

QString shownContent(const Comment& comment) {
    QString text = QString::fromStdString(comment.plainContent());
    // A leading byte-order mark is no part of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

bool CommentWindowsUI::open(Comment& comment) {
    if (CCommenttext_Dialog* window = windowOf(comment)) {
        window->raise();
        window->activateWindow();
        return true;
    }
    if (!UiApplication::ensure())
        return false;
    auto* window = new CCommenttext_Dialog;
    windows_[&comment] = window;
    // The comment serves only as a key here and its content is not read when the window goes.
    QObject::connect(window, &QObject::destroyed, [this, &comment] { windows_.erase(&comment); });
    // The size kept is the dialog's, so its margins come off: 300 by 200 gives 260 by 85. The
    // result never falls below 100 by 60.
    if (const std::optional<NwObj::Pair> size = comment.inheritedDialogSize())
        window->resize(std::max(size->first - dialogMarginWidth, 100),
                       std::max(size->second - dialogMarginHeight, 60));
    window->setWindowTitle(QString::fromStdString(comment.getPath().value_or(comment.getName())));
    window->showContent(shownContent(comment));
    window->show();
    return true;
}

bool CommentWindowsUI::isOpen(const Comment& comment) const {
    return windowOf(comment) != nullptr;
}

void CommentWindowsUI::contentChanged(const Comment& comment) {
    if (CCommenttext_Dialog* window = windowOf(comment))
        window->showContent(shownContent(comment));
}

void CommentWindowsUI::close(const Comment& comment) {
    if (CCommenttext_Dialog* window = windowOf(comment)) {
        // The entry goes first, so a lookup during the deletion does not find a dying window. The
        // destroyed handler then erases a key that is already gone, which does nothing.
        windows_.erase(&comment);
        delete window;
    }
}

CCommenttext_Dialog* CommentWindowsUI::windowOf(const Comment& comment) const {
    const auto found = windows_.find(&comment);
    return found == windows_.end() ? nullptr : found->second;
}

void CommentWindowsUI::install() {
    static CommentWindowsUI windows;
    CommentWindows::install(&windows);
}
