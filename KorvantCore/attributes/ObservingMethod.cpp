/*
 * Calls an object's method when a watched attribute takes a different value. connect registers
 * with the subject and reads a first value into oldValue_; each later notice reads the attribute
 * again, compares it with that value, and calls the method only when they differ. The shared_ flag
 * decides who owns path_: an own path is destroyed here, a shared one belongs to the origin and is
 * only pointed to. Because the called method may destroy this object, NotifyObserver learns of
 * that through a flag on its own stack before it touches a member again.
 */
#include "KorvantCore/attributes/ObservingMethod.h"

#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>
#include <utility>

XQHRuntimeClass ObservingMethod::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0,
                                                      "ObservingMethod", sizeof(ObservingMethod)};

namespace {

constexpr int modeNewClass = 2;
constexpr int modeDuplicate = 4;
// Treated by the constructor like modeDuplicate.
constexpr int modeCopy = 3;

} // namespace

// The copy starts unregistered, with "(?)" as its old value; connect has to be called before it is
// told of anything.
ObservingMethod::ObservingMethod(const ObservingMethod* origin, NwObj* owner, int copyMode)
    : owner_(owner) {
    oldValue_.setString(unknownValueText);
    if (!origin) {
        attribute_.assign(unknownValueText);
        return;
    }
    side_ = origin->side_;
    attribute_ = origin->attribute_;
    // A copy beside its template keeps what the template had; a derived one shares, since
    // its template is its origin. A copy whose template owned its path cannot share it: the
    // template is not the copy's origin.
    if (copyMode == modeNewClass)
        shared_ = false;
    else if (copyMode == modeDuplicate || copyMode == modeCopy)
        shared_ = origin->shared_;
    else
        shared_ = true;
    if (shared_)
        path_ = origin->path_;
    else if (origin->path_)
        path_ = PathVar::createCopy(*origin->path_);
}

ObservingMethod::ObservingMethod(PathVar* path, char side, const ZYQ_TableString& attribute,
                                 NwObj* owner)
    : path_(path), attribute_(attribute), owner_(owner), side_(side) {
    oldValue_.setString(unknownValueText);
}

ObservingMethod::~ObservingMethod() {
    // Tells the NotifyObserver call that is running on this object, if there is one, that its
    // members are gone.
    if (goneWhileTold_)
        *goneWhileTold_ = true;
    disconnect();
    if (!shared_)
        PathVar::destroy(path_);
}

const XQHRuntimeClass* ObservingMethod::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t ObservingMethod::memUsage() const {
    // A shared path is not counted, as it is not this object's.
    return sizeof(ObservingMethod) + (!shared_ && path_ ? sizeof(PathVar) : 0);
}

// An own one on lane A is written as 0, the letter A, the quoted name and the path; readFrom takes
// the parts in the same order.
void ObservingMethod::writeTo(ObjFileWriter& writer) const {
    if (shared_) {
        writer.writeKeyword("1");
        return;
    }
    writer.writeKeyword("0");
    if (side_)
        writer.writeSpacedChar(side_);
    writer.writeString(attribute_.getText());
    PathVar::writeTo(path_, writer);
}

void ObservingMethod::readFrom(ObjFileReader& reader, bool shared) {
    shared_ = shared;
    if (shared)
        return;
    reader.skipBlanks();
    char next = reader.peekByte();
    // A side letter is optional: a quote here already begins the name, and a line end or 0 means
    // that no letter follows.
    if (next != '"' && next != '\n' && next != '\r' && next != 0)
        side_ = reader.readChar();
    const char* name = reader.readString();
    attribute_.assign(name ? name : "");
    path_ = PathVar::readNew(reader);
}

std::string ObservingMethod::attributeText() const {
    std::string text;
    if (side_) {
        text += side_;
        text += '.';
    }
    return text + attribute_.getText();
}

void ObservingMethod::shareWith(const ObservingMethod& origin) {
    // An own path would be lost once path_ points to the origin's.
    if (!shared_)
        PathVar::destroy(path_);
    shared_ = true;
    side_ = origin.side_;
    attribute_ = origin.attribute_;
    path_ = origin.path_;
}

void ObservingMethod::makeOwn(PathVar* path) {
    // The shared path is the origin's, so it is copied or left behind, not destroyed. One that is
    // already own changes only when a path is given.
    if (shared_)
        path_ = path ? path : (path_ ? PathVar::createCopy(*path_) : nullptr);
    else if (path)
        replacePath(path);
    shared_ = false;
}

void ObservingMethod::replacePath(PathVar* path) {
    if (!shared_)
        PathVar::destroy(path_);
    path_ = path;
    shared_ = false;
}

TolvaneObject* ObservingMethod::subject() const {
    return side_ ? owner_->laneObject(side_) : owner_;
}

bool ObservingMethod::connect() {
    // Already registered: a second registration would overwrite the id needed to remove the first.
    if (watched_)
        return true;
    TolvaneObject* target = subject();
    std::uint64_t id = 0;
    TolvaneObject* registered =
        target ? target->addObserver(id, this, attribute_.getEntry()) : nullptr;
    if (!registered)
        return false;
    // Set before refresh, which does nothing without a watched object. The object that addObserver
    // returned is kept, as disconnect must unregister there.
    watched_ = registered;
    id_ = id;
    refresh();
    return true;
}

void ObservingMethod::disconnect() {
    // Only the entry with this id is named for removal.
    if (watched_)
        watched_->removeObserver(this, id_);
    watched_ = nullptr;
    id_ = 0;
}

void ObservingMethod::readWatched(TransientObject& into) {
    Observer::readAttribute(*watched_, attribute_.getEntry(), into);
}

void ObservingMethod::refresh() {
    if (!watched_)
        return;
    readWatched(oldValue_);
    // A string, path or reference read so must outlive what it was read from.
    oldValue_.makeOwned();
}

void ObservingMethod::relocate() {
    // A shared path is left to its owner.
    if (!shared_ && path_)
        path_->relocate();
}

// Three cases hold: equal paths, both void, or this path resolves to no object while the other is
// void. A path that does resolve is not equal to a void one.
bool ObservingMethod::hasEqualPath(const PathVar* other) const {
    if (path_ && other && *path_ == *other)
        return true;
    if (!path_ || path_->isVoid())
        return !other || other->isVoid();
    return (!other || other->isVoid()) && !path_->resolveObject(owner_->getLocation());
}

void ObservingMethod::NotifyObserver(std::uint64_t id, SubjectMessage message,
                                     const ZYQ_TableString* name) {
    if (message == ObserverList::subjectGone) {
        // The registration is gone with the attribute or the object.
        watched_ = nullptr;
        id_ = 0;
        // The owner may delete this observer in the call, so nothing follows but the return.
        if (!shared_)
            owner_->dropObserverMethod(this);
        return;
    }
    if (message == ObserverList::subjectChanged) {
        // A shared one keeps its name here, since shareWith gives it the origin's.
        if (name && !shared_) {
            attribute_ = *name;
            owner_->observerMethodChanged(this);
        }
        return;
    }
    // A notice of an earlier registration carries another id and is ignored.
    if (id != id_ || !watched_ || owner_->hasFlag(NwObj::flagDeleted))
        return;
    TransientObject newValue;
    readWatched(newValue);
    // The kinds must match too, so a change from the number 5 to the string "5" calls the method.
    if (newValue.getKind() == oldValue_.getKind() && TransientObject::isEqual(newValue, oldValue_))
        return;
    // An old value held as a path counts as unchanged when it leads to the object just read.
    if (NwObj* object = newValue.getObjectIfObject();
        object && oldValue_.getKind() == TransientObject::kindPathVar && oldValue_.getPathVar() &&
        oldValue_.getPathVar()->resolveObject(owner_->getLocation()) == object)
        return;
    // The method may delete the owner, and this observer with it, or remove the observer.
    bool gone = false;
    // The method may write the attribute again and so enter this function a second time. Each
    // level has its own flag and keeps the outer one's address.
    bool* outer = std::exchange(goneWhileTold_, &gone);
    callMethod(newValue);
    if (gone) {
        // The destructor set only the innermost flag, so each level passes the news outwards.
        if (outer)
            *outer = true;
        return;
    }
    goneWhileTold_ = outer;
    // Needed even if no method was found: the error then appears once per change, and writing the
    // same value again stays silent.
    oldValue_.assign(newValue);
    oldValue_.makeOwned();
}

// With the attribute Speed on lane A going from 1 to 2, a method with up to one parameter gets 2,
// one with two gets "A.Speed" and 1, and one with three or more gets "A.Speed", 1 and 2.
void ObservingMethod::callMethod(TransientObject& newValue) {
    MethodCore* method = path_ ? path_->resolveMethod(owner_->getLocation(), owner_) : nullptr;
    if (!method) {
        std::string path = path_ ? path_->getPath().value_or("") : std::string();
        ResMessage::loadUtf8With2(missingMethodMessage, MsgArg::fromString(path.c_str()),
                                  MsgArg::fromString(owner_->getPath().value_or("").c_str()))
            .showErrorUtf8();
        return;
    }
    Interpreter::Arguments arguments;
    const std::int32_t parameters = method->parameterCount();
    auto add = [&arguments](auto fill) {
        TransientObject* value = TransientObject::allocate();
        fill(*value);
        arguments.push_back(value);
    };
    if (parameters < 2) {
        add([&](TransientObject& value) { value.assign(newValue); });
    } else {
        // Text, old value and new value must be added in this order, as the method receives them
        // by position.
        add([&](TransientObject& value) { value.setString(attributeText().c_str()); });
        // The old value goes to the call: the cache gives it up.
        add([&](TransientObject& value) { value.moveFrom(oldValue_); });
        if (parameters >= 3)
            add([&](TransientObject& value) { value.assign(newValue); });
    }
    // The method's result is not used, so its value is recycled at once.
    TransientObject::recycle(Interpreter::executeSynchronously(*method, owner_, arguments));
}
