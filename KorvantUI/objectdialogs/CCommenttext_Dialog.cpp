/*
 * Shows text in a read-only window that Qt deletes on close, so create it with new and keep no
 * plain pointer afterwards.
 */
#include "KorvantUI/objectdialogs/CCommenttext_Dialog.h"

#include <QVBoxLayout>

CCommenttext_Dialog::CCommenttext_Dialog() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&text_);
    text_.setReadOnly(true);
}

void CCommenttext_Dialog::showContent(const QString& content) {
    text_.setPlainText(reinterpret_cast<const char16_t*>(content.utf16()));
}
