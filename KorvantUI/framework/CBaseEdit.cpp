#include "KorvantUI/framework/CBaseEdit.h"

#include "KorvantUI/framework/DialogIF.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QMouseEvent>

CBaseEdit::CBaseEdit(QWidget* parent) : CVisValidEdit(parent) {
    setAcceptDrops(true);
}

void CBaseEdit::SetInvalid(bool invalid) {
    invalidMark_ = invalid;
    DoValidation(true);
}

ValidSyntax::Result CBaseEdit::Validate() {
    ValidSyntax::Result result = CVisValidEdit::Validate();
    if (!invalidMark_)
        return result;
    result.code = ValidSyntax::outOfRange;
    markResult(result.code);
    if (!hasFocus())
        showCode(ValidSyntax::invalid);
    return result;
}

void CBaseEdit::EnableBrowseButton(bool enable, const QString& label) {
    if (!enable) {
        delete browseAction_;
        browseAction_ = nullptr;
        browseMode_ = BrowseMode::none;
        return;
    }
    if (!browseAction_) {
        browseAction_ = addAction(QIcon(), QLineEdit::TrailingPosition);
        connect(browseAction_, &QAction::triggered, this, [this] { OnBrowse(); });
    }
    browseAction_->setText(label);
    browseAction_->setToolTip(label);
    if (browseMode_ == BrowseMode::none)
        browseMode_ = BrowseMode::plain;
}

void CBaseEdit::EnableFileBrowseButton(const QString& defaultExtension, const QString& filter) {
    EnableBrowseButton(true);
    browseMode_ = BrowseMode::file;
    defaultExtension_ = defaultExtension;
    filter_ = filter;
}

void CBaseEdit::EnableFolderBrowseButton(std::uint32_t titleTextId) {
    EnableBrowseButton(true);
    browseMode_ = BrowseMode::folder;
    const std::u16string* title = titleTextId ? DialogIF::LoadString(titleTextId) : nullptr;
    folderTitle_ = title ? QString::fromStdU16String(*title) : QString();
}

void CBaseEdit::OnBrowse() {
    if (browseMode_ == BrowseMode::file) {
        QFileDialog dialog(this, QString(), QString(), filter_);
        dialog.setDefaultSuffix(defaultExtension_);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            setText(dialog.selectedFiles().front());
    } else if (browseMode_ == BrowseMode::folder) {
        QString start = text().contains(';') ? QString() : text();
        QString folder = QFileDialog::getExistingDirectory(this, folderTitle_, start);
        if (!folder.isEmpty())
            setText(folder);
    }
}

void CBaseEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        OnShiftDblClick();
        return;
    }
    CVisValidEdit::mouseDoubleClickEvent(event);
}

bool CBaseEdit::acceptsDrop(const QMimeData& data) const {
    // A one-line field takes no line break.
    return data.hasText() && !data.text().contains('\n');
}

void CBaseEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CBaseEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CBaseEdit::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    selectAll();
    insertAsTyped(event->mimeData()->text());
    event->acceptProposedAction();
}
