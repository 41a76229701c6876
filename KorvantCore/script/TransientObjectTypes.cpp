// Values and declared types: fresh variables of a declared type, binding arguments to declared
// parameters, adopting and converting values in place, coercion for typed operations and the
// type name of a value. A declaration is a record in the layout of a value: `owns` marks a
// by-reference parameter, an array type keeps its sizes where a value has its payload, a
// list-variable type its template.
#include "KorvantBase/Object.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueTexts.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <cstdio>

namespace {

// The test is an inclusive range over the kind values, so the unit kinds have to stay next to each
// other between these two ends.
bool isUnit(std::uint8_t kind) {
    return kind >= TransientObject::kindLength && kind <= TransientObject::kindAcceleration;
}

// Element kinds of arrays that bind to each other: units widen into reals, reals narrow into
// units.
bool elementKindsFit(std::uint8_t from, std::uint8_t declared) {
    // Two different units never fit: a length array for a declared weight is neither the same kind
    // nor has a real on either side, so all three tests fail. Integer and real arrays do not mix
    // either.
    if (from == declared)
        return true;
    if (declared == TransientObject::kindReal && isUnit(from))
        return true;
    return from == TransientObject::kindReal && isUnit(declared);
}

// Reads the payload as a pointer, so it applies only to list-variable declarations; an array
// declaration keeps its sizes in the same place. Null means that no template was given, and
// callers then accept a list of any type.
const ListVar* listTemplate(const TransientObject& declaration) {
    return static_cast<const ListVar*>(declaration.getPointer());
}

// The list variable a declared list variable receives from a value: a variable on a list of the
// declared type, a copy of a variable whose list fits, a copy of the template for void; null
// when the value does not fit. It takes the template's declared type and name.
ListVar* listVarForDeclaration(const ListVar* model, const TransientObject& value) {
    ListVar* made = nullptr;
    switch (value.getKind()) {
    case TransientObject::kindList: {
        auto* list = static_cast<List*>(value.getPointer());
        // A null list never fits. Without a template the type check is skipped and any other list
        // is taken.
        if (!list || (model && !model->typeMatches(list)))
            return nullptr;
        made = ListVar::constructForList(list, false);
        break;
    }
    case TransientObject::kindListVar:
    case TransientObject::kindDetachedListVar: {
        auto* other = static_cast<const ListVar*>(value.getPointer());
        if (!other || (model && !model->acceptsValue(other)))
            return nullptr;
        made = other->clone();
        break;
    }
    case TransientObject::kindVoid:
        // Returns at once because a clone of the template needs no relabelling. Without a template
        // there is nothing to copy, so void does not fit.
        return model ? model->clone() : nullptr;
    default:
        return nullptr;
    }
    // The result carries the type and name of the declaration, not those of the source variable.
    // The relabelling happens on the new variable, so the caller's own variable stays as it was.
    // The new variable belongs to whoever called this.
    if (model) {
        made->setDeclaredType(model->declaredType());
        made->setText(model->name(), 0);
    }
    return made;
}

} // namespace

void TransientObject::initDeclaration(TransientObject& declaration, std::uint8_t kind,
                                      bool byReference, std::uint8_t elementKind,
                                      std::int32_t firstSize, std::int32_t secondSize) {
    // Has to come first, while the old kind, ownership mark and payload still describe what is to
    // be released.
    declaration.releaseIfOwned();
    declaration.kind_ = kind;
    declaration.owns_ = byReference ? 1 : 0;
    // For a string declaration, zero here tells initLocalFromDecl that the payload holds no
    // initial text pointer.
    declaration.storage_ = 0;
    declaration.elementKind_ = elementKind;
    declaration.small_ = 0;
    // The sizes share their place with the payload's other uses. initLocalFromDecl reads the first
    // one as the starting value of an integer or boolean, so a declared integer with firstSize 7
    // starts as 7.
    declaration.payload_.sizes[0] = firstSize;
    declaration.payload_.sizes[1] = secondSize;
    declaration.extra_.bits = 0;
    declaration.extra2_ = nullptr;
}

// Only answers whether the kind is acceptable; nothing is converted and no path is resolved. The
// relation is one-way in places: an object is assignable to an access, but an access is not
// assignable to an object.
bool TransientObject::isAssignableTo(std::uint8_t kind) const {
    if (kind_ == kind || kind == kindAny)
        return true;
    // Numbers are settled here for good: each number kind goes to each other one, units included,
    // and to nothing else but kindAny.
    if (TransientObject::isNumberKind(kind_))
        return TransientObject::isNumberKind(kind);
    switch (kind_) {
    case kindDate:
    case kindDateTime:
        return TransientObject::isDateKind(kind);
    case kindObject:
        return kind == kindAccess;
    case kindPathVar:
        return kind == kindObject;
    case kindVoid:
        return kind == kindObject || kind == kindAccess || kind == kindList;
    case kindList:
        return kind == kindAccess;
    case kindListVar:
        return kind == kindAccess || kind == kindList;
    default:
        return false;
    }
}

// Converts in place for typed operations and is more lenient than bindValue: a weight may become a
// length here, while binding refuses it. When the result is false the value has not been changed.
bool TransientObject::coerceTo(std::uint8_t kind) {
    switch (kind) {
    case kindInteger:
        // An integer keeps its number in small_, so it must leave before payload_.real is read
        // below.
        if (kind_ == kindInteger)
            return true;
        if (!TransientObject::isNumberKind(kind_))
            return false;
        // Decimals are cut towards zero, so 3.9 gives 3 and -3.9 gives -3. A number that does not
        // fit becomes INT32_MIN and the call still succeeds, whereas bindValue and convertToLocal
        // refuse it.
        small_ = TransientObject::fitsInteger(payload_.real)
                     ? static_cast<std::int32_t>(std::trunc(payload_.real))
                     : INT32_MIN;
        kind_ = kindInteger;
        return true;
    case kindAny:
        return true;
    case kindReal:
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
        if (!TransientObject::isNumberKind(kind_))
            return false;
        // The number is read while kind_ still names the old kind, because an integer has it in
        // small_ and the other number kinds in the payload.
        payload_.real = numericValue();
        kind_ = kind;
        return true;
    case kindDate:
        if (kind_ == kindDateTime)
            payload_.real = midnightOf(payload_.real);
        else if (kind_ != kindDate)
            return false;
        kind_ = kindDate;
        return true;
    case kindDateTime:
        if (!TransientObject::isDateKind(kind_))
            return false;
        // Both date kinds keep their value in payload_.real, so only the kind changes.
        kind_ = kindDateTime;
        return true;
    case kindBoolean:
    case kindString:
    case kindArray:
        // No conversion is tried for these kinds. For arrays neither the element kind nor the
        // sizes are compared.
        return kind_ == kind;
    case kindObject:
        // Success does not make the kind kindObject: a path value stays a path and void stays
        // void, so callers must still handle those kinds.
        return isAssignableTo(kindObject);
    case kindVoid:
        setVoid();
        return true;
    default:
        return false;
    }
}

// Expects resetFromDecl to have released the old content, set the kind and cleared the payload.
void TransientObject::initPayloadFromDecl(const TransientObject& declaration) {
    switch (declaration.kind_) {
    case kindDate:
    case kindDateTime:
        payload_.real = defaultDateValue();
        break;
    case kindString:
        // The text is shared and owns_ is not set, so the value must not release it or write into
        // it.
        payload_.pointer = const_cast<char*>(emptyText);
        break;
    case kindObject:
    case kindPathVar:
        // A variable declared as an object holds a path of its own. That is why the by-reference
        // tests accept a path value where an object is declared.
        setPathOwned(PathVar::create());
        break;
    case kindListVar:
        if (const ListVar* model = listTemplate(declaration)) {
            payload_.pointer = model->clone();
            owns_ = 1;
        } else {
            // A list variable without a template has nothing to clone, so the variable starts as
            // void instead.
            kind_ = kindVoid;
        }
        break;
    case kindArray:
        initArrayFromDecl(declaration);
        break;
    default:
        break;
    }
}

// A declared first size of 0 means an open size. Declared sizes 0 and 3 give an array that is open
// in the first dimension and fixed at 3 in the second.
void TransientObject::initArrayFromDecl(const TransientObject& declaration) {
    setArray(declaration.elementKind_, declaration.declaredFirstSize(),
             declaration.declaredSecondSize(), declaration.declaredFirstSize() == 0);
}

// Reuses a live record: the release runs before kind_ is overwritten, since the old kind tells
// what the payload is. An initial value in the declaration is not applied here.
void TransientObject::resetFromDecl(const TransientObject& declaration) {
    releaseIfOwned();
    kind_ = declaration.kind_;
    storage_ = storageVariable;
    elementKind_ = 0;
    payload_.pointer = nullptr;
    // Relies on the order of the kinds: those up to kindMagnitude, and booleans, take nothing more
    // from the declaration than their kind.
    if (declaration.kind_ > kindMagnitude && declaration.kind_ != kindBoolean)
        initPayloadFromDecl(declaration);
}

TransientObject* TransientObject::newForType(const TransientObject& declaration) {
    TransientObject* record = allocate();
    record->resetFromDecl(declaration);
    return record;
}

// Unlike newForType, this takes over the initial value that the declaration carries for simple
// kinds and strings.
TransientObject* TransientObject::newLocalFromDecl(const TransientObject& declaration) {
    TransientObject* record = allocate();
    record->initLocalFromDecl(declaration);
    return record;
}

// Constructs the value anew over the record without releasing anything, so the record must not own
// a payload at this point.
void TransientObject::initLocalFromDecl(const TransientObject& declaration) {
    ::new (this) TransientObject;
    switch (declaration.kind_) {
    case kindInteger:
        setInteger(declaration.payload_.sizes[0]);
        break;
    case kindBoolean:
        // Only the low byte counts: 1 gives true, while 256 has a low byte of 0 and gives false.
        setBoolean((declaration.payload_.sizes[0] & 0xFF) != 0);
        break;
    case kindString:
        // The pointer is read only when storage_ marks it as present; otherwise the same bytes
        // hold the sizes written by initDeclaration.
        setString(declaration.storage_ != 0 ? static_cast<const char*>(declaration.payload_.pointer)
                                            : "");
        break;
    case kindObject:
        setPathOwned(PathVar::create());
        break;
    case kindListVar:
    case kindArray:
        resetFromDecl(declaration);
        break;
    case kindAny:
        break;
    default:
        kind_ = declaration.kind_;
        elementKind_ = declaration.elementKind_;
        // Copies the payload as it stands, such as the starting number of a real. owns_ is not
        // copied, so the local does not claim ownership of it.
        payload_ = declaration.payload_;
        break;
    }
    storage_ = storageVariable;
}

bool TransientObject::copyArrayForDecl(const TransientObject& source,
                                       const TransientObject& declaration) {
    // With declared sizes 0 and 3, a 5 by 3 source fits because 0 accepts any first size. With 4
    // and 3 it fails, since 4 is not 5. The second size must be equal in either case, so an array
    // with one dimension does not bind to one with two.
    std::int32_t first = declaration.declaredFirstSize();
    if (!elementKindsFit(source.elementKind_, declaration.elementKind_) ||
        (first != 0 && first != source.small_) ||
        declaration.declaredSecondSize() != source.secondSize())
        return false;
    copyArrayFrom(source, declaration.elementKind_);
    // Whether the copy may change its first size follows from the declaration, not from the source
    // array.
    extra_.array.openSize = first == 0 ? 1 : 0;
    return true;
}

// The result is the argument itself for a by-reference parameter, a new record for a by-value one,
// and null when the value does not fit. Callers must compare it with the argument before they
// change or free it.
TransientObject* TransientObject::bindArgument(TransientObject* argument,
                                               const TransientObject& declaration) {
    const TransientObject& a = *argument;
    std::uint8_t declared = declaration.kind_;
    if (declaration.owns_) {
        // By reference: only the caller's variable itself.
        if (a.storage_ != storageVariable && a.storage_ != storageLoop)
            return nullptr;
        // No widening by reference: an integer variable is refused for a declared real, because
        // the method would write a different kind into the caller's variable.
        if (a.kind_ == declared || declared == kindAny ||
            (declared == kindObject && a.kind_ == kindPathVar))
            return argument;
        return nullptr;
    }
    if (declared == kindAny) {
        TransientObject* record = a.clone();
        // These kinds stay marked as temporary in the parameter, while the others become proper
        // variables. The test depends on the order of the kinds, with the listed exceptions.
        bool copiedUnchanged = a.kind_ >= kindNameAccess && a.kind_ != kindListRange &&
                               a.kind_ != kindArray && a.kind_ != kindDetachedListVar &&
                               a.kind_ != kindComObject;
        record->storage_ = copiedUnchanged ? storageTemporary : storageVariable;
        return record;
    }
    TransientObject* record = allocate();
    if (!record->bindValue(a, declaration)) {
        freeRecord(record);
        return nullptr;
    }
    return record;
}

// The record is overwritten before the source is read, so the source must be a different record,
// and this one must not own anything yet.
bool TransientObject::bindValue(const TransientObject& a, const TransientObject& declaration) {
    std::uint8_t declared = declaration.kind_;
    ::new (this) TransientObject;
    kind_ = declared;
    storage_ = storageVariable;
    bool bound = true;
    switch (declared) {
    case kindInteger:
        if (a.kind_ == kindInteger)
            small_ = a.small_;
        else if (TransientObject::isNumberKind(a.kind_) &&
                 TransientObject::fitsInteger(a.payload_.real))
            small_ = static_cast<std::int32_t>(std::trunc(a.payload_.real));
        else
            bound = false;
        break;
    case kindReal:
        bound = TransientObject::isNumberKind(a.kind_);
        payload_.real = a.numericValue();
        break;
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
        // A unit accepts plain numbers and itself only; a weight for a length fails, although a
        // declared real takes either.
        bound = a.kind_ == kindInteger || a.kind_ == kindReal || a.kind_ == declared;
        payload_.real = a.numericValue();
        break;
    case kindDate:
        bound = TransientObject::isDateKind(a.kind_);
        payload_.real = a.kind_ == kindDateTime ? midnightOf(a.payload_.real) : a.payload_.real;
        break;
    case kindDateTime:
        bound = TransientObject::isDateKind(a.kind_);
        payload_.real = a.payload_.real;
        break;
    case kindBoolean:
        bound = a.kind_ == kindBoolean;
        small_ = a.small_;
        break;
    case kindString:
        bound = a.kind_ == kindString;
        if (bound) {
            // A block of the text pools, with room for the parameter to grow in place.
            std::size_t length = a.textLength();
            setOwnedString(ValueTexts::copy(a.getString(), length), length);
        }
        break;
    case kindObject:
        // Each accepted source ends up as a path owned by the parameter: an object is linked, a
        // path is copied, a text is parsed, and void or a path value without a path gets a new
        // one. The caller's path is thus not shared.
        if (a.kind_ == kindObject)
            linkObjectAsPath(static_cast<NwObj*>(a.payload_.pointer));
        else if (a.kind_ == kindPathVar || a.kind_ == kindVoid)
            setPathOwned(a.kind_ == kindPathVar && a.payload_.pointer
                             ? PathVar::createCopy(*a.getPathVar())
                             : PathVar::create());
        else if (a.kind_ == kindString)
            setPathFromText(a.getString());
        else
            bound = false;
        break;
    case kindListVar:
        payload_.pointer = listVarForDeclaration(listTemplate(declaration), a);
        bound = payload_.pointer != nullptr;
        owns_ = bound ? 1 : 0;
        break;
    case kindArray:
        bound = a.kind_ == kindArray && copyArrayForDecl(a, declaration);
        break;
    default:
        bound = false;
        break;
    }
    // bindArgument frees the record after a failure; without the ownership mark, that cannot
    // release a payload the record never took over.
    if (!bound)
        owns_ = 0;
    return bound;
}

// Avoids converting at the call: a value that can be converted later keeps its own kind in a
// temporary record, and adoptAsLocal or convertToLocal can then turn it into a local. Everything
// else takes the full path through bindArgument.
TransientObject* TransientObject::bindArgumentFast(TransientObject* argument,
                                                   const TransientObject& declaration) {
    const TransientObject& a = *argument;
    std::uint8_t declared = declaration.kind_;
    bool keepsKind = false;
    if (!declaration.owns_) {
        // An integer 5 for a declared length passes as integer 5; convertToLocal later stores 5 in
        // the payload and sets the length kind.
        if ((a.kind_ == kindInteger || a.kind_ == kindReal) && declared <= kindAcceleration)
            keepsKind = true;
        else if (isUnit(a.kind_))
            keepsKind = declared == kindInteger || declared == kindReal || declared == a.kind_;
        else if (a.kind_ == kindMagnitude)
            keepsKind = declared == kindInteger || declared == kindReal;
        else if (TransientObject::isDateKind(a.kind_))
            keepsKind = TransientObject::isDateKind(declared);
        else if (a.kind_ == kindBoolean || a.kind_ == kindString || a.kind_ == kindObject)
            keepsKind = declared == a.kind_;
        else if (a.kind_ == kindVoid)
            keepsKind = declared == kindObject || declared == kindListVar;
    }
    TransientObject* record = nullptr;
    if (keepsKind) {
        record = allocate();
        if (a.kind_ == kindObject)
            record->linkObjectAsPath(static_cast<NwObj*>(a.payload_.pointer));
        else
            record->initCopy(a);
    } else {
        record = bindArgument(argument, declaration);
        // A by-reference argument comes back as the caller's own variable and must not be marked
        // as temporary below.
        if (!record || record == argument)
            return record;
    }
    // Temporary storage together with ownership lets takeListVar and takePath hand over the
    // payload instead of copying it.
    record->storage_ = storageTemporary;
    return record;
}

// Takes over a value whose kind already suits the declaration, without checking the kind itself.
// Only list variables and arrays are compared with the declaration in detail.
bool TransientObject::adoptAsLocal(const TransientObject& declaration) {
    switch (kind_) {
    case kindString:
        makeOwned();
        break;
    case kindObject:
        linkObjectAsPath(static_cast<NwObj*>(payload_.pointer));
        break;
    case kindListVar: {
        auto* variable = static_cast<const ListVar*>(payload_.pointer);
        const ListVar* model = listTemplate(declaration);
        // A variable that has no list yet passes whatever the template's type is; it receives that
        // type below.
        if (!variable || (model && variable->list() && !model->typeMatches(variable->list())))
            return false;
        // Must precede the relabelling, so that the new type and name go to the local's own
        // variable. The payload pointer is read again afterwards because owning it may have
        // replaced it.
        makeOwned();
        if (model) {
            static_cast<ListVar*>(payload_.pointer)->setDeclaredType(model->declaredType());
            static_cast<ListVar*>(payload_.pointer)->setText(model->name(), 0);
        }
        break;
    }
    case kindArray: {
        std::int32_t first = declaration.declaredFirstSize();
        if (!elementKindsFit(elementKind_, declaration.elementKind_))
            return false;
        // A fixed size has to match exactly, while a declared 0 keeps the current size and leaves
        // it open.
        if (first != 0) {
            extra_.array.openSize = 0;
            if (first != small_)
                return false;
        } else {
            extra_.array.openSize = 1;
        }
        if (declaration.declaredSecondSize() != secondSize())
            return false;
        // The elements are not rewritten, only their kind is relabelled. elementKindsFit limits
        // this to equal kinds or a change between real and a unit.
        elementKind_ = declaration.elementKind_;
        break;
    }
    default:
        break;
    }
    storage_ = storageVariable;
    return true;
}

// Changes a value of another kind into the declared one. For numbers and dates, false can also
// mean that the kind is already right, as with an integer for a declared integer; adoptAsLocal
// accepts such a value.
bool TransientObject::convertToLocal(const TransientObject& declaration) {
    std::uint8_t declared = declaration.kind_;
    // A by-reference parameter is only checked and left untouched, since it is the caller's
    // variable.
    if (declaration.owns_)
        return (storage_ == storageVariable || storage_ == storageLoop) &&
               (kind_ == declared || (declared == kindObject && kind_ == kindPathVar));
    switch (declared) {
    case kindInteger:
        if (!TransientObject::isNumberKind(kind_) || kind_ == kindInteger ||
            !TransientObject::fitsInteger(payload_.real))
            return false;
        small_ = static_cast<std::int32_t>(std::trunc(payload_.real));
        break;
    case kindReal:
        if (!TransientObject::isNumberKind(kind_) || kind_ == kindReal)
            return false;
        payload_.real = numericValue();
        break;
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
        if (kind_ != kindInteger && kind_ != kindReal)
            return false;
        payload_.real = numericValue();
        break;
    case kindDate:
        if (kind_ != kindDateTime)
            return false;
        payload_.real = midnightOf(payload_.real);
        break;
    case kindDateTime:
        if (kind_ != kindDate)
            return false;
        break;
    case kindObject:
        if (kind_ == kindPathVar)
            makeOwned();
        else if (kind_ == kindVoid)
            setPathOwned(PathVar::create());
        else if (kind_ == kindString)
            setPathFromText(getString());
        else
            return false;
        // Returns here rather than below, because setting kind_ to the declared kind would
        // mislabel the path that the value now holds.
        storage_ = storageVariable;
        return true;
    case kindListVar: {
        // The new variable is made first, since it is derived from the content that setOwnedObject
        // then replaces.
        ListVar* made = listVarForDeclaration(listTemplate(declaration), *this);
        if (!made)
            return false;
        setOwnedObject(kindListVar, made, true);
        break;
    }
    case kindAny:
        switch (kind_) {
        case kindTimeSequence:
            // A borrowed sequence is copied so that the local does not depend on its lender; an
            // owned one is kept as it is.
            if (!owns_) {
                payload_.pointer = static_cast<const TolvaneObject*>(payload_.pointer)->copy();
                owns_ = 1;
            }
            break;
        case kindString:
        case kindPathVar:
        case kindObject:
            makeOwned();
            break;
        case kindListVar:
        case kindDetachedListVar:
            makeOwned();
            // As a local, the detached variable is an ordinary list variable from now on.
            kind_ = kindListVar;
            break;
        case kindNameAccess:
        case kindItemAccess:
        case kindListAccess:
        case kindIndex:
        case kindArray:
        case kindElementAccess:
        case kindMethod:
            return false;
        default:
            // Again a test on the order of the kinds: those beyond kindComObject cannot become
            // locals.
            if (kind_ > kindComObject)
                return false;
            break;
        }
        storage_ = storageVariable;
        return true;
    default:
        return false;
    }
    // Reached by the number, date and list variable cases. The kind is set last because the
    // conversions above still needed the old one.
    kind_ = declared;
    storage_ = storageVariable;
    return true;
}

const char* TransientObject::typeName() const {
    if (kind_ == kindAccess && payload_.pointer &&
        static_cast<const TolvaneObject*>(payload_.pointer)->isKindOf(ProdElement::Class()))
        return "prodelem";
    if (kind_ == kindArray)
        return arrayTypeName(elementKind_, small_, secondSize());
    // Without a list there is no telling whether it would be a plain list or a table, so the name
    // covers both.
    if ((kind_ == kindListVar || kind_ == kindDetachedListVar) &&
        (!payload_.pointer || !static_cast<const ListVar*>(payload_.pointer)->list()))
        return "list/table";
    return kind_ < kindCount ? kindTypeNames[kind_] : "";
}

// The text lives in one static buffer, so it holds only until the next call; a caller that needs
// two names at once must copy the first.
const char* TransientObject::arrayTypeName(std::uint8_t elementKind, std::int32_t firstSize,
                                           std::int32_t secondSize) {
    static char buffer[64];
    const char* element = elementKind < kindCount ? kindTypeNames[elementKind] : "";
    // snprintf returns the length the text needs, so the offsets are right only while everything
    // fits. Two sizes of up to 11 characters, the brackets, the comma and the end mark take 26 of
    // the 64 bytes, leaving 38 for the element name.
    int length = std::snprintf(buffer, sizeof buffer, "%s[", element);
    // A size of 0 is left out: sizes 3 and 4 end in [3,4], 0 and 4 in [,4], and 0 and 0 in [].
    if (firstSize != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, "%d", firstSize);
    if (secondSize != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, ",%d", secondSize);
    std::snprintf(buffer + length, sizeof buffer - length, "]");
    return buffer;
}
