/*
 * Ties a channel to one attribute and caches its value. connect resolves the path from the context
 * object, registers with the object found and reads once; after that NotifyObserver refreshes the
 * cache on a notice, and currentValue reads again for a polled channel. A non-null watched_ means
 * connected. disconnect removes the registration and then calls forget, which restores the
 * unconnected state.
 */
#include "KorvantCore/attributes/Observer.h"

#include "KorvantCore/attributes/ChannelPath.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"

#include <string>

XQHRuntimeClass Observer::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "Observer",
                                               sizeof(Observer)};

Observer::Observer(NwObj* context) : context_(context) {
    cached_.setString(unconnectedText);
}

Observer::~Observer() {
    // Takes the registration back, so that the watched object keeps no pointer to a destroyed
    // observer.
    disconnect();
}

const XQHRuntimeClass* Observer::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t Observer::memUsage() const {
    return sizeof(Observer) + attributeText_.capacity() +
           (cached_.getKind() == TransientObject::kindString && cached_.getString()
                ? std::char_traits<char>::length(cached_.getString()) + 1
                : 0);
}

bool Observer::connect(const char* text, int mode) {
    // The old connection goes first, so a failed attempt leaves the channel unconnected rather
    // than on its former attribute. The new mode is kept even then.
    disconnect();
    if (mode != keepMode)
        mode_ = mode;
    ChannelPath::Target target;
    if (!context_ || !text || !ChannelPath::resolve(*context_, text, target))
        return false;
    // A notice tells of the attribute, not of a member of its value.
    if (mode_ == notified && !target.subMember.empty())
        return false;
    ZYQ_TableString name(target.attribute.c_str());
    TolvaneObject* registered = mode_ == polled
                                    ? registerPolled(*target.object, name.getEntry())
                                    : target.object->addObserver(id_, this, name.getEntry());
    if (!registered)
        return false;
    // Set only once registration has succeeded; readWatched below needs both the object and the
    // name.
    watched_ = registered;
    member_ = name;
    if (!target.subMember.empty())
        subMember_.assign(target.subMember.c_str());
    attributeText_ = text;
    readWatched();
    return true;
}

TolvaneObject* Observer::registerPolled(TolvaneObject& object, ZYQ_TableStringEntry* name) {
    // A method is not read here: reading would call it.
    if (object.memberKind(name) == memberMethod)
        return nullptr;
    TransientObject read;
    MemberAccess request;
    request.result = &read;
    request.name = name;
    // A trial read that only proves the attribute can be read; its value is dropped, and connect
    // reads again.
    if (!object.accessMember(request) || read.getKind() == TransientObject::kindError)
        return nullptr;
    // Read when asked, the channel hears only that the object goes or is renamed.
    return object.addObserverFor(id_, this, 0);
}

void Observer::disconnect() {
    // Must precede forget(), which clears the id that names the registration.
    if (watched_)
        watched_->removeObserver(this, id_);
    forget();
}

void Observer::forget() {
    watched_ = nullptr;
    id_ = 0;
    member_.release();
    subMember_.release();
    attributeText_.clear();
    cached_.setString(unconnectedText);
}

const TransientObject& Observer::currentValue() {
    if (watched_ && mode_ == polled)
        readWatched();
    return cached_;
}

void Observer::readWatched() {
    readAttribute(*watched_, member_.getEntry(), cached_);
    // The attribute's value is in cached_ by now. If it is an object, the member's value replaces
    // it; if not, the attribute's own value stays.
    if (subMember_.getEntry() != ZYQ_TableString().getEntry())
        if (NwObj* holder = cached_.getObjectIfObject())
            readAttribute(*holder, subMember_.getEntry(), cached_);
}

void Observer::NotifyObserver(std::uint64_t id, SubjectMessage message,
                              const ZYQ_TableString* name) {
    // Drops notices from a registration other than the present one.
    if (id != id_ || !watched_)
        return;
    if (message == ObserverList::subjectGone) {
        // The entry is gone with its object or attribute: nothing to remove.
        forget();
        return;
    }
    if (message == ObserverList::subjectChanged) {
        if (name && member_.getText()[0] != '\0') {
            member_ = *name;
            if (!attributeText_.empty()) {
                // Only the part after the last dot is replaced: after a rename to "rate",
                // "pump.speed" becomes "pump.rate" and plain "speed" becomes "rate". The value is
                // not read again and valueChanged() is not called.
                std::size_t dot = attributeText_.rfind('.');
                attributeText_ =
                    (dot == std::string::npos ? std::string() : attributeText_.substr(0, dot + 1)) +
                    name->getText();
            }
        }
        return;
    }
    // Read before the call, so that an override of valueChanged() finds the new value in the
    // cache.
    readWatched();
    valueChanged();
}

void Observer::readAttribute(TolvaneObject& object, const ZYQ_TableStringEntry* name,
                             TransientObject& into) {
    // The value is gathered here and moved at the end because readWatched may pass an object held
    // by cached_ together with cached_ as the target; clearing the target first could release the
    // object being read.
    TransientObject read;
    MemberAccess request;
    request.result = &read;
    request.name = name;
    // A failed read shows the unconnected text, yet the connection itself stays.
    if (!object.accessMember(request))
        read.setString(unconnectedText);
    into.setVoid();
    into.moveFrom(read);
}
