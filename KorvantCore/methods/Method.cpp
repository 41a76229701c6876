/*
 * Joins a model object to the executable MethodCore embedded in it. Most overrides split their
 * work: the core deals with source, code and members of its own, and NwIcon does the rest, so a
 * change to one side must keep the other's turn and its place in the order. File blocks hold the
 * core's keywords first and then the icon's, in writing as in reading. The internal methods,
 * marked by internal_, refuse to be renamed, deleted or opened in an editor.
 */
#include "KorvantCore/methods/Method.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/MethodMemberAccess.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>

XQHRuntimeClass Method::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "Method",
                                             sizeof(Method)};
// Objects made here have no template, so their core starts without an origin. The mode tells it
// whether to begin with an empty source or to wait for the one in the file.
const ClassFactory::Registration Method::factory = {
    classKeyword, "Method", [](int mode) -> NwObj* { return new Method(nullptr, mode); }};

// The base has to be complete before core_: the core's constructor asks its owner for its origin
// while it decides whether to share the source.
Method::Method(Method* templateObject, int mode)
    : NwIcon(templateObject, mode),
      core_(templateObject ? &templateObject->core_ : nullptr, *this, false, mode) {}

Method::Method(Internal kind)
    : NwIcon(nullptr, NwObj::modeNewClass), core_(*this), internal_(kind) {
    // Calls the base directly, because Method::setName refuses a method whose internal_ is set.
    NwIcon::setName(kind == Internal::anonymous ? "execute" : "<DELETED>", 4);
}

Method::~Method() {
    destroyDerivatives();
}

const XQHRuntimeClass* Method::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Method::cloneObject(int mode) {
    return new Method(this, mode);
}

std::size_t Method::memUsage() const {
    // The embedded core's record is part of the object's size already.
    return NwIcon::memUsage() + core_.memUsage() - sizeof(MethodCore);
}

void Method::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0)
        core_.completeAfterLoad();
}

bool Method::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    core_.writeTo(writer);
    if (!NwIcon::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Method::readFrom(ObjFileReader& reader) {
    // A refused core keeps an empty source (or its unchecked cipher text while the cipher is
    // missing); the rest of the block still belongs to the object.
    core_.readFrom(reader);
    // The core stops at the first keyword it does not know, so whatever remains up to the closing
    // brace is read by the base, one keyword at a time.
    while (reader.nextBlockKeyword())
        NwIcon::readFrom(reader);
    return 0;
}

std::unique_ptr<MemberList> Method::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

bool Method::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            MethodMemberAccess::perform(core_, id, request);
            return true;
        },
        [&] { return NwIcon::accessMember(request); });
}

int Method::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool Method::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

namespace {

// The method itself or one derived from it, at any depth, that runs.
const Method* runningInFamily(const Method& method) {
    if (method.core().activeCount() > 0)
        return &method;
    for (std::int32_t i = 0; i < method.derivativeCount(); ++i)
        if (NwObj* derived = method.derivativeAt(i); derived->isKindOf(Method::Class()))
            if (const Method* running = runningInFamily(*static_cast<Method*>(derived)))
                return running;
    return nullptr;
}

} // namespace

bool Method::checkNotDeleted(bool showMessage) {
    if (internal_ != Internal::none)
        return false;
    // Running methods are looked for only when a message may be shown. A silent check leaves the
    // decision to the base, and the core's destructor then deals with calls still alive.
    if (showMessage)
        if (const Method* running = runningInFamily(*this)) {
            // Held in a local, since the message argument is given just the characters.
            std::string path = running->getPath().value_or("");
            ResMessage::loadUtf8With1(stillRunningMessage, MsgArg::fromString(path.c_str()))
                .showErrorUtf8();
            return false;
        }
    return NwIcon::checkNotDeleted(showMessage);
}

bool Method::setName(const char* name, int mode) {
    return internal_ == Internal::none && NwIcon::setName(name, mode);
}

bool Method::openDialog() {
    return internal_ == Internal::none && checkAccess(true) && core_.openEditor();
}

void Method::simReset(EventCtl& controller) {
    core_.cancelPendingCalls(0);
    NwIcon::simReset(controller);
}

void Method::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == eventMethodCall)
        record.queueMethodCall();
    else
        NwIcon::onEvent(record, controller);
}
