// The run-time class record: one static instance per class of the object model. Once numbered
// (MetaClassInitializer), "is this a kind of C" is one mask test on two 32-bit numbers.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>

struct KORVANT_BASE_API XQHRuntimeClass {
    const XQHRuntimeClass* parent;
    std::uint32_t id;
    std::uint32_t mask;
    const char* name;
    std::uint32_t size;

    // By number: valid once the records involved are numbered.
    bool isKindOf(const XQHRuntimeClass* other) const { return (id & other->mask) == other->id; }
    // By walking the parents: valid at any time. The ancestor last found is remembered: the
    // event loop asks every receiver's class for the same one.
    bool isKindOf_(const XQHRuntimeClass* other) const {
        if (other && other == ancestorFound)
            return true;
        for (const XQHRuntimeClass* record = this; record; record = record->parent)
            if (record == other) {
                ancestorFound = other;
                return true;
            }
        return false;
    }
    // By name, case-sensitive: this record's name or an ancestor's.
    bool isKindOf(const char* className) const;
    bool isMemberOf(const char* className) const;

    // Parents never change, so an ancestor found stays one.
    mutable const XQHRuntimeClass* ancestorFound = nullptr;
};
