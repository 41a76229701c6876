#include "KorvantCore/objects/ClassReplacement.h"

#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

const char* nameOf(const NwObj* object) {
    return object ? object->getName() : "";
}

// Connectors have no names of their own: they are known by the names of their ends.
bool standsFor(const NwObj& candidate, const NwObj& old) {
    if (candidate.getClass() != old.getClass())
        return false;
    if (!old.isKindOf(NwArc::Class()))
        return std::strcmp(candidate.getName(), old.getName()) == 0;
    const auto& arc = static_cast<const NwArc&>(old);
    const auto& other = static_cast<const NwArc&>(candidate);
    return std::strcmp(nameOf(arc.drawPredNode()), nameOf(other.drawPredNode())) == 0 &&
           std::strcmp(nameOf(arc.drawSuccNode()), nameOf(other.drawSuccNode())) == 0;
}

std::vector<NwObj*> contents(NwObj& container) {
    std::vector<NwObj*> objects;
    container.forEachContained([&objects](NwObj* object) {
        objects.push_back(object);
        return true;
    });
    return objects;
}

} // namespace

namespace {

struct KindRefusal {
    const XQHRuntimeClass* (*kind)();
    std::uint32_t message;
};
constinit const KindRefusal kindRefusals[] = {
    {&Interface::Class, 8307},
    {&NwArc::Class, 8276},
    {&EventCtl::Class, 8535},
};

} // namespace

std::uint32_t ClassReplacement::kindRefusal(const NwObj& replacement, const NwObj& old) {
    if (replacement.getClass() != old.getClass())
        for (const KindRefusal& refusal : kindRefusals)
            if (replacement.isKindOf(refusal.kind()) || old.isKindOf(refusal.kind()))
                return refusal.message;
    return 0;
}

bool ClassReplacement::canReplace(const NwObj& replacement, const NwObj& old) {
    if (replacement.isKindOf(MatToken::Class()))
        return !static_cast<const MatToken&>(replacement).checkClassReplacement(old);
    return replacement.getClass() == old.getClass();
}

namespace {

// The class's own part: what derives from the old object derives from the new one, and calls
// waiting in an old method go on in the new one.
void takeOverObject(NwObj& replacement, NwObj& old,
                    std::vector<Interpreter::ReplacedMethod>& methods) {
    if (replacement.isKindOf(MatToken::Class()))
        static_cast<MatToken&>(replacement).adoptInstanceNumbers(static_cast<MatToken&>(old));
    replacement.takeDerivativesFrom(old);
    if (replacement.isKindOf(Method::Class())) {
        methods.push_back({static_cast<Method*>(&old), static_cast<Method*>(&replacement)});
        static_cast<Method&>(replacement).core().propagate();
    }
}

// Each content of the old object that the new one holds as well is taken over, depth first.
void takeOverContents(NwObj& replacement, NwObj& old,
                      std::vector<Interpreter::ReplacedMethod>& methods) {
    std::vector<NwObj*> newContents = contents(replacement);
    for (NwObj* oldObject : contents(old))
        for (auto match = newContents.begin(); match != newContents.end(); ++match)
            if (standsFor(**match, *oldObject)) {
                takeOverContents(**match, *oldObject, methods);
                takeOverObject(**match, *oldObject, methods);
                newContents.erase(match);
                break;
            }
}

} // namespace

void ClassReplacement::takeOver(NwObj& replacement, NwObj& old) {
    std::vector<Interpreter::ReplacedMethod> methods;
    auto* frame = replacement.isKindOf(Network::Class()) && old.isKindOf(Network::Class())
                      ? static_cast<Network*>(&replacement)
                      : nullptr;
    // A frame class merges, unless set to exchange: the frames derived from it keep what
    // matches, lose the rest, receive what is new and derive from the new class, as the merge
    // report tells.
    if (frame)
        frame->replaceBy(old);
    takeOverContents(replacement, old, methods);
    if (!frame || frame->exchangesWhenReplacing())
        takeOverObject(replacement, old, methods);
    // Calls of the old methods that wait or run go on in the new ones.
    Interpreter::replaceMethodObjects(methods);
}

void ClassReplacement::recreateDerivatives(NwObj& replacement, NwObj& old, bool copyValues) {
    // The new objects derive from the replacement, so old's list stays as it is meanwhile.
    for (std::int32_t i = 0; i < old.derivativeCount(); ++i)
        replaceDerived(replacement, *old.derivativeAt(i), copyValues);
    replacement.propagateToDerivatives();
}

NwObj* ClassReplacement::replaceDerived(NwObj& newOrigin, NwObj& derived, bool copyValues) {
    NwObj* made = NwObj::cloneAndRepair(&newOrigin, derived.isClass() ? NwObj::modeDeriveClass
                                                                      : NwObj::modeDerive);
    if (!made)
        return nullptr;
    derived.deleteMovables();
    NwObj* location = derived.location();
    if (location && location->isKindOf(Network::Class()))
        static_cast<Network*>(location)->replaceChild(&derived, made);
    else if (location && location->isKindOf(NwObjFolder::Class()))
        static_cast<NwObjFolder*>(location)->replaceChild(&derived, made);
    if (std::strcmp(made->getName(), derived.getName()) != 0)
        made->setName(derived.getName(), NwObj::storedName);
    if (derived.hasFlag(NwObj::flagOwnPosition))
        made->setPosition(derived.positionX(), derived.positionY(), false, true);
    // A frame joins the connectors at its interfaces.
    if (made->isKindOf(BaseNode::Class()) && derived.isKindOf(BaseNode::Class())) {
        if (made->isKindOf(Network::Class()))
            static_cast<Network*>(made)->takeOverConnectors(static_cast<BaseNode&>(derived));
        else
            static_cast<BaseNode*>(made)->connectorsChanged(static_cast<BaseNode&>(derived));
    }
    made->connectObservers(1);
    if (copyValues) {
        std::unique_ptr<MemberList> members = made->memberTable();
        made->copyMemberValuesFrom(&derived, *members, true);
    }
    derived.notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    derived.setLocation(nullptr);
    for (std::int32_t i = 0; i < derived.derivativeCount(); ++i)
        if (!replaceDerived(*made, *derived.derivativeAt(i), copyValues))
            return nullptr;
    made->stealObjLinksFrom(&derived);
    return made;
}

namespace {

constexpr std::uint32_t recursiveInsertMessage = 8624;
constexpr std::uint32_t cannotReplaceMessage = 9282;
constexpr std::uint32_t busyMessage = 8345;
constexpr std::uint32_t cannotCreateMessage = 8277;

// Why the class may not take the instance's place; 0 when it may.
std::uint32_t instanceRefusal(NwObj& objectClass, NwObj& instance) {
    if (instance.isOrLiesIn(objectClass))
        return recursiveInsertMessage;
    NwObj* location = instance.location();
    if (objectClass.isClass() && !instance.isClass() && location &&
        !location->canAdopt(&objectClass))
        return cannotReplaceMessage;
    if (objectClass.isKindOf(MatToken::Class()) || instance.isKindOf(MatToken::Class()))
        return cannotReplaceMessage;
    return ClassReplacement::kindRefusal(objectClass, instance);
}

} // namespace

bool ClassReplacement::replaceInstance(NwObj& objectClass, NwObj& instance, TransientObject& result,
                                       bool copyValues) {
    if (const std::uint32_t refusal = instanceRefusal(objectClass, instance)) {
        result.setErrorId(refusal);
        return false;
    }
    if (instance.hasFlag(NwObj::flagDeleted)) {
        result.setErrorIdString(busyMessage, instance.getName());
        return false;
    }
    NwObj* made = replaceDerived(objectClass, instance, copyValues);
    if (!made) {
        result.setErrorId(cannotCreateMessage);
        return false;
    }
    instance.destroyNow();
    View3DStarter::updateObject(made);
    View3DStarter::redrawFrameWindows();
    return true;
}
