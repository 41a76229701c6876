// Array values built from plain data and read back into it: array literals, points, vectors of
// numbers, texts and objects, and matrices of reals. Builders release the value's old part
// first; readers change no value and answer false for an array that does not fit.
#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using T = TransientObject;

// Error ids that getPoint puts on its error target. This one stands for a value that is not an
// array, is a matrix or has the wrong element count; the next one stands for an element that is
// not a number.
constexpr std::uint32_t arraySizeMessage = 9446;
constexpr std::uint32_t arrayTypeMessage = 9447;

// The element kind of a literal of the values: their one kind, real for numbers of several
// kinds, any for other mixes; kinds an array does not hold become any, objects paths.
std::uint8_t literalKind(const T* const* values, std::int32_t count) {
    if (count == 0)
        return T::kindAny;
    std::uint8_t kind = values[0]->getKind();
    // The kind is folded from left to right. An integer followed by a real makes it real, and
    // later integers leave it real; a text after that turns it to any.
    for (std::int32_t i = 1; i < count; ++i) {
        std::uint8_t other = values[i]->getKind();
        if (other == kind)
            continue;
        kind = T::isNumberKind(kind) && T::isNumberKind(other) ? T::kindReal : T::kindAny;
    }
    // This is tested after the fold, so only a literal made up entirely of objects becomes a path
    // array. Objects mixed with path values have already become any.
    if (kind == T::kindObject)
        return T::kindPathVar;
    if (kind == T::kindMagnitude || kind == T::kindTimeSequence || kind >= T::kindPathVar)
        return T::kindAny;
    return kind;
}

// The model object an access value holds, null when it holds another object.
NwObj* accessedModelObject(const T& access) {
    // The pointer is cast down to NwObj only after the class test. An access value that holds
    // nothing or some other object therefore gives null, which getObjectVector and getPathVector
    // take as an empty entry, not as a failure.
    auto* target = static_cast<TolvaneObject*>(access.getPointer());
    return target && target->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(target) : nullptr;
}

} // namespace

void TransientObject::makeArray(const TransientObject* const* values, std::int32_t count) {
    makeArrayOfKind(literalKind(values, count), values, count);
}

// Converts each value to the one element kind, whatever kind the value has itself. The array is
// built in a local value and moved in at the end, so the values may include this one or elements
// it holds: they are still intact while they are read.
void TransientObject::makeArrayOfKind(std::uint8_t kind, const TransientObject* const* values,
                                      std::int32_t count) {
    TransientObject made;
    made.setArray(kind, count, 0, true);
    void* block = made.elementBlock();
    for (std::int32_t i = 0; i < count; ++i) {
        const T& value = *values[i];
        switch (kind) {
        case kindInteger:
            static_cast<std::int32_t*>(block)[i] = value.getInteger();
            break;
        case kindBoolean:
            static_cast<bool*>(block)[i] = value.getBoolean();
            break;
        case kindString:
            // The array gets its own duplicate, so the source value can change or go away
            // afterwards.
            static_cast<char**>(block)[i] = BaseDLL::FastStrDup1(value.getString());
            break;
        case kindPathVar:
            // Only objects reach this from makeArray. A literal made up of path values is given
            // the kind any and goes through the clone below.
            static_cast<PathVar*>(block)[i].assignObject(value.getObjectIfObject());
            break;
        case kindAny:
            // A void value writes nothing to its slot. The readers of mixed arrays take a null
            // slot as void, so no element is allocated for it.
            if (value.getKind() != kindVoid) {
                T* element = value.clone();
                element->setStorage(storageVariable);
                static_cast<T**>(block)[i] = element;
            }
            break;
        // The remaining kinds share one layout, a double per element, which elementNumber and
        // getValueRecords rely on when they read the block back.
        default:
            static_cast<double*>(block)[i] = value.numericValue();
            break;
        }
    }
    moveFrom(made);
}

// Copies the coordinates as raw doubles without converting them, so the element kind must be one
// stored as doubles. With the integer kind, elementNumber would read the same bytes as 32-bit
// integers. The count must not be negative, since it is cast to an unsigned size.
void TransientObject::setPoint(const double* coordinates, std::int32_t count,
                               std::uint8_t elementKind) {
    setArray(elementKind, count, 0, false);
    std::memcpy(elementBlock(), coordinates, static_cast<std::size_t>(count) * sizeof(double));
}

void TransientObject::setStringArray(const char* const* texts, std::int32_t count) {
    setArray(kindString, count, 0, true);
    // A null text stays a null slot and is not turned into an empty text here; getStringVector
    // later hands it out as emptyText.
    for (std::int32_t i = 0; i < count; ++i)
        static_cast<char**>(elementBlock())[i] =
            texts[i] ? BaseDLL::FastStrDup1(texts[i]) : nullptr;
}

void TransientObject::setStringArrayW(const char16_t* const* texts, std::int32_t count) {
    setArray(kindString, count, 0, true);
    // The UTF-8 form is duplicated before it is stored, so the block holds the same kind of text
    // as one filled by setStringArray and is read the same way.
    for (std::int32_t i = 0; i < count; ++i)
        static_cast<char**>(elementBlock())[i] =
            texts[i] ? BaseDLL::FastStrDup1(BaseDLL::ConvertToUtf8(texts[i])) : nullptr;
}

// Takes the caller's raw element block, with size as the byte size of one caller element.
// Eight-byte elements offered as integers are refused because integers take four. A refusal leaves
// the value void; its earlier content is not kept.
bool TransientObject::setScalarArray(std::uint8_t elementKind, std::size_t size,
                                     const void* elements, std::int32_t count) {
    bool plain = isNumberKind(elementKind) || isDateKind(elementKind) || elementKind == kindBoolean;
    if (!plain || size != elementSize(elementKind) || count < 0) {
        setVoid();
        return false;
    }
    setArray(elementKind, count, 0, true);
    // An empty array may come with a null element pointer, which must not be passed to memcpy.
    if (count > 0)
        std::memcpy(elementBlock(), elements, static_cast<std::size_t>(count) * size);
    return true;
}

// Deals the objects out evenly, each cell receiving an object array of the same length. With 13
// objects, 2 columns and 3 rows there are 6 cells and a run of 2: cell 0 takes objects 0 and 1,
// cell 3 takes 6 and 7, and object 12 is left out. With fewer objects than cells the run is 0 and
// the cells hold empty arrays.
void TransientObject::setCellArrays(NwObj* const* objects, std::int32_t count, std::int32_t columns,
                                    std::int32_t rows) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // The product is taken in 64 bits because two large 32-bit sizes could overflow.
    std::int64_t cells = std::int64_t{columns} * rows;
    std::int32_t run = cells > 0 ? static_cast<std::int32_t>(std::max(count, 0) / cells) : 0;
    TransientObject made;
    made.setArray(kindAny, columns, rows, false);
    for (std::int64_t cell = 0; cell < cells; ++cell) {
        T* element = allocate();
        element->setObjectArray(objects + cell * run, run);
        element->setStorage(storageVariable);
        static_cast<T**>(made.elementBlock())[cell] = element;
    }
    moveFrom(made);
}

// Objects are stored as paths, not as pointers. Reading them back with getObjectVector therefore
// resolves each path again in the context given there.
void TransientObject::setObjectArray(NwObj* const* objects, std::int32_t count) {
    setArray(kindPathVar, count, 0, true);
    for (std::int32_t i = 0; i < count; ++i)
        static_cast<PathVar*>(elementBlock())[i].assignObject(objects[i]);
}

void TransientObject::setRealMatrix(const double* reals, std::int32_t count, std::int32_t columns) {
    // True only when the numbers split into full rows. Six numbers with 3 columns become 3 columns
    // by 2 rows; seven numbers with 3 columns, or any count with 0 columns, become a plain array
    // without rows.
    bool rows = count > 0 && columns > 0 && count % columns == 0;
    setArray(kindReal, rows ? columns : count, rows ? count / columns : 0,
             !(count > 0 && columns > 0));
    if (count > 0)
        std::memcpy(elementBlock(), reals, static_cast<std::size_t>(count) * sizeof(double));
}

// Reads one element as a double. It checks neither that the value is an array nor that the index
// is in range, so callers do both first. On false the number is left untouched, as happens for a
// null slot or a value of another kind in a mixed array.
bool TransientObject::elementNumber(std::int32_t i, double& number) const {
    switch (elementKind_) {
    // Integers need their own case because their slots are 32 bits wide, while the number kinds in
    // the default case are stored as doubles.
    case kindInteger:
        number = static_cast<const std::int32_t*>(payload_.pointer)[i];
        return true;
    case kindAny:
        if (const T* value = static_cast<T* const*>(payload_.pointer)[i];
            value && isNumberKind(value->kind_)) {
            number = value->numericValue();
            return true;
        }
        return false;
    default:
        if (!isNumberKind(elementKind_))
            return false;
        number = static_cast<const double*>(payload_.pointer)[i];
        return true;
    }
}

// The count must match exactly, and a matrix is refused even if its first size fits. Coordinates
// are written as they are read, so a bad third element leaves the first two already overwritten.
bool TransientObject::getPoint(double* coordinates, std::int32_t count,
                               TransientObject& errorTarget) const {
    if (kind_ != kindArray || secondSize() > 0 || small_ != count) {
        errorTarget.setErrorId(arraySizeMessage);
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i)
        if (!elementNumber(i, coordinates[i])) {
            errorTarget.setErrorId(arrayTypeMessage);
            return false;
        }
    return true;
}

// On false the vector may still hold the numbers that came before the bad element, so callers must
// go by the answer and not by the size. The other vector readers that fill while they check behave
// the same way.
bool TransientObject::getRealVector(std::vector<double>& reals) const {
    reals.clear();
    if (kind_ != kindArray || secondSize() > 0)
        return false;
    double number = 0;
    for (std::int32_t i = 0; i < small_; ++i) {
        if (!elementNumber(i, number))
            return false;
        reals.push_back(number);
    }
    return true;
}

bool TransientObject::getIntVector(std::vector<std::int32_t>& integers) const {
    std::vector<double> reals;
    integers.clear();
    if (!getRealVector(reals))
        return false;
    for (double real : reals) {
        // The range is tested before the cast, because casting a double that does not fit to an
        // integer is undefined in C++. Fractions are accepted and cut towards zero: 2.9 gives 2
        // and -2.9 gives -2.
        if (!fitsInteger(real))
            return false;
        integers.push_back(static_cast<std::int32_t>(std::trunc(real)));
    }
    return true;
}

// Hands out pointers, not copies, so the array must stay unchanged while they are in use. The
// element kind is tested inside the loop, so an empty array of any kind answers true with an empty
// list.
bool TransientObject::getStringVector(std::vector<const char*>& texts) const {
    texts.clear();
    if (kind_ != kindArray || secondSize() > 0)
        return false;
    for (std::int32_t i = 0; i < small_; ++i) {
        const char* text = nullptr;
        if (elementKind_ == kindString) {
            text = static_cast<char* const*>(payload_.pointer)[i];
        } else if (elementKind_ == kindAny) {
            const T* value = static_cast<T* const*>(payload_.pointer)[i];
            if (!value || value->kind_ != kindString)
                return false;
            text = value->getString();
        } else {
            return false;
        }
        texts.push_back(text ? text : emptyText);
    }
    return true;
}

// Numbers are not converted: each element must itself be a boolean, either in a boolean block or
// as a boolean value in a mixed array.
bool TransientObject::getBoolVector(std::vector<bool>& booleans) const {
    booleans.clear();
    if (kind_ != kindArray || secondSize() > 0)
        return false;
    for (std::int32_t i = 0; i < small_; ++i) {
        if (elementKind_ == kindBoolean) {
            booleans.push_back(static_cast<const bool*>(payload_.pointer)[i]);
            continue;
        }
        const T* value =
            elementKind_ == kindAny ? static_cast<T* const*>(payload_.pointer)[i] : nullptr;
        if (!value || value->kind_ != kindBoolean)
            return false;
        booleans.push_back(value->getBoolean());
    }
    return true;
}

// Some paths point straight into this array or its elements, others into `made`. Callers must keep
// both alive and unchanged while they use the list. The element kind is tested up front, so even
// an empty integer array is refused here.
bool TransientObject::getPathVector(std::vector<const PathVar*>& paths,
                                    std::vector<PathVar>& made) const {
    paths.clear();
    made.clear();
    if (kind_ != kindArray || secondSize() > 0 ||
        (elementKind_ != kindPathVar && elementKind_ != kindString && elementKind_ != kindAny))
        return false;
    // The paths handed out point into `made`: it must not move while it fills.
    made.reserve(static_cast<std::size_t>(std::max(small_, 0)));
    // An element adds at most one path to `made`, so the reserved room is enough and the addresses
    // taken here stay valid.
    auto give = [&](PathVar&& path) { paths.push_back(&made.emplace_back(std::move(path))); };
    auto fromText = [](const char* text) {
        PathVar path;
        path.assignText(text);
        return path;
    };
    for (std::int32_t i = 0; i < small_; ++i) {
        if (elementKind_ == kindPathVar) {
            paths.push_back(&static_cast<const PathVar*>(payload_.pointer)[i]);
            continue;
        }
        if (elementKind_ == kindString) {
            give(fromText(static_cast<char* const*>(payload_.pointer)[i]));
            continue;
        }
        const T* value = static_cast<T* const*>(payload_.pointer)[i];
        // A null slot counts as void and yields an empty path. An entry is added even when there
        // is nothing to point to, so paths[i] belongs to element i.
        switch (value ? value->kind_ : std::uint8_t{kindVoid}) {
        case kindVoid:
            give(PathVar());
            break;
        case kindString:
            give(fromText(value->getString()));
            break;
        case kindPathVar:
            if (value->getPathVar())
                paths.push_back(value->getPathVar());
            else
                give(PathVar());
            break;
        case kindObject: {
            PathVar path;
            path.assignObject(value->getObjectIfObject());
            give(std::move(path));
            break;
        }
        case kindAccess: {
            PathVar path;
            path.assignObject(accessedModelObject(*value));
            give(std::move(path));
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// The list borrows the array's own elements: callers must not release them and must expect null
// for void slots. Arrays of other kinds are refused, since they hold no values to point to;
// getValueRecords makes values for those.
bool TransientObject::getValueVector(std::vector<TransientObject*>& values) const {
    values.clear();
    if (kind_ != kindArray || secondSize() > 0 || elementKind_ != kindAny)
        return false;
    auto* elements = static_cast<T* const*>(payload_.pointer);
    values.assign(elements, elements + std::max(small_, 0));
    return true;
}

// Makes a new value for each element, and a matrix is flattened to its full element count. A
// record joins the list before it is filled, so after false the list still holds the records
// allocated so far, the last one unfilled, and the caller has to dispose of them.
bool TransientObject::getValueRecords(std::vector<TransientObject*>& records) const {
    records.clear();
    if (kind_ != kindArray)
        return false;
    const void* block = payload_.pointer;
    for (std::int32_t i = 0; i < elementCount(); ++i) {
        T* record = allocate();
        records.push_back(record);
        switch (elementKind_) {
        case kindInteger:
            record->setInteger(static_cast<const std::int32_t*>(block)[i]);
            break;
        case kindBoolean:
            record->setBoolean(static_cast<const bool*>(block)[i]);
            break;
        case kindString:
            record->setString(static_cast<char* const*>(block)[i]);
            break;
        case kindPathVar:
            // The path is copied so that the record does not share the one inside the array's
            // block.
            record->setPathVar(PathVar::createCopy(static_cast<const PathVar*>(block)[i]), true);
            break;
        case kindAny:
            // A null slot still gets a record, left as allocated, which keeps records and elements
            // in step.
            if (const T* value = static_cast<T* const*>(block)[i]) {
                record->initCopy(*value);
                record->makeOwned();
            }
            break;
        default:
            if (!isNumberKind(elementKind_) && !isDateKind(elementKind_))
                return false;
            // The element kind is passed along, so a date stays a date and does not turn into a
            // plain number.
            record->setNumber(static_cast<Kind>(elementKind_),
                              static_cast<const double*>(block)[i]);
            break;
        }
    }
    return true;
}

// Gives one entry per element, with null where there is no object, so positions match the array. A
// path that resolves to nothing does not fail the call; only an element of an unsuitable kind
// does. The context matters only for paths and texts, as objects held directly are passed on as
// they are.
bool TransientObject::getObjectVector(std::vector<NwObj*>& objects, NwObj* context) const {
    objects.clear();
    if (kind_ != kindArray || secondSize() > 0)
        return false;
    auto fromText = [&](const char* text) -> NwObj* {
        // A null or empty text names no object, so it gives null without trying to resolve a path.
        if (!text || !*text)
            return nullptr;
        PathVar path;
        path.assignText(text);
        return path.resolveObject(context);
    };
    for (std::int32_t i = 0; i < small_; ++i) {
        switch (elementKind_) {
        case kindPathVar:
            objects.push_back(
                static_cast<const PathVar*>(payload_.pointer)[i].resolveObject(context));
            continue;
        case kindString:
            objects.push_back(fromText(static_cast<char* const*>(payload_.pointer)[i]));
            continue;
        // The break leaves only the switch and goes on to the mixed element below, while the cases
        // above use continue to move to the next element.
        case kindAny:
            break;
        default:
            return false;
        }
        const T* value = static_cast<T* const*>(payload_.pointer)[i];
        switch (value ? value->kind_ : std::uint8_t{kindVoid}) {
        case kindVoid:
            objects.push_back(nullptr);
            break;
        case kindString:
            objects.push_back(fromText(value->getString()));
            break;
        case kindObject:
            objects.push_back(value->getObjectIfObject());
            break;
        case kindAccess: {
            objects.push_back(accessedModelObject(*value));
            break;
        }
        case kindPathVar:
            objects.push_back(value->getPathVar() ? value->getPathVar()->resolveObject(context)
                                                  : nullptr);
            break;
        default:
            return false;
        }
    }
    return true;
}

// Accepts plain arrays as well as matrices. A matrix of 3 columns by 2 rows gives six reals and
// columns 3; a plain array of four gives columns 4, which reads as a single row. The columns are
// set before the kind is checked, so they mean something only when the answer is true.
bool TransientObject::getRealMatrix(std::vector<double>& reals, std::int32_t& columns) const {
    reals.clear();
    columns = small_;
    if (kind_ != kindArray)
        return false;
    double number = 0;
    for (std::int32_t i = 0; i < elementCount(); ++i) {
        if (!elementNumber(i, number))
            return false;
        reals.push_back(number);
    }
    return true;
}
