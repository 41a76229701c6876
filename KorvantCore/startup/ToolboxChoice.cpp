/*
 * Keeps the toolbox choice as a toolbar, a button id and a sticky flag, and brings the checked
 * button, the curve defaults and the status text in line when it changes. choose sets the choice,
 * chosenClass resolves it anew on each call, and resetToArrow and forget take it back. The toolbar
 * is not owned, so forget has to be called before a chosen one is destroyed.
 */
#include "KorvantCore/startup/ToolboxChoice.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

NwToolbar* chosenToolbar = nullptr;
int chosenCommand = ToolboxChoice::arrow;
bool stickyChoice = false;

void showStatusText(const char16_t* text) {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->SetStatusText(text);
}

// A class drawn as a curve opens the poly-curve defaults for its drawing; any other choice
// closes them.
void offerCurveDefaults(const NwObj* objectClass) {
    const auto* curved = dynamic_cast<const NwPolyNode*>(objectClass);
    // A null class fails the cast as well, so choosing a separator also closes the defaults.
    if (!curved || !curved->curve()) {
        PolyCurveDefaultsWindow::close();
        return;
    }
    PolyCurveDefaultsWindow::open(curved->curve()->baseHeight(),
                                  PolyCurveDefaultsWindow::restrictionOf(*curved), 0, true);
}

} // namespace

void ToolboxChoice::choose(NwToolbar& toolbar, int command, bool sticky) {
    // Set before the early return, so that picking the same button again still changes whether it
    // sticks.
    stickyChoice = sticky;
    if (&toolbar == chosenToolbar && command == chosenCommand)
        return;
    chosenToolbar = &toolbar;
    chosenCommand = command;
    Toolbox::showChoice(command);
    const NwObj* objectClass = chosenClass();
    offerCurveDefaults(objectClass);
    if (!objectClass) {
        showStatusText(u"");
        return;
    }
    const unsigned text =
        objectClass->isKindOf(NwPolyNode::Class()) ? lineSegmentText : insertObjectText;
    showStatusText(
        ResMessage::loadWith1(text, MsgArg::fromString(objectClass->getName())).formatWide());
}

int ToolboxChoice::command() {
    return chosenCommand;
}

bool ToolboxChoice::isSticky() {
    return stickyChoice;
}

NwObj* ToolboxChoice::chosenClass() {
    // The arrow's 9999 is turned away as an id beyond the buttons; id 1 reads button 0.
    if (!chosenToolbar || chosenCommand < 1 || chosenCommand > chosenToolbar->buttonCount())
        return nullptr;
    return chosenToolbar->buttonClass(chosenCommand - 1);
}

void ToolboxChoice::resetToArrow(bool force) {
    if (stickyChoice && !force)
        return;
    // Only a real change touches the windows; the pointer and the flag are cleared either way.
    const bool changed = chosenCommand != arrow;
    chosenToolbar = nullptr;
    chosenCommand = arrow;
    stickyChoice = false;
    if (!changed)
        return;
    Toolbox::showChoice(arrow);
    PolyCurveDefaultsWindow::close();
    showStatusText(u"");
}

void ToolboxChoice::forget(const NwToolbar& toolbar) {
    // Forced, since a sticky choice would otherwise keep a pointer to the toolbar that goes.
    if (&toolbar == chosenToolbar)
        resetToArrow(true);
}
