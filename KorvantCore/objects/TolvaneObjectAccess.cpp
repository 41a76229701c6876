/*
 * Each forwarded call asks the link for the target anew, so a target deleted between two calls is
 * noticed on the next one and a neutral answer is given. bind() builds instances in one static
 * buffer or on the heap, and operator delete tells the two apart by address. Callers therefore end
 * both kinds with the same delete.
 */
#include "KorvantCore/objects/TolvaneObjectAccess.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <new>

XQHRuntimeClass TolvaneObjectAccess::myXQHRuntimeClass = {
    &TolvaneObject::myXQHRuntimeClass, 0, 0, "TolvaneObjectAccess", sizeof(TolvaneObjectAccess)};

namespace {

// Raw aligned bytes instead of a static object, so that the shared instance is constructed and
// destroyed anew for each binding.
alignas(TolvaneObjectAccess) unsigned char sharedStorage[sizeof(TolvaneObjectAccess)];
bool sharedInUse = false;

} // namespace

TolvaneObjectAccess::TolvaneObjectAccess(TolvaneObject* target) : link_(target->getObjLink()) {}

TolvaneObjectAccess* TolvaneObjectAccess::bind(TolvaneObject* target) {
    if (sharedInUse)
        return new TolvaneObjectAccess(target);
    sharedInUse = true;
    return ::new (sharedStorage) TolvaneObjectAccess(target);
}

// Runs after the destructor, so the buffer is marked free only once the old link has been
// released.
void TolvaneObjectAccess::operator delete(void* block) {
    if (block == sharedStorage)
        sharedInUse = false;
    else
        BaseDLL::FastFree(block);
}

bool TolvaneObjectAccess::sharedInstanceInUse() {
    return sharedInUse;
}

TolvaneObjectAccess::~TolvaneObjectAccess() {
    link_->forgetIt();
}

const XQHRuntimeClass* TolvaneObjectAccess::getClass() const {
    return &myXQHRuntimeClass;
}

TolvaneObject* TolvaneObjectAccess::target() const {
    // Only model objects are bound, so the linked object is one.
    return static_cast<TolvaneObject*>(link_->getOLObject());
}

// The count starts at 0, so a drop without an addReference() deletes too (0 to -1); with two
// holders the first drop leaves 1 and the second deletes.
void TolvaneObjectAccess::dropReference() {
    if (--references_ <= 0)
        delete this;
}

std::unique_ptr<MemberList> TolvaneObjectAccess::memberTable() {
    TolvaneObject* object = target();
    return object ? object->memberTable() : std::make_unique<MemberList>();
}

bool TolvaneObjectAccess::accessMember(MemberAccess& request) {
    if (TolvaneObject* object = target())
        return object->accessMember(request);
    // Answers true because the request is handled by the error; false would mean that the class
    // has no such member.
    request.result->setError(deletedMessage, loadResourceStringUtf8(deletedMessage));
    return true;
}

int TolvaneObjectAccess::memberKind(const ZYQ_TableStringEntry* name) {
    TolvaneObject* object = target();
    return object ? object->memberKind(name) : memberNone;
}

TolvaneObject* TolvaneObjectAccess::addObserver(std::uint64_t& entry, Object* observer,
                                                ZYQ_TableStringEntry* attribute) {
    TolvaneObject* object = target();
    return object ? object->addObserver(entry, observer, attribute) : nullptr;
}

void TolvaneObjectAccess::removeObserver(const Object* observer, std::uint64_t handle) {
    if (TolvaneObject* object = target())
        object->removeObserver(observer, handle);
}

std::optional<std::string> TolvaneObjectAccess::getPath() const {
    TolvaneObject* object = target();
    return object ? object->getPath() : std::optional<std::string>(deletedPath);
}

void TolvaneObjectAccess::finishDelete() {
    delete this;
}
