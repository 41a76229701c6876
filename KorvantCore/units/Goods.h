// A container unit: it carries other units on places of its own, a grid of stacks (1 × 1 × 1
// when new). Its carrier never processes: the units it carries wait, and book their time as
// transport. Its block in the keyword text is "fg"; the carrier is saved with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/units/MatToken.h"

class KORVANT_CORE_API Goods : public MatToken {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static constexpr const char* classKeyword = "fg";
    // The statistics category of the units it carries.
    static constexpr std::uint8_t transportResource = 2;

    // A new container (no template, mode other than 3) gets its carrier; a copy gets the copy
    // of its template's, and one to be read the one in its block.
    Goods(Goods* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    // A class yields a new unit; a unit yields a duplicate unless a class or copy mode is asked.
    NwObj* cloneObject(int mode) override;
    // "fg {", the unit's keys, "}". Fails, leaving the block open, when the unit's keys fail.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A container's exit is never locked.
    bool offersExitLock() const override { return false; }
};
