/*
 * Handles what a declaration record owns beyond its 32 bytes: the name, and a default text or a
 * list template in the payload. Copying duplicates these, destroying frees them, and the size
 * count adds them up. The payload is a union, so defaultMark and kind decide which member is read
 * and must agree with what was stored.
 */
#include "KorvantCore/script/TypeSpec.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstring>

static_assert(sizeof(TypeSpec) == TransientObject::recordSize,
              "a declaration has the layout of a value");

void TypeSpec::copyFrom(const TypeSpec& source) {
    *this = source;
    // The assignment has copied the source's pointers as well; without the duplicates made here
    // and below, both records would free the same text, template and name.
    if (defaultMark < 0 && source.payload.text)
        payload.text = BaseDLL::FastStrDup1(source.payload.text);
    if (kind == TransientObject::kindListVar && source.payload.listTemplate)
        payload.listTemplate = source.payload.listTemplate->clone();
    if (source.name)
        name = BaseDLL::FastStrDup1(source.name);
}

void TypeSpec::destroy() {
    if (defaultMark < 0)
        BaseDLL::FastFree(payload.text);
    else if (kind == TransientObject::kindListVar)
        delete payload.listTemplate;
    BaseDLL::FastFree(name);
    payload.text = nullptr;
    name = nullptr;
}

std::size_t TypeSpec::memUsage() const {
    // A record named "abc" with nothing owned in its payload counts 32 + 3 + 1 = 36.
    std::size_t usage = name ? 32 + std::strlen(name) + 1 : 32;
    if (defaultMark < 0 && payload.text)
        usage += std::strlen(payload.text) + 1;
    if (kind == TransientObject::kindListVar && payload.listTemplate)
        usage += payload.listTemplate->memUsage();
    return usage;
}

std::string TypeSpec::typeText() const {
    if (kind == TransientObject::kindListVar && payload.listTemplate)
        return payload.listTemplate->getTypeName();
    if (kind == TransientObject::kindArray)
        return TransientObject::arrayTypeName(elementKind, payload.sizes[0], payload.sizes[1]);
    return kind < TransientObject::kindCount ? TransientObject::kindTypeNames[kind] : "";
}

std::string TypeSpec::declarationText() const {
    std::string text = name ? name : "";
    text += " : ";
    text += kind < TransientObject::kindCount ? TransientObject::kindTypeNames[kind] : "";
    return text;
}
