/*
 * Puts a list control in the place of a template control and turns buttons, keys and double clicks
 * into actions sent through the base class. OnInitDialog does the wiring; until it has run there
 * is no list, and the methods that need one test for that.
 */
#include "KorvantUI/framework/CSensorListBase.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QIcon>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTreeWidget>

#include <array>

namespace {

// Shared by all sensor list windows; set by the first whose OnInitDialog reaches its end.
std::optional<QSize> firstWindowSize;

struct ListButton {
    int id;
    int action;
    const char* icon;
};
constexpr std::array<ListButton, 3> listButtons = {{
    {CSensorListBase::newId, CSensorListBase::actionNew, "document-new"},
    {CSensorListBase::editId, CSensorListBase::actionEdit, "document-properties"},
    {CSensorListBase::deleteId, CSensorListBase::actionDelete, "edit-delete"},
}};

} // namespace

// columns_ merely refers to the caller's array, which is read in OnInitDialog, so the array must
// live until then.
CSensorListBase::CSensorListBase(OLObject* sensorList, int listId, std::span<const Column> columns)
    : CSensorWindowBase(sensorList), listId_(listId), columns_(columns) {}

int CSensorListBase::selectedRow() const {
    if (!list_)
        return -1;
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.front());
}

std::optional<QSize> CSensorListBase::rememberedMinimumSize() {
    return firstWindowSize;
}

void CSensorListBase::forgetMinimumSize() {
    firstWindowSize.reset();
}

void CSensorListBase::OnInitDialog() {
    QWidget* place = control(listId_);
    if (!place) {
        setCreationFailure();
        return;
    }
    list_ = new CBCGPListCtrlScrollFix(this);
    list_->setGeometry(place->geometry());
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    // Grid lines between the cells.
    list_->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                        "border-bottom: 1px solid #d0d0d0; }"));
    list_->InsertListColumns(columns_);
    place->hide();
    // The hidden placeholder gives up its id before the list takes it, so that a lookup by listId_
    // finds the list and not two controls.
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*list_, listId_);
    // The filter sees the list's key presses before the list itself does.
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { send(actionEdit); });
    for (const ListButton& entry : listButtons)
        if (QAbstractButton* pressed = button(entry.id)) {
            pressed->setIcon(QIcon::fromTheme(QString::fromLatin1(entry.icon)));
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { send(action); });
        }
    if (!firstWindowSize)
        firstWindowSize = size();
    // If the first window was 400 by 300, a later one laid out at 300 by 200 grows to 400 by 300.
    setMinimumSize(*firstWindowSize);
}

void CSensorListBase::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    // A resize can arrive before OnInitDialog has made the list.
    if (!list_)
        return;
    // The list keeps its top and its left margin on the other three sides.
    const int margin = list_->x();
    // With the list at 10, 40 in a window of 400 by 300 it becomes 380 wide and 300 - 10 - 40 =
    // 250 high.
    list_->setGeometry(margin, list_->y(), event->size().width() - 2 * margin,
                       event->size().height() - margin - list_->y());
}

bool CSensorListBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            send(key == Qt::Key_Insert ? actionNew : actionDelete);
            // Returning true keeps the key from the list's own handling, whether or not the core
            // accepted the action.
            return true;
        }
    }
    return CBaseDialog::eventFilter(watched, event);
}
