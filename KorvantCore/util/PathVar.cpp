#include "KorvantCore/util/PathVar.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

// The names of a path in slots: the first name, then a name for every ".", and for every ":"
// the index marker followed by a slot with the index number.
struct PathVar::PathRecord {
    union Slot {
        ZYQ_TableStringEntry* name;
        std::uint64_t index;
    };

    std::int32_t separators;
    std::uint8_t absolute;
    std::uint32_t used;
    Slot slots[1];

    static std::size_t bytesFor(std::uint32_t capacity) {
        return offsetof(PathRecord, slots) + sizeof(Slot) * capacity;
    }
};

namespace {

using Slot = PathVar::PathRecord::Slot;

ZYQ_TableStringEntry* indexMarker() {
    return MethodLanguageStatics::unitPositionName.getEntry();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The values read from a file that wait for relocation.
std::vector<PathVar*>& pendingValues() {
    static std::vector<PathVar*> pending;
    return pending;
}

ZYQ_TableStringEntry* internPart(const char* start, const char* end) {
    static std::string part; // keeps its capacity: most parts intern without allocating
    part.assign(start, end);
    return ZYQ_TableStringEntry::intern(part.c_str());
}

void freeRecord(PathVar::PathRecord* record) {
    for (std::uint32_t i = 0; i < record->used; ++i) {
        record->slots[i].name->release();
        if (record->slots[i].name == indexMarker())
            ++i; // the index number
    }
    BaseDLL::FastFree(record);
}

PathVar::PathRecord* copyRecord(const PathVar::PathRecord* source) {
    auto* record = static_cast<PathVar::PathRecord*>(
        BaseDLL::FastMalloc(PathVar::PathRecord::bytesFor(source->used)));
    std::memcpy(record, source, PathVar::PathRecord::bytesFor(source->used));
    for (std::uint32_t i = 0; i < record->used; ++i) {
        record->slots[i].name->addReference();
        if (record->slots[i].name == indexMarker())
            ++i;
    }
    return record;
}

// Consumes an "&" behind a value, after one blank.
bool followedByAmpersand(ObjFileReader& reader) {
    if (reader.peekByte() == ' ')
        reader.readChar();
    if (reader.peekByte() != '&')
        return false;
    reader.readChar();
    return true;
}

// A name that names no child may name a member of the object: its value continues the walk
// when it is an object, or a path value naming one. Methods are not called for it.
// `value` receives what was read: an object that is no model object lives only as long as it.
TolvaneObject* readMemberTarget(TolvaneObject* object, const ZYQ_TableStringEntry* name,
                                TransientObject& value, bool anyObject) {
    if (object->memberKind(name) == memberMethod)
        return nullptr;
    MemberAccess request;
    request.result = &value;
    request.name = name;
    if (!object->accessMember(request))
        return nullptr;
    if (anyObject && value.getKind() == TransientObject::kindAccess)
        return static_cast<TolvaneObject*>(value.getPointer());
    return value.getObjectIfObject();
}

} // namespace

NwObj* PathVar::libraryRootFolder(NwObj* start) {
    NwObj* folder = start->inqClass()->location();
    for (; folder; folder = folder->location()) {
        if (!folder->isKindOf(NwObjFolder::Class()))
            return nullptr;
        if (static_cast<NwObjFolder*>(folder)->hasFolderFlag(NwObjFolder::folderRoot))
            return folder;
    }
    return nullptr;
}

NwObj* PathVar::outermostBelowFolder(NwObj* start) {
    NwObj* object = start;
    while (object->location() && !object->location()->isKindOf(NwObjFolder::Class()))
        object = object->location();
    return object;
}

NwObj* PathVar::readMemberObject(TolvaneObject* object, const ZYQ_TableStringEntry* name) {
    TransientObject value;
    return static_cast<NwObj*>(readMemberTarget(object, name, value, false));
}

PathVar::PathVar(const PathVar& other) {
    copyFrom(&other);
}

PathVar& PathVar::operator=(const PathVar& other) {
    if (this != &other)
        copyFrom(&other);
    return *this;
}

PathVar::~PathVar() {
    clear();
    if (pending_)
        unregisterPending();
}

PathVar* PathVar::create() {
    return ::new (allocBlock16()) PathVar;
}

PathVar* PathVar::createCopy(const PathVar& other) {
    return ::new (allocBlock16()) PathVar(other);
}

PathVar* PathVar::createTyped(const std::string& text) {
    const std::string typed = trimmedText(text);
    if (typed.empty())
        return nullptr;
    PathVar* path = create();
    path->assignText(typed.c_str());
    return path;
}

void PathVar::destroy(PathVar* value) {
    if (!value)
        return;
    value->~PathVar();
    freeBlock16(value);
}

void PathVar::copyFrom(const PathVar* other) {
    clear();
    // A copy waits for relocation exactly when its source does: a value given another one must
    // not be relocated as the number it held.
    const bool sourceWaits = other && other->pending_;
    if (pending_ && !sourceWaits)
        unregisterPending();
    if (!other)
        return;
    kind_ = other->kind_;
    switch (kind_) {
    case kindPath:
        path_ = copyRecord(other->path_);
        break;
    case kindLink:
        link_ = other->link_;
        link_->newReference();
        linksList_ = other->linksList_;
        break;
    case kindNumber:
        number_ = other->number_;
        break;
    case kindVoid:
        break;
    }
    // A copy made while a file is read would otherwise keep the saved object's number for good.
    if (sourceWaits && !pending_)
        registerPending();
}

void PathVar::clear() {
    if (kind_ == kindPath)
        freeRecord(path_);
    else if (kind_ == kindLink)
        link_->forgetIt();
    kind_ = kindVoid;
    linksList_ = false;
    path_ = nullptr;
}

void PathVar::setObjectLink(NwObj* object) {
    if (!object)
        return;
    kind_ = kindLink;
    link_ = object->getObjLink();
}

void PathVar::assignObject(NwObj* object) {
    clear();
    setObjectLink(object);
}

void PathVar::assignList(List* list) {
    clear();
    if (!list)
        return;
    kind_ = kindLink;
    link_ = list->getObjLink();
    linksList_ = true;
}

void PathVar::assignValue(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindString:
        assignText(value.getString());
        break;
    case TransientObject::kindObject:
    case TransientObject::kindPathVar:
        // Resolved before the content is released: the value may hold this very path.
        assignObject(value.getObjectIfObject());
        break;
    default:
        clear();
        break;
    }
}

PathVar PathVar::fromValue(const TransientObject& value) {
    PathVar result;
    result.assignValue(value);
    return result;
}

void PathVar::assignText(const char* text) {
    clear();
    if (!text || !*text)
        return;
    if (*text == '*')
        parseObjectReference(text);
    else
        parsePath(text);
}

void PathVar::parsePath(const char* text) {
    std::uint32_t dots = 0;
    std::uint32_t colons = 0;
    for (const char* c = text; *c && *++c;) {
        dots += *c == '.';
        colons += *c == ':';
    }
    // An index may be followed by a name without a separator ("A:B"), so a colon can bring
    // three slots: the marker, the number and that name.
    std::uint32_t capacity = 1 + dots + 3 * colons;
    auto* record = static_cast<PathRecord*>(BaseDLL::FastMalloc(PathRecord::bytesFor(capacity)));
    record->separators = static_cast<std::int32_t>(dots + colons);
    record->absolute = text[0] == '.';
    record->used = 0;

    const char* c = text + record->absolute;
    bool firstCharacter = !record->absolute; // separators count from the text's second character
    for (;;) {
        const char* start = c;
        if (firstCharacter && *c)
            ++c;
        firstCharacter = false;
        while (*c && *c != '.' && *c != ':')
            ++c;
        ZYQ_TableStringEntry* name = internPart(start, c);
        // A first name ":" is the index marker itself, which the slots cannot tell from it: such
        // a text names nothing.
        if (name == indexMarker()) {
            name->release();
            freeRecord(record);
            return;
        }
        record->slots[record->used++].name = name;
        if (*c == '.') {
            ++c;
            continue;
        }
        if (*c != ':')
            break;
        ++c;
        indexMarker()->addReference();
        record->slots[record->used++].name = indexMarker();
        // A digit or a blank (0) opens the index; any other character gives 0.
        std::uint64_t index = 0;
        if (*c == ' ')
            ++c;
        while (isDigit(*c))
            index = index * 10 + static_cast<std::uint64_t>(*c++ - '0');
        record->slots[record->used++].index = index;
        if (*c == '.' || *c == ':')
            ++c; // the separator behind an index goes with it
        else if (!*c)
            break;
    }
    kind_ = kindPath;
    path_ = record;
}

void PathVar::parseObjectReference(const char* text) {
    if (text[1] != '.')
        return;
    NwObj* current = NwObjFolder::rootFolder();
    const char* c = text + 2;
    while (current && *c) {
        const char* start = c;
        while (*c && *c != '.' && *c != ':')
            ++c;
        ZYQ_TableString name(std::string(start, c).c_str());
        current = current->findChild(name.getEntry());
        if (*c == ':')
            return; // indexes select moving units, which are not held here
        if (*c == '.')
            ++c;
    }
    setObjectLink(current);
}

bool PathVar::operator==(const PathVar& other) const {
    if (this == &other)
        return true;
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case kindLink:
        return link_->getOLObject() == other.link_->getOLObject();
    case kindPath:
        return path_->separators == other.path_->separators &&
               path_->absolute == other.path_->absolute && path_->used == other.path_->used &&
               std::memcmp(path_->slots, other.path_->slots, sizeof(Slot) * path_->used) == 0;
    case kindVoid:
    case kindNumber:
        return true;
    }
    return false;
}

std::optional<std::string> PathVar::getPath() const {
    if (kind_ == kindLink) {
        const TolvaneObject* object =
            linksList_ ? static_cast<const TolvaneObject*>(linkedList()) : linkedObject();
        if (!object)
            return std::string(lostLinkText);
        // Appended rather than "*" + path: GCC 12 takes the insert at the front for an
        // overlapping copy (-Wrestrict).
        std::string marked(1, '*');
        marked += object->getPath().value_or("");
        return marked;
    }
    if (kind_ != kindPath)
        return std::nullopt;
    std::string text = path_->absolute ? "." : "";
    for (std::uint32_t i = 0; i < path_->used; ++i) {
        const Slot& slot = path_->slots[i];
        if (slot.name == indexMarker()) {
            text += ':';
            text += std::to_string(path_->slots[++i].index);
            continue;
        }
        if (i > 0)
            text += '.';
        text += slot.name->getText();
    }
    return text;
}

void PathVar::copyPathText(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::string text = getPath().value_or("");
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

bool PathVar::popLastName(ZYQ_TableString& name) {
    if (kind_ != kindPath || path_->used < 2)
        return false;
    std::uint32_t last = path_->used - 1;
    if (path_->slots[last - 1].name == indexMarker())
        return false; // the last slot is an index number
    ZYQ_TableStringEntry* entry = path_->slots[last].name;
    name.assign(entry->getText());
    entry->release();
    --path_->used;
    --path_->separators;
    return true;
}

NwObj* PathVar::linkedModelObject() const {
    // Links other than those to lists are made by setObjectLink, so the object is a model one.
    return static_cast<NwObj*>(link_->getOLObject());
}

List* PathVar::linkedList() const {
    return kind_ == kindLink && linksList_ ? static_cast<List*>(link_->getOLObject()) : nullptr;
}

std::int32_t PathVar::separatorCount() const {
    return kind_ == kindPath ? path_->separators : 0;
}

bool PathVar::isAbsolute() const {
    return kind_ == kindPath && path_->absolute;
}

std::size_t PathVar::contentSize() const {
    return kind_ == kindPath ? PathRecord::bytesFor(path_->used) : sizeof(PathVar);
}

TolvaneObject* PathVar::walk(NwObj* context, TolvaneObject* self, Resolve mode,
                             TransientObject* lastValue) const {
    if (kind_ == kindLink)
        return linksList_ && mode != Resolve::target
                   ? nullptr
                   : static_cast<TolvaneObject*>(link_->getOLObject());
    if (kind_ != kindPath)
        return nullptr;
    NwObj* start = path_->absolute || !context ? NwObjFolder::rootFolder() : context;
    if (!start)
        return nullptr;
    ZYQ_TableStringEntry* first = path_->slots[0].name;
    TolvaneObject* current = start->findChild(first);
    if (!current) {
        if (first == MethodLanguageStatics::selfName.getEntry() && mode != Resolve::object)
            current = self ? self : start;
        else if (first == MethodLanguageStatics::upName.getEntry())
            current = start->location();
        else if (first == MethodLanguageStatics::rootName.getEntry())
            current = outermostBelowFolder(start);
        else if (first == MethodLanguageStatics::rootFolderName.getEntry())
            current = libraryRootFolder(start);
        else if (first == &ZYQ_TableStringEntry::empty && path_->used == 1)
            current = start;
        else if (lastValue && path_->used == 1)
            current = readMemberTarget(start, first, *lastValue, true);
        else
            current = readMemberObject(start, first);
    }
    for (std::uint32_t i = 1; current && i < path_->used; ++i) {
        const Slot& slot = path_->slots[i];
        if (slot.name == indexMarker())
            return nullptr; // indexes select moving units, which are not held here
        TolvaneObject* child = current->findChild(slot.name);
        if (child)
            current = child;
        else if (lastValue && i + 1 == path_->used)
            current = readMemberTarget(current, slot.name, *lastValue, true);
        else
            current = readMemberObject(current, slot.name);
    }
    return current;
}

bool PathVar::heldTargetSatisfies(NwObj* context, bool (*test)(const TolvaneObject&)) const {
    TransientObject lastValue;
    TolvaneObject* target = walk(context, nullptr, Resolve::object, &lastValue);
    return target && test(*target);
}

NwObj* PathVar::resolveObject(NwObj* context) const {
    return static_cast<NwObj*>(walk(context, nullptr, Resolve::object));
}

TolvaneObject* PathVar::resolveTarget(NwObj* context, TolvaneObject* self) const {
    return walk(context, self, Resolve::target);
}

MethodCore* PathVar::resolveMethod(NwObj* context, TolvaneObject* self) const {
    TolvaneObject* target = walk(context, self, Resolve::method);
    if (!target || !target->isKindOf(Method::Class()))
        return nullptr;
    return &static_cast<Method*>(target)->core();
}

void PathVar::bindAbsolutePath() {
    if (!isAbsolute())
        return;
    if (NwObj* object = resolveObject(nullptr))
        assignObject(object);
}

void PathVar::relocate() {
    NwObj* object = linkedObject();
    if (!object)
        return;
    if (Object* copy = ObjFileReader::copyOf(object); copy && copy->isKindOf(NwObj::Class()))
        assignObject(static_cast<NwObj*>(copy));
}

void PathVar::retarget(NwObj* object) {
    if (kind_ == kindLink) {
        assignObject(object);
        return;
    }
    if (kind_ != kindPath)
        return;
    if (path_->absolute) {
        std::string path = object->getPath().value_or("");
        clear();
        parsePath(path.c_str());
    } else if (path_->used == 1) {
        std::string name = object->getName();
        clear();
        if (!name.empty())
            parsePath(name.c_str());
    }
}

NwObj* PathVar::findObjectByPath(const char* text) {
    if (*text == '*')
        ++text;
    if (!*text)
        return nullptr;
    PathVar path;
    path.parsePath(text);
    return path.resolveObject(nullptr);
}

void PathVar::writeTo(const PathVar* value, ObjFileWriter& writer) {
    if (!value) {
        writer.writeRaw(" Void", 5);
        return;
    }
    if (value->kind_ == kindPath)
        writer.writeString(value->getPath()->c_str());
    else
        writer.writeObjectRef(value->linkedObject());
}

void PathVar::readFrom(ObjFileReader& reader) {
    clear();
    reader.skipBlanks();
    if (reader.peekByte() == '"') {
        const char* text = reader.readString();
        if (text && *text)
            parsePath(text);
    } else if (std::uint64_t number = reader.readHex64()) {
        kind_ = kindNumber;
        number_ = number;
        registerPending();
    }
    if (followedByAmpersand(reader))
        registerPending();
}

bool PathVar::readVoid(ObjFileReader& reader) {
    reader.skipBlanks();
    if (reader.peekByte() != 'V' || std::strcmp(reader.peekKeyword(), "Void") != 0)
        return false;
    reader.consumeKeyword();
    return true;
}

void PathVar::readReferenceText(ObjFileReader& reader, bool* missingReference) {
    if (reader.peekByte() == '"') {
        const char* text = reader.readString();
        if (text && *text == '*')
            parseObjectReference(text);
        else if (text && *text)
            parsePath(text);
        if (followedByAmpersand(reader))
            registerPending();
        return;
    }
    if (std::uint64_t number = reader.readHex64()) {
        kind_ = kindNumber;
        number_ = number;
        registerPending();
    } else {
        ObjFileReader::setMissingObject(true);
        if (missingReference)
            *missingReference = true;
    }
}

PathVar* PathVar::readNew(ObjFileReader& reader, bool* missingReference) {
    if (readVoid(reader))
        return nullptr;
    PathVar* value = create();
    value->readReferenceText(reader, missingReference);
    return value;
}

void PathVar::readReference(ObjFileReader& reader, bool* missingReference) {
    // What was read before into this value no longer waits for relocation.
    clear();
    if (pending_)
        unregisterPending();
    if (!readVoid(reader))
        readReferenceText(reader, missingReference);
}

void PathVar::readInto(ObjFileReader& reader, PathVar*& slot) {
    if (!slot)
        slot = create();
    slot->readReference(reader);
}

void PathVar::registerPending() {
    pendingValues().push_back(this);
    pending_ = true;
}

void PathVar::unregisterPending() {
    // A value that was registered twice ("&" behind a number) leaves with both entries.
    std::vector<PathVar*>& pending = pendingValues();
    for (std::size_t i = pending.size(); i-- > 0;) {
        if (pending[i] == this) {
            pending[i] = pending.back();
            pending.pop_back();
        }
    }
    pending_ = false;
}

std::size_t PathVar::pendingCount() {
    return pendingValues().size();
}

void PathVar::relocatePending() {
    std::vector<PathVar*>& pending = pendingValues();
    for (std::size_t i = pending.size(); i-- > 0;) {
        PathVar* value = pending[i];
        value->pending_ = false;
        NwObj* object = nullptr;
        if (value->kind_ == kindNumber) {
            Object* read =
                value->number_ <= ObjFileReader::maxObjectNumber
                    ? ObjFileReader::lookupSavedObject(static_cast<int>(value->number_), true)
                    : nullptr;
            if (read && read->isKindOf(NwObj::Class()))
                object = static_cast<NwObj*>(read);
        } else if (value->kind_ == kindPath) {
            object = value->resolveObject(nullptr);
        } else {
            continue;
        }
        value->clear();
        value->setObjectLink(object);
    }
    std::vector<PathVar*>().swap(pending);
}

bool PathVar::assignIfDifferent(const PathVar* value, PathVar*& slot) {
    if (!value) {
        if (!slot)
            return false;
        slot = nullptr;
        return true;
    }
    if (slot && *slot == *value)
        return false;
    slot = createCopy(*value);
    return true;
}
