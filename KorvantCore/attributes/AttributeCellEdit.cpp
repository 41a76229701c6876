/*
 * Checks whether a text already stands for a current value, and builds a new value from a text.
 * Both methods go by the kind of the current value: objects and void are handled on their own,
 * other kinds are read from the text, and kinds that cannot be read that way give false.
 */
#include "KorvantCore/attributes/AttributeCellEdit.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

namespace {

constexpr int exactlyEqual = 0;
constexpr int tolerantlyEqual = 6;

// The kinds a text reads as, besides objects and void.
bool readsFromText(std::uint8_t kind) {
    // The <= relies on the numbering of the kind constants: each kind up to kindDateTime counts as
    // readable from text.
    return kind <= TransientObject::kindDateTime || kind == TransientObject::kindBoolean ||
           kind == TransientObject::kindString || kind == TransientObject::kindPathVar;
}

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
        // A text that differs from the object's own path may still lead to it when resolved from
        // location.
        PathVar path;
        path.assignText(text);
        return path.resolveObject(location) == object;
    }
    if (!readsFromText(kind))
        return false;
    TransientObject typed;
    typed.setFromText(text, kind);
    const int comparison = kind <= TransientObject::kindDateTime ? tolerantlyEqual : exactlyEqual;
    // A text that did not read as the current kind is no match, whatever the comparison would say.
    return typed.getKind() == kind && current.compare(comparison, typed);
}

bool AttributeCellEdit::newValue(const char* text, const TransientObject& current,
                                 TransientObject& value) {
    const std::uint8_t kind = current.getKind();
    if (kind == TransientObject::kindObject || kind == TransientObject::kindVoid) {
        // Empty text gives void; other text is stored as a string and not resolved to an object
        // here.
        if (*text == '\0')
            value.setVoid();
        else
            value.setString(text);
        return true;
    }
    if (!readsFromText(kind))
        return false;
    value.setFromText(text, kind);
    return true;
}
