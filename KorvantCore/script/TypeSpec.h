// The declared type of a method's result, parameter or local variable: a 32-byte record in the
// layout of a value, so that the operations that make and bind values from declarations read it
// as one (`owns` is the by-reference mark, `storage` the default mark, slot and line fill the
// place of `extra`, the name that of `extra2`).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ListVar;
class TransientObject;

struct KORVANT_CORE_API TypeSpec {
    // The slot of a collected head-declared counter whose loop was not closed.
    static constexpr std::int32_t debuggerSlot = 2147483647;

    std::uint8_t kind;        // the declared kind; 29 any, 35 none
    std::uint8_t byReference; // 1 for a parameter passed by reference
    std::int8_t defaultMark;  // 0 none; positive: the default in payload; negative: an owned text
    std::uint8_t elementKind; // of an array type
    std::uint32_t unused;
    union {
        std::int32_t integer; // the default of an integer, a boolean in its first byte
        double real;
        char* text;            // an owned default text
        std::int32_t sizes[2]; // an array type's sizes, 0 for an open size
        ListVar* listTemplate; // kind 17: an owned template with the declared list type
    } payload;
    std::int32_t slot; // the frame slot; negative for a head-declared counter
    std::int32_t line; // 0: declared in the method's head
    char* name;        // owned

    // The record as the declaration the value operations take.
    const TransientObject& asDeclaration() const {
        return *reinterpret_cast<const TransientObject*>(this);
    }

    // Every field; an owned default text and the name are duplicated, a list template copied.
    void copyFrom(const TypeSpec& source);
    // Frees a default text, a list template and the name.
    void destroy();
    std::size_t memUsage() const;
    // The array type text for arrays, else the kind's name.
    std::string typeText() const;
    // "name : type".
    std::string declarationText() const;
};

static_assert(sizeof(TypeSpec) == 32);
