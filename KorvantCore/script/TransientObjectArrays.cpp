// Array values built from plain data and read back into it: array literals, points, vectors of
// numbers, texts and objects, and matrices of reals. Builders release the value's old part
// first; readers change no value and answer false for an array that does not fit.
#include "KorvantBase/FastHeap.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <cstring>

namespace {

using T = TransientObject;

constexpr std::uint32_t arraySizeMessage = 9446;
constexpr std::uint32_t arrayTypeMessage = 9447;

// The element kind of a literal of the values: their one kind, real for numbers of several
// kinds, any for other mixes; kinds an array does not hold become any, objects paths.
std::uint8_t literalKind(const T* const* values, std::int32_t count) {
    if (count == 0)
        return T::kindAny;
    std::uint8_t kind = values[0]->getKind();
    for (std::int32_t i = 1; i < count; ++i) {
        std::uint8_t other = values[i]->getKind();
        if (other == kind)
            continue;
        kind = T::isNumberKind(kind) && T::isNumberKind(other) ? T::kindReal : T::kindAny;
    }
    if (kind == T::kindObject)
        return T::kindPathVar;
    if (kind == T::kindMagnitude || kind == T::kindTimeSequence || kind >= T::kindPathVar)
        return T::kindAny;
    return kind;
}

} // namespace

void TransientObject::makeArray(const TransientObject* const* values, std::int32_t count) {
    std::uint8_t kind = literalKind(values, count);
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
            static_cast<char**>(block)[i] = BaseDLL::FastStrDup1(value.getString());
            break;
        case kindPathVar:
            static_cast<PathVar*>(block)[i].assignObject(value.getObjectIfObject());
            break;
        case kindAny:
            if (value.getKind() != kindVoid) {
                T* element = value.clone();
                element->setStorage(storageVariable);
                static_cast<T**>(block)[i] = element;
            }
            break;
        default:
            static_cast<double*>(block)[i] = value.numericValue();
            break;
        }
    }
    moveFrom(made);
}

void TransientObject::setPoint(const double* coordinates, std::int32_t count,
                               std::uint8_t elementKind) {
    setArray(elementKind, count, 0, false);
    std::memcpy(elementBlock(), coordinates, static_cast<std::size_t>(count) * sizeof(double));
}

void TransientObject::setStringArray(const char* const* texts, std::int32_t count) {
    setArray(kindString, count, 0, true);
    for (std::int32_t i = 0; i < count; ++i)
        static_cast<char**>(elementBlock())[i] = BaseDLL::FastStrDup1(texts[i]);
}

void TransientObject::setObjectArray(NwObj* const* objects, std::int32_t count) {
    setArray(kindPathVar, count, 0, true);
    for (std::int32_t i = 0; i < count; ++i)
        static_cast<PathVar*>(elementBlock())[i].assignObject(objects[i]);
}

void TransientObject::setRealMatrix(const double* reals, std::int32_t count, std::int32_t columns) {
    bool rows = count > 0 && columns > 0 && count % columns == 0;
    setArray(kindReal, rows ? columns : count, rows ? count / columns : 0,
             !(count > 0 && columns > 0));
    if (count > 0)
        std::memcpy(elementBlock(), reals, static_cast<std::size_t>(count) * sizeof(double));
}

bool TransientObject::elementNumber(std::int32_t i, double& number) const {
    switch (elementKind_) {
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
        if (!fitsInteger(real))
            return false;
        integers.push_back(static_cast<std::int32_t>(std::trunc(real)));
    }
    return true;
}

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

bool TransientObject::getObjectVector(std::vector<NwObj*>& objects, NwObj* context) const {
    objects.clear();
    if (kind_ != kindArray || secondSize() > 0)
        return false;
    auto fromText = [&](const char* text) -> NwObj* {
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
