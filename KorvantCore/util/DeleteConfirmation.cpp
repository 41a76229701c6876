/*
 * Decides whether an object or a sensor may be deleted, asking the user where the rules call for
 * it. The answer state carries a "to all" answer from one call to the next, so a selection is
 * asked about once; whoever starts a new selection has to set it back to ask. Classes take no part
 * in that shortcut: the state is not consulted for them. takeAnswer turns the result of each box,
 * together with the modifier keys, into the new state and the keep-connections flag.
 */
#include "KorvantCore/util/DeleteConfirmation.h"

#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/KeyboardState.h"

#include <string>

namespace {

int answerState = DeleteConfirmation::ask;
bool keepConnections = false;
bool askForInstances = true;

DeleteConfirmation::HeldKeys keyboard() {
    return {KeyboardState::controlHeld(), KeyboardState::shiftHeld()};
}

// Read through a pointer so that setKeyQuery can put another source in the keyboard's place.
DeleteConfirmation::KeyQuery heldKeys = keyboard;

// A class in a locked folder is deleted only when the nearest folder with a lock of its own is
// open, or the user unlocks it now.
bool lockAllowsDeletion(NwObj& object) {
    if (object.isKindOf(NwObjFolder::Class())) {
        // A lock text that is present but empty marks the folder as unlocked, whatever the folders
        // around it say; without a lock text, the enclosing folders decide.
        const auto& own = static_cast<NwObjFolder&>(object).lockText();
        if (own && own->empty())
            return true; // explicitly unlocked
    }
    NwObjFolder* locking = NwObjFolder::lockingFolder(object.location());
    return !locking || locking->askUnlockPassword() == 0;
}

bool hasDerivedObjects(NwObj& object) {
    if (!object.isKindOf(NwObjFolder::Class()))
        return object.derivativeCount() > 0;
    bool found = false;
    static_cast<NwObjFolder&>(object).visitUntil([&found](NwObj* inside) {
        // Turns false at the first object with derivatives, as one is enough for the warning.
        found = inside->derivativeCount() > 0;
        return !found;
    });
    return found;
}

// A node joined on both sides through one connector on at least one side: its predecessor and
// successor can be joined when it goes.
bool canKeepConnection(NwObj& object) {
    if (!object.isKindOf(BaseNode::Class()))
        return false;
    auto& node = static_cast<BaseNode&>(object);
    std::int32_t predecessors = node.predecessors().count();
    std::int32_t successors = node.successors().count();
    // One predecessor and three successors can be joined; two and two cannot, as it would be open
    // which belongs to which. None on either side leaves nothing to join.
    return predecessors >= 1 && successors >= 1 && (predecessors == 1 || successors == 1);
}

// Applies the user's answer to the state; true for yes.
bool takeAnswer(int answer, bool checked, bool withKeepConnections) {
    DeleteConfirmation::HeldKeys keys = heldKeys();
    switch (answer) {
    case answerYes:
        // Shift with Yes works like the checked box, also for a class, whose question has no box
        // to check.
        checked = checked || keys.shift;
        answerState = checked ? DeleteConfirmation::yesToAll : DeleteConfirmation::ask;
        // Only ever set here, never cleared, so a Yes without Ctrl leaves the flag as it was.
        if (withKeepConnections && keys.control)
            keepConnections = true;
        return true;
    case answerNo:
        answerState = checked ? DeleteConfirmation::noToAll : DeleteConfirmation::ask;
        return false;
    case answerCancel:
        // Cancel refuses the rest of the selection too: later instances and sensors are turned
        // down without a question.
        answerState = DeleteConfirmation::noToAll;
        return false;
    // Any other result counts as no for this object and leaves the state alone.
    default:
        return false;
    }
}

} // namespace

int DeleteConfirmation::answerState() {
    // The :: reaches the variable above; the bare name would find this member function.
    return ::answerState;
}

void DeleteConfirmation::setAnswerState(int state) {
    ::answerState = state;
}

bool DeleteConfirmation::keepConnections() {
    return ::keepConnections;
}

void DeleteConfirmation::setKeepConnections(bool keep) {
    ::keepConnections = keep;
}

bool DeleteConfirmation::askForInstances() {
    return ::askForInstances;
}

void DeleteConfirmation::setAskForInstances(bool ask) {
    ::askForInstances = ask;
}

void DeleteConfirmation::setKeyQuery(KeyQuery query) {
    heldKeys = query ? query : keyboard;
}

bool DeleteConfirmation::confirmDeleteObject(NwObj& object) {
    if (CommandLineOptions::noMessageBox())
        return true;
    bool instance = !object.isClass();
    if (instance && ::answerState == noToAll)
        return false;
    // Comes before the yes-to-all test, so that answer does not skip this check.
    if (!object.checkNotDeleted(true))
        return false;
    if (instance && ::answerState == yesToAll)
        return true;
    if (!instance && !lockAllowsDeletion(object))
        return false;
    bool derived = !instance && hasDerivedObjects(object);
    // With the preference off, only a class with derived objects still brings up the question. As
    // no box shows, Ctrl is read at once and the flag is set or cleared by it.
    if (!derived && !::askForInstances) {
        ::keepConnections = heldKeys().control;
        return true;
    }
    std::u16string question(
        ResMessage::loadWith1(derived ? derivedObjectsMessage : deleteObjectMessage,
                              MsgArg::fromString(object.getName()))
            .formatWide());
    if (canKeepConnection(object)) {
        question += u'\n';
        question += loadResourceStringW(keepConnectionMessage);
    }
    if (!instance)
        return takeAnswer(showMessage(question.c_str(), buttonsYesNo, iconQuestion), false, true);
    bool checked = false;
    int answer = showMessage(question.c_str(), buttonsYesNoCancel, iconQuestion, applyToAllMessage,
                             &checked);
    return takeAnswer(answer, checked, true);
}

bool DeleteConfirmation::confirmDeleteSensor(std::int32_t sensorId) {
    if (CommandLineOptions::noMessageBox() || ::answerState == yesToAll)
        return true;
    if (::answerState == noToAll)
        return false;
    std::u16string question(
        ResMessage::loadWith1(deleteSensorMessage, MsgArg::fromInt(sensorId)).formatWide());
    bool checked = false;
    int answer = showMessage(question.c_str(), buttonsYesNoCancel, iconQuestion, applyToAllMessage,
                             &checked);
    // A sensor's answer leaves the keep-connections flag alone, even with Ctrl held.
    return takeAnswer(answer, checked, false);
}

bool DeleteConfirmation::deleteWithConfirmation(NwObj& object) {
    if (!confirmDeleteObject(object))
        return false;
    object.deleteObject();
    return true;
}
