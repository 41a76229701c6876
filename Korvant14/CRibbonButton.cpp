/*
 * Ties a tool button to a ribbon element whose record it reads and, for generic commands, updates.
 * Shortcuts are looked up live: a generic command is first mapped to a command of the active
 * window, then the main window's action of that number supplies the key sequence. Tool tips and
 * the accelerator list both take this path. A provider's menu is fetched when attached and again
 * on each mouse press.
 */
#include "Korvant14/CRibbonButton.h"

#include "Korvant14/CommandStrings.h"
#include "Korvant14/RibbonAcceleratorList.h"
#include "Korvant14/RibbonElement.h"
#include "Korvant14/RibbonMenuProvider.h"
#include "KorvantCore/api/RibbonCommandTable.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

#include <cstdlib>

namespace {

// The command whose shortcut a button shows: a generic one's mapped command.
unsigned shortcutCommand(unsigned command, bool selection) {
    // A failed mapping falls through to the command itself, so the lookup still has a number to
    // search for.
    unsigned mapped = 0;
    QWidget* target = nullptr;
    if (RibbonCommandTable::isGeneric(command) &&
        VantrixAPI::MapRibbonCommandIDs(command, mapped, target, selection))
        return mapped;
    return command;
}

// The shortcut of a command: the action of that number on the main window, where the frame
// keeps its commands.
QKeySequence shortcutOf(const QWidget& button, unsigned command) {
    const QWidget* window = button.window();
    const QAction* action =
        window ? window->findChild<QAction*>(QString::number(command)) : nullptr;
    return action ? action->shortcut() : QKeySequence();
}

// A large button's label on two lines, broken at the blank nearest its middle.
QString twoLines(const QString& label) {
    // Positions are compared with half the length, and a tie keeps the earlier blank. "Go to
    // Layer" has 11 characters, so the middle is 5; of the blanks at 2 and 5 the second wins,
    // giving "Go to" over "Layer". A label without blanks stays on one line.
    qsizetype best = -1;
    for (qsizetype i = label.indexOf(u' '); i >= 0; i = label.indexOf(u' ', i + 1))
        if (best < 0 || std::abs(label.size() / 2 - i) < std::abs(label.size() / 2 - best))
            best = i;
    return best < 0 ? label : label.left(best) + u'\n' + label.mid(best + 1);
}

} // namespace

// The element is held by reference, so it must outlive the button.
CRibbonButton::CRibbonButton(RibbonElement& element, bool large, QWidget* parent)
    : QToolButton(parent), element_(element) {
    setObjectName(QString::number(element.command));
    setAutoRaise(true);
    setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    if (element.action)
        setDefaultAction(element.action);
    // This has to follow setDefaultAction, which sets the button's text from the action.
    const QString text = large ? twoLines(element.label) : element.label;
    setText(text);
    // A change of the action's state puts back its one-line text.
    if (element.action)
        connect(element.action, &QAction::changed, this, [this, text] { setText(text); });
}

void CRibbonButton::attachMenuProvider(unsigned command, RibbonMenuProvider* provider) {
    menuProvider_ = provider;
    menuCommand_ = provider ? command : 0;
    if (provider)
        setPopupMode(provider->isSplit() ? MenuButtonPopup : InstantPopup);
    RefreshMenuFromProvider();
}

bool CRibbonButton::RefreshMenuFromProvider() {
    if (!menuCommand_ || !menuProvider_)
        return false;
    // When the provider has no menu for the command, the button's present menu and popup mode stay
    // as they are.
    QMenu* provided = menuProvider_->menuFor(menuCommand_);
    if (!provided)
        return false;
    setMenu(provided);
    setPopupMode(menuProvider_->isSplit() ? MenuButtonPopup : InstantPopup);
    return true;
}

QString CRibbonButton::GetToolTipText() {
    if (menu() && menu()->isVisible())
        return {};
    QString toolTip = element_.toolTip;
    if (RibbonCommandTable::isGeneric(element_.command)) {
        QString description;
        // The texts found are written back to the element, so the description that event() reads
        // afterwards belongs to the same mapped command.
        if (LookupMappedToolTip(element_.command, toolTip, description)) {
            element_.toolTip = toolTip;
            element_.description = description;
        } else {
            toolTip.clear();
        }
    }
    if (toolTip.isEmpty())
        return toolTip;
    const QKeySequence key = shortcutOf(*this, shortcutCommand(element_.command, false));
    if (!key.isEmpty())
        toolTip += QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')';
    return toolTip;
}

bool CRibbonButton::CollectAccelerators(RibbonAcceleratorList& list) const {
    list.entries.clear();
    // Maps the command without and then with the selection flag. A command that is not generic
    // gives the same number twice, and the second pass is skipped, so it is listed once. Entries
    // carry the button's own command, not the mapped one.
    unsigned looked = 0;
    for (bool selection : {false, true}) {
        const unsigned command = shortcutCommand(element_.command, selection);
        if (command == looked)
            continue;
        looked = command;
        const QKeySequence key = shortcutOf(*this, command);
        if (!key.isEmpty())
            list.entries.push_back({key, element_.command});
    }
    return !list.entries.empty();
}

bool CRibbonButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Called before the description is read, since it may refresh it. An empty result, as
        // while the menu is open, falls back to the label.
        QString text = GetToolTipText();
        if (text.isEmpty())
            text = element_.label;
        if (!element_.description.isEmpty())
            text += QStringLiteral("\n") + element_.description;
        if (!element_.keyTips.isEmpty())
            text += QStringLiteral("\nKey tip: ") + element_.keyTips;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
        return true;
    }
    return QToolButton::event(event);
}

void CRibbonButton::mousePressEvent(QMouseEvent* event) {
    // Comes before the base class handles the press, because that may open the menu.
    RefreshMenuFromProvider();
    QToolButton::mousePressEvent(event);
}
