#include "KorvantUI/tooldialogs/CPathExtensionsDlg.h"

#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/PathExtensionFilter.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Both user levels, every category and every kind.
constexpr PathExtensionFilter everyEntry{0x03, 0x7F, 0x3F};

bool startsWithIgnoringCase(const std::u16string& name, const std::u16string& start) {
    return toQString(name).startsWith(toQString(start), Qt::CaseInsensitive);
}

} // namespace

CPathExtensionsDlg::CPathExtensionsDlg(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), list_box_(new QListWidget(this)),
      hint_(new QLabel(QStringLiteral("Press <Esc> to close this window."), this)) {
    setObjectName(QString::number(templateId));
    list_box_->setObjectName(QString::number(listId));
    hint_->setObjectName(QString::number(hintId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(list_box_, 1);
    layout->addWidget(hint_);
    setMinimumSize(smallestWidth, smallestHeight);
    list_box_->installEventFilter(this);
    QObject::connect(list_box_, &QListWidget::itemDoubleClicked, this, [this] { take(); });
}

int CPathExtensionsDlg::DoModal() {
    fill();
    move(position_);
    list_box_->setFocus();
    return exec();
}

void CPathExtensionsDlg::fill() {
    list_box_->clear();
    lines_.clear();
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !list_)
        return;
    std::vector<std::u16string> texts;
    facade->EditorFillPathExtensionListbox(list_, everyEntry, line_, texts);
    // The lines stand for the entries that passed the filter, in list order.
    const std::unique_ptr<VantrixAPI::PathExtensionUI> entry =
        facade->EditorCreatePathExtensionUI();
    const int size = facade->EditorGetPathExtensionListSize(list_);
    for (int index = 0; index < size && lines_.size() < texts.size(); ++index) {
        entry->set(*list_, index);
        if (entry->visible)
            lines_.push_back({index, entry->name});
    }
    for (std::size_t line = 0; line < lines_.size(); ++line)
        list_box_->addItem(toQString(texts[line]));
    if (list_box_->count() > 0)
        list_box_->setCurrentRow(0);
}

bool CPathExtensionsDlg::narrow(const std::u16string& typed) {
    const std::u16string start = typed_ + typed;
    int first = -1;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        if (startsWithIgnoringCase(lines_[line].name, start)) {
            first = static_cast<int>(line);
            break;
        }
    if (first < 0)
        return false;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        list_box_->item(static_cast<int>(line))
            ->setHidden(!startsWithIgnoringCase(lines_[line].name, start));
    list_box_->setCurrentRow(first);
    narrowing_ = typed;
    return true;
}

int CPathExtensionsDlg::selectedIndex() const {
    const int row = list_box_->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size()) || list_box_->item(row)->isHidden())
        return -1;
    return lines_[static_cast<std::size_t>(row)].index;
}

void CPathExtensionsDlg::take() {
    chosen_ = selectedIndex();
    accept();
}

bool CPathExtensionsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_box_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        take();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        if (narrowing_.empty() || !narrow(narrowing_.substr(0, narrowing_.size() - 1)))
            QApplication::beep();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.front().isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A character that no name goes on with is refused.
        if (!narrow(narrowing_ + fromQString(text)))
            QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
