#include "KorvantCore/attributes/AttributeCellEdit.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

namespace {

constexpr int exactlyEqual = 0;
constexpr int tolerantlyEqual = 6;

} // namespace

bool AttributeCellEdit::represents(const char* text, const TransientObject& current,
                                   NwObj* location) {
    const std::uint8_t kind = current.getKind();
    if (kind == TransientObject::kindVoid)
        return *text == '\0';
    if (kind == TransientObject::kindObject) {
        NwObj* object = current.getObjectIfObject();
        if (!object)
            return false;
        if (compareNamesNoCase(object->getPath().value_or("").c_str(), text) == 0)
            return true;
        PathVar path;
        path.assignText(text);
        return path.resolveObject(location) == object;
    }
    int comparison = exactlyEqual;
    if (kind <= TransientObject::kindDateTime)
        comparison = tolerantlyEqual;
    else if (kind != TransientObject::kindBoolean && kind != TransientObject::kindString &&
             kind != TransientObject::kindPathVar)
        return false;
    TransientObject typed;
    typed.setFromText(text, kind);
    return typed.getKind() == kind && current.compare(comparison, typed);
}
