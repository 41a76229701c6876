#include "KorvantCore/userdialogs/ui/CUserDialog.h"

#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/userdialogs/UserDialogWindows.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>

#include <memory>
#include <string>

namespace {

constexpr int buttonGap = 7;

// The dialog object's view of its window. The window goes with deleteLater: the dialog may
// close it from within one of its own buttons' signals.
class View : public UserDialogView {
public:
    explicit View(CUserDialog* window) : window_(window) {}
    ~View() override {
        if (window_) {
            window_->detach();
            window_->hide();
            window_->deleteLater();
        }
    }

    bool createControl(const DialogItem& item, std::uint16_t id, const Rect& rect) override {
        return window_->addControl(
            item, id, QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    }
    void destroyControl(std::uint16_t id) override { window_->removeControl(id); }
    void setEnabled(std::uint16_t id, bool enabled) override {
        if (QWidget* control = window_->control(id))
            control->setEnabled(enabled);
        else if (QAction* entry = window_->menuEntry(id))
            entry->setEnabled(enabled);
    }
    void setShown(std::uint16_t id, bool shown) override {
        if (QWidget* control = window_->control(id))
            control->setVisible(shown);
    }
    Rect controlRect(std::uint16_t id) const override {
        const QWidget* control = window_->control(id);
        if (!control)
            return {};
        const QRect at = control->geometry();
        return {at.left(), at.top(), at.right() + 1, at.bottom() + 1};
    }

    std::u16string text(std::uint16_t id) const override {
        const QWidget* control = window_->control(id);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            return edit->text().toStdU16String();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text().toStdU16String();
        if (const auto* label = qobject_cast<const QLabel*>(control))
            return label->text().toStdU16String();
        if (const auto* group = qobject_cast<const QGroupBox*>(control))
            return group->title().toStdU16String();
        return {};
    }
    void setText(std::uint16_t id, const std::u16string& text) override {
        QWidget* control = window_->control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(toQString(text));
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(toQString(text));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(toQString(text));
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(toQString(text));
        else if (QAction* entry = window_->menuEntry(id))
            entry->setText(toQString(text));
    }
    bool checked(std::uint16_t id) const override {
        const auto* button = qobject_cast<const QAbstractButton*>(window_->control(id));
        return button && button->isChecked();
    }
    void setChecked(std::uint16_t id, bool checked) override {
        if (auto* button = qobject_cast<QAbstractButton*>(window_->control(id)))
            button->setChecked(checked);
    }
    std::int32_t selection(std::uint16_t id) const override {
        const QWidget* control = window_->control(id);
        if (const auto* combo = qobject_cast<const QComboBox*>(control))
            return combo->currentIndex();
        if (const auto* list = qobject_cast<const QListWidget*>(control))
            return list->currentRow();
        if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            return tabs->currentIndex();
        if (const auto* rows = qobject_cast<const QTableWidget*>(control))
            return rows->selectedItems().isEmpty() ? -1 : rows->currentRow();
        return -1;
    }
    bool setSelection(std::uint16_t id, std::int32_t index) override {
        QWidget* control = window_->control(id);
        const QSignalBlocker quiet(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (index >= combo->count())
                return false;
            combo->setCurrentIndex(index);
            return true;
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            if (index >= list->count())
                return false;
            list->setCurrentRow(index);
            return true;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            if (index >= tabs->count())
                return false;
            tabs->setCurrentIndex(index);
            return true;
        }
        if (auto* rows = qobject_cast<QTableWidget*>(control)) {
            if (index >= rows->rowCount())
                return false;
            rows->selectRow(index);
            rows->scrollToItem(rows->item(index, 0));
            return true;
        }
        return false;
    }
    void setRows(std::uint16_t id, const std::vector<std::u16string>& headings,
                 const std::vector<std::vector<std::u16string>>& rows) override {
        auto* table = qobject_cast<QTableWidget*>(window_->control(id));
        if (!table)
            return;
        const QSignalBlocker quiet(table);
        table->clear();
        table->setColumnCount(static_cast<int>(headings.size()));
        table->setRowCount(static_cast<int>(rows.size()));
        QStringList labels;
        for (const std::u16string& heading : headings)
            labels << toQString(heading);
        table->setHorizontalHeaderLabels(labels);
        table->horizontalHeader()->setVisible(!headings.empty());
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                table->setItem(static_cast<int>(row), static_cast<int>(column),
                               new QTableWidgetItem(toQString(rows[row][column])));
    }
    void setPicture(std::uint16_t id, const ImageFile::Picture& picture) override {
        if (auto* label = qobject_cast<QLabel*>(window_->control(id)))
            label->setPixmap(QPixmap::fromImage(ImageFile::toImage(picture)));
    }
    void setEntries(std::uint16_t id, const std::vector<std::u16string>& entries) override {
        QWidget* control = window_->control(id);
        const QSignalBlocker quiet(control);
        QStringList texts;
        for (const std::u16string& entry : entries)
            texts << toQString(entry);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->clear();
            combo->addItems(texts);
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            list->clear();
            list->addItems(texts);
        } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            while (tabs->count() > 0)
                tabs->removeTab(0);
            for (const QString& text : texts)
                tabs->addTab(text);
        }
    }

    void setTitle(const std::u16string& title) override {
        window_->setWindowTitle(toQString(title));
    }
    void showStandardButtons(bool shown) override { window_->showStandardButtons(shown); }
    Rect frame() const override {
        const QRect frame = window_->frameGeometry();
        return {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    }
    void place(std::int32_t x, std::int32_t y, Size size, bool centred) override {
        window_->place(QPoint(x, y), QSize(size.width, size.height), centred);
    }
    void showAndFocus() override { window_->showAndFocus(); }

    std::int32_t textWidth(const std::u16string& text) const override {
        return window_->fontMetrics().horizontalAdvance(toQString(text));
    }
    std::int32_t lineHeight() const override { return window_->fontMetrics().height(); }
    Size screenSize() const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
        return {size.width(), size.height()};
    }
    Size standardButtonSize() const override {
        const QSize size = window_->standardButtonSize();
        return {size.width(), size.height()};
    }

private:
    QPointer<CUserDialog> window_;
};

class Windows : public UserDialogWindows {
public:
    std::unique_ptr<UserDialogView> create(NwDialog& dialog, bool standardButtons,
                                           bool modal) override {
        auto* window = new CUserDialog(dialog, standardButtons);
        window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        return std::make_unique<View>(window);
    }
};

} // namespace

CUserDialog::CUserDialog(NwDialog& dialog, bool standardButtons)
    : dialog_(dialog), client_(new QWidget(this)), ok_(new QPushButton(tr("OK"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)), apply_(new QPushButton(tr("Apply"), this)) {
    setObjectName(QStringLiteral("CUserDialog"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const std::pair<QPushButton*, std::string_view> buttons[] = {
        {ok_, "usr_ok"}, {cancel_, "usr_cancel"}, {apply_, "usr_apply"}};
    for (auto [button, action] : buttons) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { send(action); });
    }
    showStandardButtons(standardButtons);
}

QWidget* CUserDialog::control(std::uint16_t id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

QAction* CUserDialog::menuEntry(std::uint16_t id) const {
    const auto found = menuEntries_.find(id);
    return found == menuEntries_.end() ? nullptr : found->second;
}

int CUserDialog::menuBarHeight() const {
    return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void CUserDialog::addMenuEntry(const DialogItem& item, std::uint16_t id) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
    }
    const DialogItem* parent = item.dialog().parentOf(item);
    const auto container = parent ? menus_.find(parent->controlId()) : menus_.end();
    QWidget* into = container != menus_.end() ? static_cast<QWidget*>(container->second)
                                              : static_cast<QWidget*>(menuBar_);
    const QString caption = toQString(item.caption());
    QAction* entry = nullptr;
    if (item.children() && !item.children()->empty()) {
        auto* menu = new QMenu(caption, into);
        menus_[id] = menu;
        entry = menu->menuAction();
    } else {
        entry = new QAction(caption, into);
        entry->setSeparator(caption == QStringLiteral("-"));
        connect(entry, &QAction::triggered, this, [this, id] { send("usr_action", id); });
    }
    into->addAction(entry);
    menuEntries_[id] = entry;
    menuBar_->show();
    resizeEvent(nullptr);
}

bool CUserDialog::addControl(const DialogItem& item, std::uint16_t id, const QRect& rect) {
    const QString caption = toQString(item.caption());
    QWidget* control = nullptr;
    switch (item.type()) {
    case DialogItem::typeStatic:
        control = new QLabel(caption, client_);
        break;
    case DialogItem::typeImage:
        control = new QLabel(client_);
        break;
    case DialogItem::typeEdit: {
        auto* edit = new CBaseEdit(client_);
        edit->setCharSet(static_cast<CBaseEdit::VVEset>(item.editType().value_or(1)));
        if (item.masking().value_or(false))
            edit->setEchoMode(QLineEdit::Password);
        edit->installEventFilter(this);
        control = edit;
        break;
    }
    case DialogItem::typeButton: {
        auto* button = new QPushButton(caption, client_);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { send("usr_action", id); });
        control = button;
        break;
    }
    case DialogItem::typeComboBox: {
        auto* combo = new QComboBox(client_);
        connect(combo, &QComboBox::activated, this, [this, id] { send("usr_poptext", id); });
        control = combo;
        break;
    }
    case DialogItem::typeGroup:
        control = new QGroupBox(caption, client_);
        break;
    case DialogItem::typeCheck:
    case DialogItem::typeRadio: {
        QAbstractButton* button =
            item.type() == DialogItem::typeCheck
                ? static_cast<QAbstractButton*>(new QCheckBox(caption, client_))
                : new QRadioButton(caption, client_);
        // The dialog keeps a radio group by its group number, not by the parent widget.
        button->setAutoExclusive(false);
        connect(button, &QAbstractButton::clicked, this, [this, id] { send("usr_action", id); });
        control = button;
        break;
    }
    case DialogItem::typeListBox: {
        auto* list = new QListWidget(client_);
        connect(list, &QListWidget::currentRowChanged, this,
                [this, id] { send("usr_poptext", id); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { send("usr_notify_double_click", id); });
        control = list;
        break;
    }
    case DialogItem::typeListCtrl: {
        auto* table = new QTableWidget(client_);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->verticalHeader()->setVisible(false);
        table->setShowGrid(true);
        connect(table, &QTableWidget::cellClicked, this,
                [this, id] { send("usr_notify_click", id); });
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, id] { send("usr_notify_double_click", id); });
        control = table;
        break;
    }
    case DialogItem::typeTab: {
        auto* tabs = new QTabBar(client_);
        connect(tabs, &QTabBar::currentChanged, this, [this, id] { send("usr_new_tab_page", id); });
        control = tabs;
        break;
    }
    case DialogItem::typeMenu:
        addMenuEntry(item, id);
        return true;
    default:
        return false;
    }
    control->setObjectName(QString::fromStdString(item.name()));
    // The rectangle of a drop-down list holds its dropped-down part, which Qt draws apart.
    control->setGeometry(
        item.type() == DialogItem::typeComboBox
            ? QRect(rect.topLeft(), QSize(rect.width(), control->sizeHint().height()))
            : rect);
    control->show();
    controls_[id] = control;
    return true;
}

void CUserDialog::removeControl(std::uint16_t id) {
    if (const auto entry = menuEntries_.find(id); entry != menuEntries_.end()) {
        const auto menu = menus_.find(id);
        if (menu != menus_.end()) {
            menu->second->deleteLater();
            menus_.erase(menu);
        } else {
            entry->second->deleteLater();
        }
        menuEntries_.erase(entry);
        return;
    }
    const auto found = controls_.find(id);
    if (found == controls_.end())
        return;
    found->second->removeEventFilter(this);
    found->second->hide();
    found->second->deleteLater();
    controls_.erase(found);
}

void CUserDialog::showStandardButtons(bool shown) {
    for (QPushButton* button : {ok_, cancel_, apply_})
        button->setVisible(shown);
    layoutButtons();
}

QSize CUserDialog::standardButtonSize() const {
    return ok_->isVisibleTo(this) ? ok_->sizeHint() : QSize();
}

void CUserDialog::layoutButtons() {
    const QSize size = ok_->sizeHint();
    int right = width() - buttonGap;
    for (QPushButton* button : {apply_, cancel_, ok_}) {
        button->setGeometry(right - size.width(), height() - buttonGap - size.height(),
                            size.width(), size.height());
        right -= size.width() + buttonGap;
    }
}

void CUserDialog::place(const QPoint& at, const QSize& size, bool centred) {
    placing_ = true;
    resize(size.width(), size.height() + menuBarHeight());
    if (centred) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        move(at);
    }
    placing_ = false;
}

void CUserDialog::showAndFocus() {
    show();
    raise();
    activateWindow();
    for (const auto& [id, control] : controls_)
        if (control->isVisibleTo(this) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool CUserDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (const auto& [id, control] : controls_)
            if (control == watched) {
                send("usr_input", id);
                break;
            }
    return QDialog::eventFilter(watched, event);
}

void CUserDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (!placing_ && isVisible())
        send("get_dialog_window");
}

void CUserDialog::resizeEvent(QResizeEvent* event) {
    if (event)
        QDialog::resizeEvent(event);
    const int top = menuBarHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), height() - top);
    client_->lower();
    layoutButtons();
}

void CUserDialog::reject() {
    send("usr_cancel");
}

void CUserDialog::send(std::string_view action, std::uint16_t id) {
    if (!detached_)
        dialog_.action(action, id);
}

void CUserDialog::install() {
    static Windows windows;
    UserDialogWindows::install(&windows);
}
