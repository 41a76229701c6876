/*
 * Carries a widget's events to the core's list editor and the core's answers back. The handlers
 * fetch the facade and the host's link afresh and do without the core if either is missing;
 * painting lends the core a device context over the view, while mouse events and unclaimed keys
 * pass through forward as window messages. Keys are tested in a fixed order: cell moves, the
 * frame's accelerators, the menu key, then the rest. Menu commands and accelerators both end in
 * the frame's onCommand, so those paths need a view built with a frame.
 */
#include "KorvantUI/grid/ListView.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListComboBox.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "platform/ui/QtDeviceContext.h"
#include "platform/ui/QtWindowMessages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <memory>

namespace {

struct MenuEntry {
    unsigned command; // 0: a separator
    const char* text;
    // Marks the entries that a menu opened with the mouse skips. The separator before Cut carries
    // the mark too, so that Open Object and Insert Row stay parted by one line, not two.
    bool clipboard;
};

constexpr MenuEntry menuEntries[] = {
    {ListView::openObjectCommand, "&Open Object", false},
    {0, nullptr, true},
    {ListView::cutCommand, "Cu&t", true},
    {ListView::copyCommand, "&Copy", true},
    {ListView::pasteCommand, "&Paste", true},
    {ListView::deleteCommand, "&Delete", true},
    {0, nullptr, false},
    {ListView::insertRowCommand, "Insert &Row", false},
    {ListView::insertColumnCommand, "Insert Colu&mn", false},
    {0, nullptr, false},
    {ListView::formatCommand, "&Format...", false},
    {0, nullptr, false},
    {ListView::findCommand, "Find...", false},
    {0, nullptr, false},
    {ListView::sortAscendingCommand, "Sort Ascending", false},
    {ListView::sortDescendingCommand, "Sort Descending", false},
};

} // namespace

ListView::ListView(CListViewFrame* frame, QWidget* parent) : ListView(frame, parent, frame) {}

ListView::ListView(ListHost* host, QWidget* parent) : ListView(host, parent, nullptr) {}

ListView::ListView(ListHost* host, QWidget* parent, CListViewFrame* frame)
    : QWidget(parent), host_(host), frame_(frame), cellEditBox_(new ListEditBox(host, this)),
      choiceBox_(new ListComboBox(host, this)) {
    cellEditBox_->setObjectName("cellEditBox");
    // A child would otherwise appear together with the view; the boxes stay hidden until something
    // shows them.
    cellEditBox_->hide();
    choiceBox_->setObjectName("choiceBox");
    choiceBox_->hide();
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the core would miss the
    // others.
    setMouseTracking(true);
    // The core paints every pixel of the grid.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && host_->listLink() &&
        facade->OnDragEnter(host_->listLink(), event->mimeData()) != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    const QPoint at = event->position().toPoint();
    const int effect = facade && host_->listLink()
                           ? facade->OnDragOver(host_->listLink(), event->mimeData(), at.x(),
                                                at.y(), event->modifiers() & Qt::ControlModifier)
                           : 0;
    // The core answers 0 to refuse and 1 for a copy; any other value is taken as a move.
    if (effect == 0) {
        event->ignore();
        return;
    }
    // The action is set before the event is accepted, as it may differ from the one the drag
    // source proposed.
    event->setDropAction(effect == 1 ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void ListView::dropEvent(QDropEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    const QPoint at = event->position().toPoint();
    if (facade && host_->listLink() &&
        facade->OnDrop(host_->listLink(), event->mimeData(), at.x(), at.y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListView::forward(const QEvent& event, bool withRightButtonUp) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = host_->listLink();
    if (!facade || !link)
        return;
    // One event can stand for several window messages. The right button's release is filtered
    // message by message, so others from the same event still go out.
    for (const WindowMessage& message : QtWindowMessages::of(event))
        if (withRightButtonUp || message.message != WindowMessage::rightButtonUp)
            facade->ListEvent(link, message.message, message.wParam, message.lParam);
}

void ListView::paintEvent(QPaintEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !host_->listLink() || host_->listClosing())
        return;
    QPainter painter(this);
    // Declared after the painter it draws with, the context is destroyed first, while the painter
    // still exists.
    std::unique_ptr<DeviceContext> context = QtDeviceContext::over(painter);
    const QRect area = event->rect();
    facade->ListDraw(host_->listLink(), context.get(), area.x(), area.y(), area.width(),
                     area.height());
}

void ListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    VantrixAPI* facade = DialogIF::facade();
    if (facade && host_->listLink())
        facade->ListEvent(host_->listLink(), WindowMessage::size, 0,
                          WindowMessage::pointParam(width(), height()));
}

void ListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        setFocus();
    forward(*event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    forward(*event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    forward(*event);
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    forward(*event);
}

void ListView::wheelEvent(QWheelEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    // Only the sign of the delta counts: -120 and -30 both scroll one line down, 120 one line up.
    if (facade && host_->listLink())
        facade->OnVScroll(host_->listLink(), event->angleDelta().y() < 0 ? lineDown : lineUp, 0);
    event->accept();
}

void ListView::keyPressEvent(QKeyEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = host_->listLink();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const int key = event->key();
    const bool moves = ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !control) ||
                       key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left ||
                       key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (moves && facade && link) {
        // Shift+Tab arrives as Key_Backtab and is sent as Tab with the shift argument true,
        // whatever the modifiers say.
        const int movedKey = key == Qt::Key_Backtab ? Qt::Key_Tab : key;
        facade->MoveBox(link, static_cast<int>(QtWindowMessages::virtualKey(movedKey)),
                        (modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab, control);
        setFocus();
        return;
    }
    // frame_ is used unchecked here and in showContextMenu, so a view built on a bare host has to
    // override keyPressEvent and contextMenuEvent, as ListViewDia does. A command of 0 means that
    // the key is no accelerator.
    if (const unsigned command = CListViewFrame::acceleratorCommand(key, modifiers)) {
        frame_->onCommand(command, true);
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier))) {
        // The menu opens at the view's top left corner unless the core names another place.
        int x = 0;
        int y = 0;
        if (facade && link)
            facade->GetListContextMenuPos(link, x, y);
        showContextMenu(mapToGlobal(QPoint(x, y)), true);
        return;
    }
    // A plain Tab gets here as well when there was no facade or link to take it above.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Ctrl+Tab belongs to the MDI area.
        event->ignore();
        return;
    }
    forward(*event);
}

void ListView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    VantrixAPI* facade = DialogIF::facade();
    if ((event->type() == QEvent::PaletteChange ||
         event->type() == QEvent::ApplicationPaletteChange) &&
        facade && host_->listLink() && !host_->listClosing())
        facade->ListEvent(host_->listLink(), WindowMessage::systemColourChange, 0, 0);
}

void ListView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key and Shift+F10 arrive as keys.
    if (event->reason() == QContextMenuEvent::Mouse)
        showContextMenu(event->globalPos(), false);
}

QMenu* ListView::newContextMenu() {
    // Deleting the old menu also drops its connections, so a choice cannot run an earlier menu's
    // handler. On the first call menu_ is null, and delete does nothing.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName("listContextMenu");
    return menu_;
}

void ListView::showContextMenu(const QPoint& globalPosition, bool withClipboard) {
    newContextMenu();
    for (const MenuEntry& entry : menuEntries) {
        if (!withClipboard && entry.clipboard)
            continue;
        if (entry.command == 0) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromUtf8(entry.text));
        // The triggered signal hands over only the action, so the command travels in its data.
        action->setData(entry.command);
        action->setEnabled(frame_->commandState(entry.command).enabled);
    }
    // The core gets the menu after the view's own entries are in and before it is shown.
    VantrixAPI* facade = DialogIF::facade();
    if (facade && host_->listLink())
        facade->ListCreateContextMenu(host_->listLink(), CListViewFrame::firstCoreMenuItem, menu_);
    // Every item, the core's too, carries its command.
    QObject::connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
        // The second argument is false for a menu choice and true for an accelerator.
        frame_->onCommand(action->data().toUInt(), false);
    });
    // The ribbon's toolbar over the menu; the menu alone where the core shows none.
    if ((!facade || !facade->ShowPopupToolbar(frame_, nullptr, nullptr, globalPosition.x(),
                                              globalPosition.y(), menu_)) &&
        !menu_->isVisible())
        menu_->popup(globalPosition);
}
