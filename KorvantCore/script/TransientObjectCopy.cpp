// The copy family of values: copies for the interpreter, detached copies that outlive the
// running method, moves, clones for keeping outside the interpreter, and deep array copies.
#include "KorvantBase/FastHeap.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueTexts.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>
#include <new>

namespace {

// Copies, moves and clones values; the methods differ in who owns the payload afterwards.
// copyPayload() is the common core: initCopy() and assign() rest on it and leave objects, lists
// and ranges shared, while assignDetached(), moveFrom() and clone() duplicate more kinds and turn
// object pointers into paths. owns_ tells whether a record must release its payload, so where
// ownership is handed on, the giver's flag is cleared. storage_ belongs to the place that holds
// the record, and assign(), assignDetached() and moveFrom() keep the target's.
constexpr int rangeBoundCount = 4;

// A null source gives a newly created path and not null, so the copy has a path object to own.
PathVar* copyOfPath(const void* path) {
    return path ? PathVar::createCopy(*static_cast<const PathVar*>(path)) : PathVar::create();
}

Object* copyOfObject(const void* object) {
    return object ? static_cast<const Object*>(object)->copy() : nullptr;
}

TolvaneObject* copyOfSequence(const void* sequence) {
    return sequence
               ? static_cast<TolvaneObject*>(static_cast<const TolvaneObject*>(sequence)->copy())
               : nullptr;
}

// The access object of a value of kind 15 that owns a reference.
TolvaneObjectAccess* accessObject(void* pointer) {
    // An access payload is stored as a TolvaneObject pointer, so the untyped pointer must go back
    // to that type first. A direct cast to the derived class could give a wrong address if the
    // base does not lie at its start.
    return static_cast<TolvaneObjectAccess*>(static_cast<TolvaneObject*>(pointer));
}

} // namespace

// Fills in the fields that the source's kind uses and leaves the others alone. The caller must
// have set kind_, and owns_ must be 0, because the sharing cases do not write it.
void TransientObject::copyPayload(const TransientObject& source) {
    switch (source.kind_) {
    case kindInteger:
    case kindBoolean:
        small_ = source.small_;
        break;
    case kindMagnitude:
        small_ = source.small_;
        payload_.real = source.payload_.real;
        break;
    case kindString:
        small_ = source.small_;
        extra_.bits = source.textLength();
        payload_.pointer =
            ValueTexts::copy(static_cast<const char*>(source.payload_.pointer), extra_.bits);
        owns_ = 1;
        break;
    case kindError:
        small_ = source.small_;
        payload_.pointer = ValueTexts::copy(static_cast<const char*>(source.payload_.pointer));
        owns_ = 1;
        break;
    case kindPathVar:
        payload_.pointer = copyOfPath(source.payload_.pointer);
        owns_ = 1;
        break;
    case kindAccess:
        payload_.pointer = source.payload_.pointer;
        // When the source owns its access object, the copy takes a reference of its own, so each
        // record can give up one. A borrowed pointer stays borrowed in the copy.
        if (source.owns_) {
            accessObject(payload_.pointer)->addReference();
            owns_ = 1;
        }
        break;
    case kindNameAccess:
        payload_.pointer = source.payload_.pointer;
        extra_ = source.extra_;
        extra2_ = source.extra2_;
        elementKind_ = source.elementKind_;
        break;
    case kindItemAccess:
    case kindListAccess:
        payload_.pointer = source.payload_.pointer;
        extra_ = source.extra_;
        extra2_ = source.extra2_;
        break;
    case kindMethod:
        payload_.pointer = source.payload_.pointer;
        extra2_ = source.extra2_;
        break;
    case kindArray:
        copyArrayFrom(source, source.elementKind_);
        break;
    case kindDetachedListVar:
        payload_.pointer = copyOfObject(source.payload_.pointer);
        owns_ = 1;
        break;
    case kindComObject:
        // No automation objects on this platform: nothing holds a reference to count.
        extra_ = source.extra_;
        extra2_ = source.extra2_;
        break;
    case kindElementAccess:
    case kindCore:
        // Only the interpreter's own records hold these; a copy of the kind byte alone would
        // read the target's old payload, so a copy is void.
        kind_ = kindVoid;
        break;
    case kindVoid:
    case kindAny:
    case kindNone:
        break;
    default:
        // The plain numbers and dates, and the objects, lists, ranges and cells the copy
        // shares without owning.
        payload_.pointer = source.payload_.pointer;
        break;
    }
}

// Treats the target as a blank record: nothing it held is released, so it must own nothing. Fields
// that the kind does not use keep their old content.
void TransientObject::initCopy(const TransientObject& source) {
    kind_ = source.kind_;
    owns_ = 0;
    storage_ = storageTemporary;
    elementKind_ = 0;
    copyPayload(source);
}

void TransientObject::assign(const TransientObject& source) {
    if (&source == this)
        return;
    // Copy first: the source may live inside what the target owns.
    TransientObject copy;
    copy.initCopy(source);
    releaseIfOwned();
    std::uint8_t storage = storage_;
    // The finished copy goes over as raw bytes, ownership included. Clearing owns_ in the local
    // afterwards keeps its destruction from releasing what the target now holds.
    std::memcpy(static_cast<void*>(this), &copy, recordSize);
    copy.owns_ = 0;
    // The target stays what held it: a variable stays a variable.
    storage_ = storage;
}

// Overwrites the payload without releasing it, so a record that owns something must be released
// first. The value also changes its kind, from an object to an owned path that refers to the
// object.
void TransientObject::linkObjectAsPath(NwObj* object) {
    PathVar* path = PathVar::create();
    path->assignObject(object);
    kind_ = kindPathVar;
    owns_ = 1;
    payload_.pointer = path;
}

// Each bound that is set is copied into a new record, and a null bound stays null. The source must
// have a block, as its bounds are read without a test. The new block is recordSize bytes long and
// has to hold four pointers, 32 bytes where a pointer takes 8.
void TransientObject::copyRangeFrom(const TransientObject& source) {
    auto** block = static_cast<TransientObject**>(BaseDLL::FastMalloc(recordSize));
    auto* const* bounds = static_cast<TransientObject* const*>(source.payload_.pointer);
    for (int i = 0; i < rangeBoundCount; ++i) {
        block[i] = nullptr;
        if (bounds[i]) {
            block[i] = allocate();
            block[i]->initCopy(*bounds[i]);
        }
    }
    kind_ = kindListRange;
    owns_ = 1;
    payload_.pointer = block;
}

// The copy is built in a local record, so the source may lie inside what the target owns, as with
// assign(). Unlike there, sequences, list variables and ranges are duplicated and object pointers
// become paths.
void TransientObject::assignDetached(const TransientObject& source) {
    if (&source == this)
        return;
    TransientObject copy;
    copy.kind_ = source.kind_;
    switch (source.kind_) {
    case kindTimeSequence:
        copy.payload_.pointer = copyOfSequence(source.payload_.pointer);
        copy.owns_ = 1;
        break;
    case kindObject:
        if (source.payload_.pointer)
            copy.linkObjectAsPath(static_cast<NwObj*>(source.payload_.pointer));
        break;
    case kindAccess:
        copy.copyPayload(source);
        // For an owned access object copyPayload() has already taken a reference. A borrowed one
        // becomes a path if it is an NwObj; any other stays a borrowed pointer, and the copy must
        // not outlive its object.
        if (!source.owns_ && source.payload_.pointer) {
            auto* object = static_cast<TolvaneObject*>(source.payload_.pointer);
            if (object->isKindOf(NwObj::Class()))
                copy.linkObjectAsPath(static_cast<NwObj*>(object));
        }
        break;
    case kindListVar:
    case kindDetachedListVar:
        copy.payload_.pointer = copyOfObject(source.payload_.pointer);
        copy.owns_ = 1;
        break;
    case kindList:
        // A list the source owns goes with the source, often a built-in's result at the end
        // of its statement: the copy keeps one of its own.
        copy.copyPayload(source);
        if (source.owns_) {
            copy.payload_.pointer = copyOfObject(source.payload_.pointer);
            copy.owns_ = 1;
        }
        break;
    case kindVoid:
    case kindMethod:
        copy.copyPayload(source);
        if (source.owns_) {
            // The path the value came from; never freed with the value.
            copy.owns_ = 1;
            copy.extra_ = source.extra_;
        }
        break;
    case kindListRange:
        copy.copyRangeFrom(source);
        break;
    default:
        copy.copyPayload(source);
        break;
    }
    releaseIfOwned();
    std::uint8_t storage = storage_;
    std::memcpy(static_cast<void*>(this), &copy, recordSize);
    copy.owns_ = 0;
    storage_ = storage;
}

// Takes every field, storage_ included, and releases nothing in the target, so the target must own
// nothing yet. The source keeps its pointer but only borrows it from now on.
void TransientObject::takeOver(TransientObject& source) noexcept {
    kind_ = source.kind_;
    owns_ = source.owns_;
    storage_ = source.storage_;
    elementKind_ = source.elementKind_;
    small_ = source.small_;
    payload_ = source.payload_;
    extra_ = source.extra_;
    extra2_ = source.extra2_;
    source.owns_ = 0;
}

// Hands over what the source owns and, for texts, paths, sequences and list variables, copies what
// it only borrows. The target is released before the payload is read, so the source must not lie
// inside what the target owns.
void TransientObject::moveFrom(TransientObject& source) {
    if (&source == this)
        return;
    releaseIfOwned();
    kind_ = source.kind_;
    elementKind_ = 0;
    switch (source.kind_) {
    case kindInteger:
    case kindBoolean:
        small_ = source.small_;
        break;
    case kindMagnitude:
        small_ = source.small_;
        payload_.real = source.payload_.real;
        break;
    case kindTimeSequence:
    case kindString:
    case kindError:
    case kindPathVar:
    case kindListVar:
    case kindDetachedListVar:
        if (source.owns_) {
            small_ = source.small_;
            payload_.pointer = source.payload_.pointer;
            extra_ = source.extra_;
            owns_ = 1;
        } else if (source.kind_ == kindTimeSequence) {
            payload_.pointer = copyOfSequence(source.payload_.pointer);
            owns_ = 1;
        } else {
            copyPayload(source);
            // Of this group only kindListVar can arrive here with owns_ still 0, because
            // copyPayload() shares its list. Duplicating it makes the target an owner in this case
            // too.
            if (!owns_) {
                payload_.pointer = copyOfObject(source.payload_.pointer);
                owns_ = 1;
            }
        }
        source.owns_ = 0;
        break;
    case kindObject:
        if (source.payload_.pointer) {
            linkObjectAsPath(static_cast<NwObj*>(source.payload_.pointer));
        } else {
            // A null object becomes a path value without a path, which isEqual() treats like a
            // void path.
            kind_ = kindPathVar;
            payload_.pointer = nullptr;
        }
        break;
    case kindAccess: {
        auto* object = static_cast<TolvaneObject*>(source.payload_.pointer);
        payload_.pointer = object;
        if (source.owns_) {
            owns_ = 1;
            source.owns_ = 0;
        } else if (object && object->isKindOf(NwObj::Class())) {
            linkObjectAsPath(static_cast<NwObj*>(object));
        }
        break;
    }
    case kindList:
    case kindListRange:
    case kindErrorCell:
    case kindTrigger:
    case kindFormula:
        payload_.pointer = source.payload_.pointer;
        owns_ = source.owns_;
        source.owns_ = 0;
        break;
    case kindNameAccess:
        elementKind_ = source.elementKind_;
        // kindNameAccess needs elementKind_ on top of the fields that the next two kinds carry.
        [[fallthrough]];
    case kindItemAccess:
    case kindListAccess:
        payload_.pointer = source.payload_.pointer;
        extra_ = source.extra_;
        extra2_ = source.extra2_;
        break;
    case kindArray:
        elementKind_ = source.elementKind_;
        small_ = source.small_;
        extra_ = source.extra_;
        payload_.pointer = source.payload_.pointer;
        owns_ = 1;
        source.owns_ = 0;
        // The source gives up size and block together; a size left behind would promise elements
        // behind a null pointer.
        source.small_ = 0;
        source.payload_.pointer = nullptr;
        break;
    case kindMethod:
        payload_.pointer = source.payload_.pointer;
        extra2_ = source.extra2_;
        break;
    case kindComObject:
        extra_ = source.extra_;
        extra2_ = source.extra2_;
        break;
    case kindElementAccess:
    case kindCore:
        kind_ = kindVoid;
        break;
    case kindVoid:
    case kindAny:
    case kindNone:
        break;
    default:
        payload_.real = source.payload_.real;
        break;
    }
}

// Returns a new record from allocate(). The kind can change on the way: an error becomes a string
// without its message number, an object becomes a path, and a list variable becomes
// kindDetachedListVar.
TransientObject* TransientObject::clone() const {
    TransientObject* record = allocate();
    switch (kind_) {
    case kindTimeSequence:
        record->kind_ = kindTimeSequence;
        record->payload_.pointer = copyOfSequence(payload_.pointer);
        record->owns_ = 1;
        break;
    case kindString:
    case kindError:
        // An error value is cloned as a string.
        record->setOwnedText(kindString,
                             BaseDLL::FastStrDup1(static_cast<const char*>(payload_.pointer)));
        break;
    case kindObject:
        record->linkObjectAsPath(static_cast<NwObj*>(payload_.pointer));
        break;
    case kindListVar:
    case kindDetachedListVar:
        record->kind_ = kindDetachedListVar;
        record->payload_.pointer = copyOfObject(payload_.pointer);
        record->owns_ = 1;
        break;
    case kindVoid:
        break;
    case kindListRange:
        record->copyRangeFrom(*this);
        break;
    case kindNameAccess:
    case kindItemAccess:
    case kindListAccess:
    case kindIndex:
    case kindElementAccess:
    case kindMethod:
    case kindAny:
    case kindErrorCell:
    case kindTrigger:
    case kindFormula:
    case kindCore:
    case kindNone:
        // These kinds are copied byte for byte and share their pointers with the original.
        // storage_ has to be set afterwards, because the copied bytes bring the original's along.
        std::memcpy(static_cast<void*>(record), this, recordSize);
        record->storage_ = storageTemporary;
        // For these four kinds the original stays the only owner; with both flags set, the payload
        // would be released twice.
        if (kind_ == kindErrorCell || kind_ == kindTrigger || kind_ == kindFormula ||
            kind_ == kindCore)
            record->owns_ = 0;
        break;
    default:
        // Numbers, paths, access objects, lists (shared until list variables exist), arrays
        // and automation objects copy as the interpreter copies them.
        record->initCopy(*this);
        break;
    }
    return record;
}

// Replaces a borrowed payload with an owned one in place. Objects, and access objects that are
// NwObj, turn into paths. Numbers, lists and the other kinds in the default case stay as they are,
// so owns_ can still be 0 afterwards.
void TransientObject::makeOwned() {
    if (owns_)
        return;
    switch (kind_) {
    case kindString:
        // The length must be taken while the payload is still the borrowed text, and it also tells
        // the copy how much to take.
        extra_.bits = textLength();
        payload_.pointer =
            ValueTexts::copy(static_cast<const char*>(payload_.pointer), extra_.bits);
        owns_ = 1;
        break;
    case kindPathVar:
        payload_.pointer = copyOfPath(payload_.pointer);
        owns_ = 1;
        break;
    case kindObject:
    case kindAccess: {
        auto* object = static_cast<TolvaneObject*>(payload_.pointer);
        if (object && (kind_ == kindObject || object->isKindOf(NwObj::Class())))
            linkObjectAsPath(static_cast<NwObj*>(object));
        break;
    }
    case kindListVar:
    case kindDetachedListVar:
        payload_.pointer = copyOfObject(payload_.pointer);
        owns_ = 1;
        break;
    default:
        break;
    }
}

// For strings, paths and kindAny the source block is read in that very layout, so elementKind may
// differ from the source's only among plain elements. The source must be another record, since
// this one's payload is cleared before the source's is read.
void TransientObject::copyArrayFrom(const TransientObject& source, std::uint8_t elementKind) {
    kind_ = kindArray;
    owns_ = 1;
    elementKind_ = elementKind;
    small_ = source.small_;
    extra_ = source.extra_;
    payload_.pointer = nullptr;
    std::int32_t count = source.elementCount();
    // An empty array still becomes an owned array, with its sizes set and no block.
    if (count == 0 || !source.payload_.pointer)
        return;
    std::size_t size = elementSize(elementKind);
    void* block = BaseDLL::FastMalloc(size * static_cast<std::size_t>(count));
    payload_.pointer = block;
    switch (elementKind) {
    case kindString: {
        auto* const* from = static_cast<char* const*>(source.payload_.pointer);
        auto** to = static_cast<char**>(block);
        for (std::int32_t i = 0; i < count; ++i)
            to[i] = from[i] ? BaseDLL::FastStrDup1(from[i]) : nullptr;
        break;
    }
    case kindPathVar: {
        auto* from = static_cast<const PathVar*>(source.payload_.pointer);
        auto* to = static_cast<PathVar*>(block);
        // The block is raw memory, so each path has to be constructed in place; an assignment
        // would need a PathVar that already exists.
        for (std::int32_t i = 0; i < count; ++i)
            ::new (&to[i]) PathVar(from[i]);
        break;
    }
    case kindAny: {
        auto* const* from = static_cast<TransientObject* const*>(source.payload_.pointer);
        auto** to = static_cast<TransientObject**>(block);
        for (std::int32_t i = 0; i < count; ++i) {
            // clone() detaches the element, so an object inside the array becomes a path in the
            // copy. The array then holds the record, hence storageVariable whatever clone() had
            // set.
            to[i] = from[i] ? from[i]->clone() : nullptr;
            if (to[i])
                to[i]->storage_ = storageVariable;
        }
        break;
    }
    default:
        // Plain elements: the numeric kinds share the 8-byte layout.
        if (elementSize(source.elementKind_) == size)
            std::memcpy(block, source.payload_.pointer, size * static_cast<std::size_t>(count));
        else
            std::memset(block, 0, size * static_cast<std::size_t>(count));
        break;
    }
}
