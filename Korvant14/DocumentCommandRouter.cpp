/*
 * Connects actions to whichever document window is current at the moment of use. An action's
 * object name holds its command number, and two properties on the action exclude it from routing.
 * Those properties are read at each trigger and update, so marking an action also works after it
 * was attached.
 */
#include "Korvant14/DocumentCommandRouter.h"

#include "KorvantUI/framework/CViewChildFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QVariant>

namespace {

constexpr const char* ownProperty = "programCommand";
// The ribbon's generic and quick-steps commands, which it carries out itself.
constexpr const char* ribbonProperty = "ribbonRouted";

CViewChildFrame* currentDocument(const QMdiArea& area) {
    // Null both without a current window and for one that is not a CViewChildFrame.
    return dynamic_cast<CViewChildFrame*>(area.currentSubWindow());
}

unsigned commandOf(const QAction& action) {
    return action.objectName().toUInt();
}

} // namespace

void DocumentCommandRouter::markOwn(QAction& action) {
    action.setProperty(ownProperty, true);
}

bool DocumentCommandRouter::routes(const QAction& action) const {
    return !action.property(ownProperty).toBool() && !action.property(ribbonProperty).toBool();
}

void DocumentCommandRouter::attach(QAction& action) {
    actions_.push_back(&action);
    // The action is the connection's context, but the lambda also uses the router, which must
    // outlive any trigger.
    QObject::connect(&action, &QAction::triggered, &action, [this, command = &action] {
        if (!routes(*command))
            return;
        if (CViewChildFrame* document = currentDocument(area_))
            document->onCommand(commandOf(*command), false);
    });
}

void DocumentCommandRouter::update() const {
    const CViewChildFrame* document = currentDocument(area_);
    for (QAction* action : actions_) {
        if (!routes(*action))
            continue;
        const CViewChildFrame::CommandState state =
            document ? document->commandState(commandOf(*action))
                     : CViewChildFrame::CommandState{false, false};
        action->setEnabled(state.enabled);
        // Qt ignores setChecked on an action that is not checkable, so this comes first. Checkable
        // is never taken back here.
        if (state.checked)
            action->setCheckable(true);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}
