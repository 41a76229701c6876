#include "KorvantCore/infoflow/NwTrigger.h"

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <cstring>
#include <vector>

XQHRuntimeClass NwTrigger::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwTrigger",
                                                sizeof(NwTrigger)};

const ClassFactory::Registration NwTrigger::factory = {
    "NwTrigger", "NwTrigger", [](int mode) -> NwObj* { return new NwTrigger(nullptr, mode); }};

NwTrigger::NwTrigger(NwTrigger* templateObject, int mode) : Node(templateObject, mode) {
    if (templateObject && templateObject->trigger_)
        trigger_ = std::make_unique<Trigger>(templateObject->trigger_.get(), mode, this);
    else if (mode != modeCopy)
        trigger_ = std::make_unique<Trigger>(nullptr, List::copyMode, this);
    if (!templateObject && mode != modeCopy)
        selectIconByNameId(iconNameId);
}

NwTrigger::~NwTrigger() = default;

const XQHRuntimeClass* NwTrigger::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwTrigger::cloneObject(int mode) {
    return new NwTrigger(this, mode);
}

std::size_t NwTrigger::memUsage() const {
    return Node::memUsage() + (trigger_ ? trigger_->memUsage() : 0);
}

void NwTrigger::simReset(EventCtl& controller) {
    if (trigger_)
        trigger_->simReset(controller);
    Node::simReset(controller);
}

void NwTrigger::simInit(EventCtl& controller) {
    Node::simInit(controller);
    if (trigger_)
        trigger_->simInit(controller);
}

void NwTrigger::onEvent(EventRecord& record, EventCtl& controller) {
    if (trigger_ &&
        (record.type == Trigger::startEventType || record.type == Trigger::stepEventType))
        trigger_->onEvent(record, controller);
    else
        Node::onEvent(record, controller);
}

std::unique_ptr<MemberList> NwTrigger::memberTable() {
    std::unique_ptr<MemberList> list = Node::memberTable();
    if (trigger_)
        list->mergeUnique(*trigger_->memberTable());
    return list;
}

int NwTrigger::memberKind(const ZYQ_TableStringEntry* name) {
    const int kind = Node::memberKind(name);
    return kind != memberNone || !trigger_ ? kind : trigger_->memberKind(name);
}

std::int32_t NwTrigger::memberId(const ZYQ_TableStringEntry* name) {
    const std::int32_t id = Node::memberId(name);
    return id != 0 || !trigger_ ? id : trigger_->memberId(name);
}

bool NwTrigger::accessMember(MemberAccess& request) {
    return Node::accessMember(request) || (trigger_ && trigger_->accessMember(request));
}

bool NwTrigger::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return Node::canAddUserAttribute(name) &&
           (!trigger_ || trigger_->memberKind(name) == memberNone);
}

bool NwTrigger::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwTrigger");
    if (trigger_)
        trigger_->writeTo(writer);
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int NwTrigger::readFrom(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "trigger") == 0) {
        reader.consumeKeyword();
        trigger_ = std::make_unique<Trigger>(nullptr, List::shell, this);
        trigger_->readFrom(reader);
    }
    // A block without a trigger gives a new one, so that the object stays usable.
    if (!trigger_)
        trigger_ = std::make_unique<Trigger>(nullptr, List::copyMode, this);
    return BlockFrame::readBlock(*this, reader, [](const char*) { return false; });
}

void NwTrigger::relocate() {
    Node::relocate();
    if (trigger_)
        trigger_->relocate();
}

void NwTrigger::afterLoad(int phase) {
    Node::afterLoad(phase);
    if (trigger_)
        trigger_->afterLoad(phase);
}

void NwTrigger::propagateToDerivatives() {
    if (trigger_) {
        trigger_->setHolder(this);
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
                if (auto* node = static_cast<NwTrigger*>(derived); node->trigger_)
                    trigger_->propagateTo(*node->trigger_);
    }
    // Each derived object passes it on.
    Node::propagateToDerivatives();
}

void NwTrigger::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    auto* from = dynamic_cast<NwTrigger*>(source);
    if (trigger_) {
        for (NwObj* above = origin(); above && above != source; above = above->origin())
            if (auto* node = dynamic_cast<NwTrigger*>(above); node && node->trigger_)
                trigger_->ownWhatIsOwnedBy(*node->trigger_);
        TimeSequence* table = trigger_->valueTable();
        if (table && from && from->trigger_) {
            std::vector<const MemberRow*> rows;
            table->reparent(source, from->trigger_->valueTable(), rows, false);
        }
    }
    Node::copyMemberValuesFrom(source, list, fromSource);
    if (trigger_ && from && from->trigger_)
        trigger_->setOrigin(from->trigger_.get());
}

List* NwTrigger::originList(List* list, const char* variableName) {
    auto* above = dynamic_cast<NwTrigger*>(origin());
    if (trigger_ && list == trigger_->valueTable() && above && above->trigger_)
        return above->trigger_->valueTable();
    return Node::originList(list, variableName);
}

void NwTrigger::propagateShared(List* list, const void* oldPointer, void* newPointer, int part) {
    TimeSequence* table = trigger_ ? trigger_->valueTable() : nullptr;
    if (!table || list != table) {
        Node::propagateShared(list, oldPointer, newPointer, part);
        return;
    }
    if (part == List::contentsPart && hearsValueTable_ &&
        (newPointer == list || oldPointer == list)) {
        trigger_->valueContentsOwnershipChanged(newPointer == list);
        table->setEditMode(List::editableEditMode);
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTrigger*>(derivativeAt(i)); derived && derived->trigger_)
            if (TimeSequence* inherited = derived->trigger_->valueTable();
                inherited && inherited->setShared(oldPointer, newPointer, part))
                derived->propagateShared(inherited, oldPointer, newPointer, part);
}

List* NwTrigger::derivedList(const List& list, NwObj& derived) {
    auto* node = dynamic_cast<NwTrigger*>(&derived);
    if (trigger_ && &list == trigger_->valueTable() && node && node->trigger_)
        return node->trigger_->valueTable();
    return Node::derivedList(list, derived);
}

bool NwTrigger::handleMenuCommand(std::int32_t command) {
    switch (command) {
    case activateCommand:
    case deactivateCommand:
        trigger_->setActive(command == activateCommand);
        return true;
    case openValueTableCommand:
        openValueTable();
        return true;
    default:
        return Node::handleMenuCommand(command);
    }
}

void NwTrigger::openValueTable() {
    TimeSequence* table = trigger_->valueTable();
    if (!table)
        return;
    const bool computed = (trigger_->ownFlags() & Trigger::combination) != 0;
    table->setEditMode(computed ? List::readOnlyEditMode : List::editableEditMode);
    hearsValueTable_ = true;
    ListEditor::open(*table);
}
