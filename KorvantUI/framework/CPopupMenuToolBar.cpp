/*
 * Shows a small toolbar of ribbon commands next to a context menu and lets both act as one.
 * SetCommands rebuilds the buttons from a list of codes, and the entries run parallel to the
 * layout's items, with command 0 standing for a separator. ShowWithContextMenu then opens the
 * toolbar and the menu and ties their lives together: the toolbar closes and deletes itself when
 * the menu hides. While the menu is open it receives the mouse presses, so an event filter on it
 * picks out those meant for the toolbar.
 */
#include "KorvantUI/framework/CPopupMenuToolBar.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr int smallIcon = 16;

// Only an active popup that is a QMenu counts; the open list of a combo box does not.
bool menuOpen() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

} // namespace

// The flags and the attribute keep the toolbar from taking the focus or activation when it
// appears.
CPopupMenuToolBar::CPopupMenuToolBar()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
}

CPopupMenuToolBar::CPopupMenuToolBar(const unsigned* commands, std::size_t count)
    : CPopupMenuToolBar() {
    // Has to be set before the buttons are built, because addButton reads it to choose their
    // style.
    alwaysSmall_ = true;
    SetCommands(commands, count);
}

CPopupMenuToolBar::~CPopupMenuToolBar() = default;

void CPopupMenuToolBar::SetCommands(const unsigned* commands, std::size_t count) {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    // The shell hands its ribbon out as the widget it is.
    auto* ribbon = shell ? reinterpret_cast<QWidget*>(shell->GetRibbonBar()) : nullptr;
    SetCommands(RibbonButtonSource::of(ribbon), ribbon, commands, count);
}

void CPopupMenuToolBar::SetCommands(const RibbonButtonSource* ribbon, QWidget* ribbonWidget,
                                    const unsigned* commands, std::size_t count) {
    // Clearing comes before the early return, so a missing ribbon or list leaves an empty toolbar,
    // and ShowWithContextMenu then shows the menu alone.
    clear();
    ribbonWidget_ = ribbonWidget;
    if (!ribbon || !commands)
        return;
    // Tells whether the list holds the command with the withoutDropDown bit. Such an entry also
    // takes the drop-down from the same button where it comes in through a whole panel.
    auto listed = [&](unsigned command) {
        for (std::size_t i = 0; i < count; ++i)
            if (commands[i] == (command | withoutDropDown))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned code = commands[i];
        if (code == 0) {
            addSeparator();
        } else if (code & wholePanel) {
            const std::vector<RibbonButtonSource::Button> panel =
                ribbon->panelButtons(code & ~wholePanel);
            // The separator waits for the panel's first visible button, so a panel whose buttons
            // are all hidden leaves no line behind.
            bool opened = false;
            for (const RibbonButtonSource::Button& button : panel) {
                if (button.hidden || !button.action)
                    continue;
                if (!opened)
                    addSeparator();
                opened = true;
                addButton(button, listed(button.command));
            }
            // The closing separator may meet a 0 that follows in the list; addSeparator turns down
            // the second, so one line appears.
            if (opened && i + 1 < count)
                addSeparator();
        } else if (const auto button = ribbon->findButton(code & ~withoutDropDown);
                   button && button->action) {
            addButton(*button, listed(button->command));
        }
    }
    // A separator can still be last when the list ends in 0 or when the codes after it found no
    // button.
    dropTrailingSeparator();
    adjustSize();
}

void CPopupMenuToolBar::clear() {
    entries_.clear();
    QLayout* row = layout();
    // An item taken from the layout belongs to the caller, and deleting it does not delete its
    // widget, so both are deleted. The actions and drop-down menus are not owned by the buttons
    // and survive.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void CPopupMenuToolBar::addButton(const RibbonButtonSource::Button& button, bool withoutItems) {
    auto* shown = new QToolButton(this);
    shown->setObjectName(QString::number(button.command));
    shown->setDefaultAction(button.action);
    shown->setAutoRaise(true);
    shown->setIconSize(QSize(smallIcon, smallIcon));
    shown->setToolButtonStyle(button.action->icon().isNull() ? Qt::ToolButtonTextOnly
                                                             : Qt::ToolButtonIconOnly);
    if (button.dropDown && !withoutItems) {
        shown->setMenu(button.dropDown);
        shown->setPopupMode(QToolButton::MenuButtonPopup);
        // The large form names the command beside its image; the small one shows the image.
        if (!alwaysSmall_ && !button.action->icon().isNull())
            shown->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    layout()->addWidget(shown);
    entries_.push_back({button.command, shown});
}

void CPopupMenuToolBar::addSeparator() {
    // Never two in a row, never first.
    if (entries_.empty() || entries_.back().command == 0)
        return;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout()->addWidget(line);
    entries_.push_back({0, nullptr});
}

void CPopupMenuToolBar::dropTrailingSeparator() {
    if (entries_.empty() || entries_.back().command != 0)
        return;
    entries_.pop_back();
    // Each entry has one layout item in the same order, so the layout's last item is the line of
    // the entry just removed.
    QLayoutItem* item = layout()->takeAt(layout()->count() - 1);
    delete item->widget();
    delete item;
}

// Returns 0 without showing anything when there is no menu, no widget application, another menu
// open or the left button held down.
int CPopupMenuToolBar::ShowWithContextMenu(int x, int y, QMenu* menu, QWidget* owner) {
    if (!menu || !qobject_cast<QApplication*>(QCoreApplication::instance()) || menuOpen() ||
        (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return 0;
    // With no buttons or a coordinate of -1 the menu opens alone; -1 in either coordinate puts it
    // at the pointer.
    if (IsEmpty() || x == -1 || y == -1) {
        menu->popup(x == -1 || y == -1 ? QCursor::pos() : QPoint(x, y));
        return menu->isVisible() ? 1 : 0;
    }
    QWidget* over = ribbonWidget_ ? ribbonWidget_.data() : owner;
    // The flags are passed again because setParent without them would make the toolbar a child
    // inside the window instead of a window of its own.
    setParent(over ? over->window() : nullptr, windowFlags());
    // From here on closing deletes the toolbar, so it must have been created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    adjustSize();
    move(x, y - height() - menuGap);
    show();
    // The menu is at least as wide as the toolbar, for this showing only.
    menu->setMinimumWidth(width());
    menu->popup(QPoint(x, y));
    menu->setMinimumWidth(0);
    if (QApplication::activePopupWidget() != menu)
        return 1;
    menu_ = menu;
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToHide, this, &QWidget::close);
    // Qt may have moved the menu to keep it on the screen, so the toolbar is placed again by the
    // menu's real position.
    move(placeBesideMenu(geometry(), menu->geometry(), y));
    return 1;
}

// Keeps the toolbar clear of the menu. If a menu asked for at y 900 opened with its top at 700, a
// toolbar 30 high goes to 670 less the gap. If the toolbar stands at 0 and a menu 200 high starts
// at 10, with y also 10, the two overlap and the toolbar goes below, to 210 plus the gap.
QPoint CPopupMenuToolBar::placeBesideMenu(const QRect& toolbar, const QRect& menu, int y) {
    QRect placed = toolbar;
    if (menu.top() < y)
        placed.moveTo(menu.left(), menu.top() - toolbar.height() - menuGap);
    if (menu.top() < placed.top() + placed.height())
        placed.moveTo(menu.left(), menu.top() + menu.height() + menuGap);
    return placed.topLeft();
}

bool CPopupMenuToolBar::eventFilter(QObject* watched, QEvent* event) {
    // The open menu takes every click; one on the toolbar is the toolbar's.
    if (watched != menu_ || event->type() != QEvent::MouseButtonPress)
        return QFrame::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // A press outside the toolbar goes on to the menu, which handles it as usual.
    if (!isVisible() || !geometry().contains(at))
        return false;
    auto* button = qobject_cast<QToolButton*>(childAt(mapFromGlobal(at)));
    // The action is fetched before the menu closes, because that closes the toolbar too. It is
    // triggered only afterwards, so a command that opens a menu or dialog does not meet the old
    // one.
    QAction* command = button ? button->defaultAction() : nullptr;
    menu_->close();
    if (command && command->isEnabled())
        command->trigger();
    // A press on a disabled button or between the buttons is used up as well, after closing the
    // menu.
    return true;
}
