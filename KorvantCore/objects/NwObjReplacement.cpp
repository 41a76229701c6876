/*
 * Replaces one class or folder by another that was dropped on it. The target's replaceByDropped
 * has the dropped object check both directions through checkCanTakePlaceOf, asks the user, lets
 * the dropped object take over and then deletes the one left over. How the take-over runs depends
 * on whether both have the same class: if so, contents and links move, otherwise the derivatives
 * are made anew. Apart from that path, takeOverSettingsFrom moves position, controls and observers
 * from one object to another.
 */
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

constexpr std::uint32_t derivedFromMessage = 8190;
constexpr std::uint32_t busyMessage = 8345;
constexpr std::uint32_t replacedByItselfMessage = 8346;
constexpr std::uint32_t foldersJoinedQuestion = 8780;
constexpr std::uint32_t classReplacedQuestion = 8851;
constexpr std::uint32_t keepChangesQuestion = 9281;

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or(object.getName());
}

} // namespace

// Tells whether this object may replace the target; `result` is set only on a refusal, to the
// first reason found.
bool NwObj::checkCanReplace(NwObj& target, TransientObject& result) {
    if (&target == this) {
        result.setErrorId(replacedByItselfMessage);
        return false;
    }
    // Walks the whole chain of origins, so an indirect descent counts too: if this derives from B
    // and B from the target, the second step refuses.
    for (NwObj* above = origin_; above; above = above->origin_)
        if (above == &target) {
            ResMessage message =
                ResMessage::loadUtf8With2(derivedFromMessage, MsgArg::fromString(getName()),
                                          MsgArg::fromString(target.getName()));
            result.setErrorMessage(message);
            return false;
        }
    if (target.hasFlag(flagDeleted)) {
        ResMessage message =
            ResMessage::loadUtf8With1(busyMessage, MsgArg::fromString(target.getName()));
        result.setErrorMessage(message);
        return false;
    }
    if (const std::uint32_t refusal = ClassReplacement::kindRefusal(*this, target)) {
        result.setErrorId(refusal);
        return false;
    }
    if (isKindOf(MatToken::Class()) && target.isKindOf(MatToken::Class()))
        if (const char* text = static_cast<MatToken*>(this)->checkClassReplacement(target)) {
            result.setError(text);
            return false;
        }
    return true;
}

// `copyValues` matters only when the classes differ, since only then are derivatives made anew;
// between equal classes it is ignored.
void NwObj::takeOverFrom(NwObj& old, bool copyValues) {
    if (getClass() != old.getClass()) {
        ClassReplacement::recreateDerivatives(*this, old, copyValues);
        return;
    }
    ClassReplacement::takeOver(*this, old);
    // Links to the old class, the model tree's among them, lead to this one from now on.
    stealObjLinksFrom(&old);
}

// Both directions are asked, so neither object may derive from the other. The checks stop at the
// first refusal, whose reason is the one left in `result`.
bool NwObj::checkCanTakePlaceOf(NwObj& replaced, TransientObject& result) {
    // A folder joined into one inside it would take the join along when it goes; a frame
    // holding an instance of the class would come to hold instances of itself.
    return replaced.checkCanReplace(*this, result) && checkCanReplace(replaced, result) &&
           (!replaced.isKindOf(NwObjFolder::Class()) ||
            replaced.checkCanInsert(this, false, result)) &&
           (!isKindOf(Network::Class()) || checkCanInsert(&replaced, false, result));
}

// Returns false with nothing changed when a check refuses or the user cancels. After true one of
// the two has been deleted: the dropped one for folders, otherwise this object, which the caller
// must then no longer use.
bool NwObj::replaceByDropped(NwObj& dropped) {
    TransientObject refusal;
    const bool joinFolders = isKindOf(NwObjFolder::Class());
    if (!dropped.checkCanTakePlaceOf(*this, refusal)) {
        if (const char* text = refusal.getErrorText())
            showMessageText(text, 0);
        return false;
    }
    const std::string targetPath = pathOf(*this);
    const std::string droppedPath = pathOf(dropped);
    ResMessage question = joinFolders
                              ? ResMessage::loadUtf8(foldersJoinedQuestion)
                              : ResMessage::loadUtf8With2(classReplacedQuestion,
                                                          MsgArg::fromString(targetPath.c_str()),
                                                          MsgArg::fromString(droppedPath.c_str()));
    // Only objects made anew from the dropped class can keep what was set in them.
    const bool askKeepChanges = getClass() != dropped.getClass() && derivativeCount() > 0;
    const int answer = askKeepChanges ? ResMessage::loadUtf8(keepChangesQuestion)
                                            .addMessageUtf8(question)
                                            .showBoxUtf8(buttonsYesNoCancel, iconQuestion)
                                      : question.showBoxUtf8(buttonsOkCancel, iconQuestion);
    if (answer == answerCancel)
        return false;
    MergeReport::reset();
    // The answer counts as "keep" only for Yes. The box with OK and Cancel appears when the
    // classes are equal or nothing derives from this object, so there are no set values to decide
    // about. The take-over has to precede the deletion, while the old object still has its
    // derivatives and links.
    dropped.takeOverFrom(*this, answer == answerYes);
    // Two folders joined keep the target, which now holds what the dropped one held.
    if (joinFolders)
        dropped.deleteObject();
    else
        deleteObject();
    MergeReport::finish(nullptr);
    return true;
}

// Moves the settings, leaving `other` without controls and observers. It must be a different
// object, since this one's controls are deleted before the other's are copied.
void NwObj::takeOverSettingsFrom(NwObj& other) {
    x_ = other.x_;
    y_ = other.y_;
    coordinates_ = other.coordinates_;
    delete controls_;
    // A duplicate is made instead of handing over the pointer because the list is built with its
    // owner, which has to be this object.
    controls_ = other.controls_ ? new IntActList(this, *other.controls_, modeDuplicate) : nullptr;
    delete other.controls_;
    other.controls_ = nullptr;
    destroyObserverMethods();
    // Each copy watches its subject on this object from now on.
    for (std::int32_t i = 0; i < other.observerMethodCount(); ++i) {
        // insertObserverMethod keeps the copies from going on to derived objects, and an entry
        // that cannot connect stays in the array.
        auto* method = new ObservingMethod(other.observerMethodAt(i), this, modeDuplicate);
        insertObserverMethod(method, -1);
        method->connect();
    }
    other.destroyObserverMethods();
}
