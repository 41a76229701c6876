/*
 * Replaces the frame-bound parts of ListView for a view inside a dialog. Keys go straight to the
 * core, as an editor code through OnListCommand, as a cell move, as F2's opening of the cell or as
 * a window message. Menu choices go to the owner dialog instead, whose updateMenuItem also decides
 * which items are enabled. The menu is built anew on each press of the right button, so a new
 * contextMenuId_ or owner takes effect with the next one.
 */
#include "KorvantUI/grid/ListViewDia.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListHost.h"
#include "KorvantUI/grid/ListViewGroupe.h"
#include "platform/ui/QtWindowMessages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>
#include <span>

namespace {

struct ContextMenuEntry {
    int command; // 0: a separator
    const char* text;
};

constexpr ContextMenuEntry defaultContextEntries[] = {
    {34099, "Open Object"},   {0, nullptr},      {34079, "Cut"},       {34080, "Copy"},
    {34081, "Paste"},         {34082, "Delete"}, {0, nullptr},         {34084, "Insert Row"},
    {34085, "Insert Column"}, {0, nullptr},      {34087, "Format..."}, {0, nullptr},
    {34070, "Find..."},
};

constexpr ContextMenuEntry pageContextEntries[] = {
    {34079, "Cut"},           {34080, "Copy"}, {34081, "Paste"},  {0, nullptr},
    {34085, "Insert Column"}, {0, nullptr},    {34087, "Format"},
};

std::span<const ContextMenuEntry> contextEntriesOf(int menuId) {
    if (menuId == ListViewDia::pageContextMenu)
        return pageContextEntries;
    if (menuId == ListViewDia::defaultContextMenu)
        return defaultContextEntries;
    // An unknown id yields an empty span, and showDialogMenu then opens nothing.
    return {};
}

struct KeyCode {
    int key;
    int code;
};

// With Ctrl: select all, copy, delete, find, replace, import, export, recompute formulas,
// paste, cut.
constexpr KeyCode controlKeys[] = {
    {Qt::Key_A, 152}, {Qt::Key_C, 148}, {Qt::Key_D, 150}, {Qt::Key_F, 189}, {Qt::Key_H, 190},
    {Qt::Key_O, 141}, {Qt::Key_P, 144}, {Qt::Key_U, 155}, {Qt::Key_V, 149}, {Qt::Key_X, 147},
};

// With or without Ctrl: delete, and F4 for the editor's own command.
constexpr KeyCode plainKeys[] = {{Qt::Key_Delete, 150}, {Qt::Key_F4, 177}};

bool keyMovesCell(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

ListViewDia::ListViewDia(ListViewGroupe* group, ListHost* host)
    : ListView(host, group), group_(group) {}

CVantrixDialog* ListViewDia::ownerDialog() const {
    return owner_;
}

void ListViewDia::setOwnerDialog(CVantrixDialog* owner) {
    owner_ = owner;
}

int ListViewDia::commandCodeOfKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl+C gives 148 and C alone gives 0. With Ctrl, a key missing from controlKeys still falls
    // through to plainKeys, so Ctrl+Delete gives 150 like Delete alone. 0 can stand for no command
    // since neither table uses it as a code.
    if (modifiers & Qt::ControlModifier)
        for (const KeyCode& entry : controlKeys)
            if (entry.key == key)
                return entry.code;
    for (const KeyCode& entry : plainKeys)
        if (entry.key == key)
            return entry.code;
    return 0;
}

void ListViewDia::keyPressEvent(QKeyEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = host()->listLink();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // ignore lets Qt offer the key to the parent widget while no editor can take it.
    if (!facade || !link) {
        event->ignore();
        return;
    }
    if (const int code = commandCodeOfKey(key, modifiers)) {
        facade->OnListCommand(link, code);
        return;
    }
    // Ctrl+Tab moves the cell here too, with the last argument true, whereas ListView leaves it to
    // its parent.
    if (keyMovesCell(key)) {
        const int movedKey = key == Qt::Key_Backtab ? Qt::Key_Tab : key;
        facade->MoveBox(link, static_cast<int>(QtWindowMessages::virtualKey(movedKey)),
                        (modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab,
                        modifiers & Qt::ControlModifier);
        setFocus();
        return;
    }
    if (key == Qt::Key_F2) {
        facade->ListDblClick(link);
        return;
    }
    forward(*event);
}

void ListViewDia::mousePressEvent(QMouseEvent* event) {
    // The base class hands the press to the core first, so the core knows of the click before the
    // menu's states are asked for.
    ListView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        showDialogMenu(event->globalPosition().toPoint());
}

void ListViewDia::mouseReleaseEvent(QMouseEvent* event) {
    // A dialog's core also sees the right button's release.
    forward(*event, true);
}

void ListViewDia::contextMenuEvent(QContextMenuEvent* event) {
    // The right button's press shows the menu already.
    event->accept();
}

void ListViewDia::showDialogMenu(const QPoint& globalPosition) {
    const std::span<const ContextMenuEntry> entries = contextEntriesOf(contextMenuId_);
    if (entries.empty())
        return;
    QMenu* menu = newContextMenu();
    for (const ContextMenuEntry& entry : entries) {
        if (entry.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.command);
        // Without an owner the items keep Qt's default, enabled, and choosing one does nothing.
        if (owner_) {
            CTestCmdUI probe(entry.command);
            owner_->updateMenuItem(probe);
            action->setEnabled(probe.enabled());
        }
    }
    QObject::connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        if (owner_)
            owner_->OnCommand(action->data().toInt());
    });
    menu->popup(globalPosition);
}
