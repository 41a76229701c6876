// The observer methods of network objects: the array of inherited and own entries, adding and
// removing them with their derived objects' copies, re-inheriting, reading, writing and binding
// them after loading and copying.
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

std::int32_t NwObj::observerMethodCount() const {
    return observerMethods_ ? static_cast<std::int32_t>(observerMethods_->size()) : 0;
}

// The index must lie between 0 and observerMethodCount() - 1: it is not checked, and without
// entries the array itself is null.
ObservingMethod* NwObj::observerMethodAt(std::int32_t index) const {
    return (*observerMethods_)[static_cast<std::size_t>(index)];
}

// Places the entry in this object's array alone; connecting it and passing it on to derived
// objects is addObserverMethod's part. The array is made with the first entry and owns what it
// holds.
void NwObj::insertObserverMethod(ObservingMethod* method, std::int32_t index) {
    if (!observerMethods_)
        observerMethods_ = new std::vector<ObservingMethod*>;
    // An index out of range appends: with 3 entries, -1 and 5 both become 3.
    if (index < 0 || index > observerMethodCount())
        index = observerMethodCount();
    observerMethods_->insert(observerMethods_->begin() + index, method);
}

// Takes ownership of the method at once: one that cannot connect is deleted, so the caller must
// not touch it after false. An entry that connects goes to each derived object as a copy through
// this same call, which carries it down the whole tree of derivatives.
bool NwObj::addObserverMethod(ObservingMethod* method, std::int32_t index) {
    if (!method->connect()) {
        delete method;
        return false;
    }
    // The index is settled before the loop so that derived objects get the real place and not -1.
    // A derived array with further entries of its own would otherwise take the copy at its end,
    // away from the index by which removals and changes find it.
    if (index < 0 || index > observerMethodCount())
        index = observerMethodCount();
    insertObserverMethod(method, index);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        // An equal entry that the derived object already has gives way to the copy, so that one
        // change of the attribute does not reach the same method twice.
        if (ObservingMethod* equal = derived->findObserverMethod(
                method->methodPath(), method->side(), method->attribute().getEntry()))
            derived->removeObserverMethod(equal);
        derived->addObserverMethod(new ObservingMethod(method, derived, modeDerive), index);
    }
    return true;
}

// Cuts a leading side off the attribute name and returns it in upper case: "b.Speed" returns 'B'
// and leaves "Speed", while "C.Speed" returns 0 and stays whole. Where laneObject('A') is null,
// even "A.Speed" stays whole.
char NwObj::splitLane(std::string& attribute) {
    if (attribute.size() < 2 || attribute[1] != '.' || !laneObject('A'))
        return 0;
    char side = static_cast<char>(std::toupper(static_cast<unsigned char>(attribute[0])));
    if (side != 'A' && side != 'B')
        return 0;
    attribute.erase(0, 2);
    return side;
}

// Owns the path from here on: a duplicate destroys it, otherwise the new entry takes it. A
// duplicate counts as success, so true does not tell that an entry was added.
bool NwObj::addObserverMethodFor(PathVar* path, const char* attributeText) {
    std::string attribute = attributeText;
    char side = splitLane(attribute);
    ZYQ_TableString name(attribute.c_str());
    if (findObserverMethod(path, side, name.getEntry())) {
        PathVar::destroy(path);
        return true;
    }
    return addObserverMethod(new ObservingMethod(path, side, name, this), -1);
}

// Path, side and attribute together identify an entry, so "A.Speed" and "B.Speed" with one path
// can be two observers. Attributes are compared by the address of their table entry, not by text,
// so the caller has to pass the entry of a ZYQ_TableString.
ObservingMethod* NwObj::findObserverMethod(const PathVar* path, char side,
                                           const ZYQ_TableStringEntry* attribute) const {
    for (std::int32_t i = 0; i < observerMethodCount(); ++i) {
        ObservingMethod* method = observerMethodAt(i);
        if (method->attribute().getEntry() == attribute && method->side() == side &&
            method->hasEqualPath(path))
            return method;
    }
    return nullptr;
}

void NwObj::removeObserverMethod(ObservingMethod* method) {
    for (std::int32_t i = 0; i < observerMethodCount(); ++i)
        if (observerMethodAt(i) == method) {
            removeObserverMethodAt(i);
            return;
        }
}

void NwObj::removeObserverMethodAt(std::int32_t index) {
    if (index < 0 || index >= observerMethodCount())
        return;
    // Derived objects drop their copies first, found by index alone, and do the same for the
    // objects below them. This needs inherited entries to stand at their origin's indexes; code
    // that reorders the array has to restore that.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        derivativeAt(i)->removeObserverMethodAt(index);
    ObservingMethod* method = observerMethodAt(index);
    observerMethods_->erase(observerMethods_->begin() + index);
    delete method;
}

void NwObj::dropObserverMethod(ObservingMethod* method) {
    removeObserverMethod(method);
}

// Carries a change of one entry down to the derived objects. The pointer is turned into an index
// first, because a derived copy is another object at the same place. A copy that is no longer
// shared ends the descent there, and what derives from it keeps following that copy.
void NwObj::observerMethodChanged(ObservingMethod* method) {
    std::int32_t index = 0;
    while (index < observerMethodCount() && observerMethodAt(index) != method)
        ++index;
    if (index == observerMethodCount())
        return;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (index >= derived->observerMethodCount())
            continue;
        ObservingMethod* copy = derived->observerMethodAt(index);
        if (!copy->isShared())
            continue;
        copy->shareWith(*method);
        derived->observerMethodChanged(copy);
    }
}

// Brings the shared entries of the direct derivatives into line with this object's, without going
// further down. Only indexes that both arrays have are visited: with 3 entries here and 2 there, 0
// and 1.
void NwObj::propagateObserverMethods() {
    for (std::int32_t d = 0; d < derivativeCount(); ++d) {
        NwObj* derived = derivativeAt(d);
        std::int32_t shared = std::min(observerMethodCount(), derived->observerMethodCount());
        for (std::int32_t i = 0; i < shared; ++i) {
            ObservingMethod* copy = derived->observerMethodAt(i);
            const ObservingMethod* mine = observerMethodAt(i);
            if (!copy->isShared())
                continue;
            // A new attribute or side needs a new connection; a changed path alone does not. The
            // copy is disconnected while it still names the old attribute and connected once it
            // has taken over the new one. Copies in the clipboard stay unconnected.
            bool moved = copy->attribute() != mine->attribute() || copy->side() != mine->side();
            if (moved)
                copy->disconnect();
            copy->shareWith(*mine);
            if (moved && !derived->isInClipboard())
                copy->connect();
        }
    }
}

// Changes the inherited entries to those of a new origin in four steps: drop what it lacks, add
// what is missing, restore the order, then repeat for the derivatives. A null origin removes the
// shared entries and keeps the object's own.
void NwObj::inheritObserverMethods(NwObj* newOrigin) {
    auto originHas = [newOrigin](const ObservingMethod& method) {
        return newOrigin && newOrigin->findObserverMethod(method.methodPath(), method.side(),
                                                          method.attribute().getEntry());
    };
    // Runs backwards because a removal shifts the entries behind it, which have been visited by
    // then.
    for (std::int32_t i = observerMethodCount(); i-- > 0;)
        if (observerMethodAt(i)->isShared() && !originHas(*observerMethodAt(i)))
            removeObserverMethodAt(i);
    const std::int32_t count = newOrigin ? newOrigin->observerMethodCount() : 0;
    for (std::int32_t i = count; i-- > 0;) {
        ObservingMethod* theirs = newOrigin->observerMethodAt(i);
        ObservingMethod* mine = findObserverMethod(theirs->methodPath(), theirs->side(),
                                                   theirs->attribute().getEntry());
        if (mine && mine->isShared())
            continue;
        // An own entry equal to one of the origin's is replaced by an inherited copy, so the two
        // do not stand side by side.
        if (mine)
            removeObserverMethod(mine);
        auto* copy = new ObservingMethod(theirs, this, modeDerive);
        // The copy goes to the end and into this array only. Its final place comes from the next
        // loop, and the derivatives get theirs from the last one.
        insertObserverMethod(copy, -1);
        copy->connect();
    }
    // The inherited entries stand at their origin's indexes.
    for (std::int32_t i = count; i-- > 0;) {
        // With P and Q at the origin and an own X here, the loop above leaves X, Q, P. Q already
        // stands at 1; P at 2 changes places with X at 0, which gives P, Q, X.
        ObservingMethod* theirs = newOrigin->observerMethodAt(i);
        for (std::int32_t j = 0; j < observerMethodCount(); ++j) {
            ObservingMethod* mine = observerMethodAt(j);
            if (j != i && mine->isShared() && mine->attribute() == theirs->attribute() &&
                mine->side() == theirs->side() && mine->hasEqualPath(theirs->methodPath())) {
                std::swap((*observerMethods_)[static_cast<std::size_t>(i)],
                          (*observerMethods_)[static_cast<std::size_t>(j)]);
                break;
            }
        }
        observerMethodAt(i)->shareWith(*theirs);
    }
    // Has to come last: the derivatives copy this array's order, which is only now settled.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        derivativeAt(i)->inheritObserverMethods(this);
}

void NwObj::connectObservers(int mode) {
    if (mode == 2 || observerMethodCount() == 0 || isInClipboard())
        return;
    for (std::int32_t i = 0; i < observerMethodCount(); ++i) {
        ObservingMethod* method = observerMethodAt(i);
        // An entry that has its watched object is connected already, so a repeated call does not
        // connect it again. One that cannot connect is reported and stays in the array.
        if (method->watchedObject() || method->connect())
            continue;
        consoleWrite((getPath().value_or("") +
                      ": There is an observer of a no longer existent attribute: " +
                      method->attribute().getText() + "\n")
                         .c_str(),
                     consolePrint);
    }
}

// With null for both sides splitLane finds none, and a name such as "A.Speed" is taken whole.
TolvaneObject* NwObj::laneObject(char) {
    return nullptr;
}

// Deletes this object's entries without touching those of derived objects, unlike
// removeObserverMethodAt. Clearing the pointer makes the count 0 and lets the next insertion start
// a new array.
void NwObj::destroyObserverMethods() {
    if (!observerMethods_)
        return;
    // Each unregisters itself from its subject.
    for (ObservingMethod* method : *observerMethods_)
        delete method;
    delete observerMethods_;
    observerMethods_ = nullptr;
}

void NwObj::writeObserverMethods(ObjFileWriter& writer) const {
    if (observerMethodCount() == 0)
        return;
    writer.beginNumberedBlock("ObserverList", observerMethodCount());
    for (ObservingMethod* method : *observerMethods_)
        method->writeTo(writer);
    writer.endBlock();
}

// Replaces the present entries with those of the block. They are not connected here:
// connectObservers does that, and repairObserverMethodsAfterLoad ties the inherited ones to their
// origin's.
void NwObj::readObserverMethods(ObjFileReader& reader) {
    destroyObserverMethods();
    // The count only opens the block: the entries are as many as it holds.
    reader.readIntOpenBlock();
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::string_view word(keyword);
        // An entry starts with "0" or "1", and which of them it was goes to readFrom. Other
        // keywords are skipped, so they do not end the reading.
        if (word != "0" && word != "1") {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        auto* method = new ObservingMethod(nullptr, this, modeDerive);
        method->readFrom(reader, word == "1");
        insertObserverMethod(method, -1);
    }
}

// Position decides what is inherited: with 2 entries at the origin and 4 here, 0 and 1 share the
// origin's, whatever they were marked as. Behind them, a shared entry becomes an own one with a
// new path, and an own one without a path gets one.
void NwObj::repairObserverMethodsAfterLoad() {
    const std::int32_t inherited = origin_ ? origin_->observerMethodCount() : 0;
    for (std::int32_t i = observerMethodCount(); i-- > 0;) {
        ObservingMethod* method = observerMethodAt(i);
        if (i < inherited)
            method->shareWith(*origin_->observerMethodAt(i));
        else if (method->isShared())
            method->makeOwn(PathVar::create());
        else if (!method->methodPath())
            method->replacePath(PathVar::create());
    }
}

// Returns a path the caller owns, or null when the text gives none. If the path leads to a method,
// its signature is also rewritten to fit what an observer of this attribute passes; if not, the
// path comes back with nothing formatted.
PathVar* NwObj::createDefaultObserverMethod(const char* attributeText, const char* methodText) {
    PathVar* path = PathVar::createTyped(methodText ? methodText : "");
    if (!path)
        return nullptr;
    NwObj* frame = getFrameOrFolder();
    if (path->isAbsolute())
        if (NwObj* named = path->resolveObject(frame))
            path->assignObject(named);
    MethodCore* core = path->resolveMethod(frame, nullptr);
    if (!core)
        return path;
    // The kind of the watched attribute's value; "any" for what gives no typed value.
    std::string attribute = attributeText ? attributeText : "";
    const char side = splitLane(attribute);
    TolvaneObject* subject = side ? laneObject(side) : this;
    ZYQ_TableString name(attribute.c_str());
    std::uint8_t kind = TransientObject::kindAny;
    // The kind is taken from the attribute's present value. An attribute that is not observable,
    // cannot be read or holds no typed value leaves it at "any".
    if (subject && subject->memberKind(name.getEntry()) == memberObservable) {
        TransientObject value;
        MemberAccess read;
        read.result = &value;
        read.name = name.getEntry();
        if (subject->accessMember(read) && ControlTemplates::isTypedParameterKind(value.getKind()))
            kind = value.getKind();
    }
    // The observer passes the new value alone, or the attribute's name and the old and the
    // new value; an "any" attribute takes parameters of every kind.
    const std::int32_t declared = std::min(core->parameterCount(), std::int32_t{3});
    std::uint8_t kinds[3] = {};
    // With a typed attribute, three declared parameters become a string and twice the attribute's
    // kind, a single one just that kind. For an "any" attribute the parameters keep their declared
    // kinds, except that the first of several is still a string.
    for (std::int32_t index = 0; index < declared; ++index)
        kinds[index] = declared > 1 && index == 0 ? std::uint8_t{TransientObject::kindString}
                       : kind == TransientObject::kindAny ? core->parameterKind(index)
                                                          : kind;
    const std::string skeleton = ControlTemplates::typedTemplateText(ControlTemplates::observerKind,
                                                                     core->isOldSyntax(), kind);
    core->formatSignature(skeleton.c_str(), 1, kinds, MethodCore::anyResultKind, 2);
    return path;
}

// Splits a text into the object it names, an attribute and perhaps a sub-attribute. "Speed" and
// "self.Speed" belong to the object itself, "current.Speed" to its frame or folder, and "M1.Speed"
// to M1 looked up from there. The target may already be set when false is returned, as for "M1."
// with its empty attribute, so the result has to be checked first.
bool NwObj::resolveAttributePath(NwObj* object, NwObj*& target, const char* text,
                                 std::string& attribute, std::string& subAttribute) {
    if (!object || !text || !*text)
        return false;
    std::string path = text;
    NwObj* context = object;
    if (path.rfind("current.", 0) == 0) {
        path.erase(0, 8);
        context = object->getFrameOrFolder();
        if (!context)
            return false;
    } else if (path.rfind("self.", 0) == 0) {
        path.erase(0, 5);
    } else if (path.find('.') != std::string::npos) {
        context = object->getFrameOrFolder();
    }
    subAttribute.clear();
    std::size_t last = path.rfind('.');
    if (last == std::string::npos) {
        target = context;
        attribute = path;
        return !attribute.empty();
    }
    auto resolve = [context](const std::string& objectPath) {
        PathVar named;
        named.assignText(objectPath.c_str());
        return named.resolveObject(context);
    };
    // The longest object path is tried first: "M1.Stat.Count" means attribute Count of the object
    // M1.Stat if there is one, and only otherwise sub-attribute Count of M1's attribute Stat.
    if (NwObj* found = last > 0 ? resolve(path.substr(0, last)) : nullptr) {
        target = found;
        attribute = path.substr(last + 1);
        return !attribute.empty();
    }
    // A dot at position 0 leaves nothing before it to search, and last - 1 would wrap around.
    std::size_t middle = last > 0 ? path.rfind('.', last - 1) : std::string::npos;
    if (middle == std::string::npos)
        return false;
    NwObj* found = middle > 0 ? resolve(path.substr(0, middle)) : nullptr;
    if (!found)
        return false;
    target = found;
    attribute = path.substr(middle + 1, last - middle - 1);
    subAttribute = path.substr(last + 1);
    return !attribute.empty();
}

namespace {

constexpr std::uint32_t notWatchableMessage = 9466;
constexpr std::uint32_t emptyParameterMessage = 9467;
constexpr std::int32_t observerColumnWidth = 30;

} // namespace

// Serves the observer members by id; an id that is none of the three tested adds an observer. The
// first two return before the arguments are read, the others need both an attribute and a path.
void NwObj::observerMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    if (id == NwObjMember::removeAllObservers) {
        bool inheritedLeft = false;
        // Only own entries go; inherited ones belong to the origin's list, and a single one left
        // makes the result false.
        for (std::int32_t i = observerMethodCount(); i-- > 0;) {
            if (observerMethodAt(i)->isShared())
                inheritedLeft = true;
            else
                removeObserverMethodAt(i);
        }
        result.setBoolean(!inheritedLeft);
        return;
    }
    if (id == NwObjMember::getObservers) {
        auto* table = new Table(nullptr, List::copyMode);
        table->setColumnDataType(1, ldtString);
        table->setColumnDataType(2, ldtObject);
        table->setColumnDataType(3, ldtBoolean);
        table->setColumnWidth(2, observerColumnWidth);
        table->setColumnWidth(3, observerColumnWidth);
        TransientObject cell;
        // Each entry fills one row, counted from 1: the attribute, the object its path leads to
        // from this object's location, and whether the entry is the object's own.
        for (std::int32_t i = 0; i < observerMethodCount(); ++i) {
            const ObservingMethod* method = observerMethodAt(i);
            cell.setString(method->attributeText().c_str());
            table->setCellConverted(1, i + 1, cell);
            cell.setObject(method->methodPath() ? method->methodPath()->resolveObject(getLocation())
                                                : nullptr);
            table->setCellConverted(2, i + 1, cell);
            cell.setBoolean(!method->isShared());
            table->setCellConverted(3, i + 1, cell);
        }
        result.setOwnedObject(TransientObject::kindList, table, true);
        return;
    }
    const char* attribute = request.arguments[0]->getString();
    PathVar path = PathVar::fromValue(*request.arguments[1]);
    if (id == NwObjMember::removeObserver) {
        std::string name = attribute ? attribute : "";
        char side = splitLane(name);
        ZYQ_TableString entry(name.c_str());
        for (std::int32_t i = observerMethodCount(); i-- > 0;) {
            ObservingMethod* method = observerMethodAt(i);
            if (method->attribute().getEntry() != entry.getEntry() || method->side() != side ||
                !method->hasEqualPath(&path))
                continue;
            // A matching inherited entry cannot be removed here, so the answer is false, the same
            // as for no match.
            if (method->isShared())
                break;
            removeObserverMethodAt(i);
            result.setBoolean(true);
            return;
        }
        result.setBoolean(false);
        return;
    }
    if (!attribute || !*attribute || path.isVoid()) {
        result.setErrorId(emptyParameterMessage);
        return;
    }
    // addObserverMethodFor takes over the path it is given, hence a copy of the local one. An
    // observer that already exists is no error.
    if (!addObserverMethodFor(PathVar::createCopy(path), attribute))
        result.setErrorId(notWatchableMessage);
}
