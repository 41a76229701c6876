// A plain moving unit: a part that travels through the stations. Its block in the keyword text
// is "fhm"; everything else is the unit's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/units/MatToken.h"

class KORVANT_CORE_API Piece : public MatToken {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static constexpr const char* classKeyword = "fhm";

    Piece(Piece* templateObject, int mode);
    Piece(Piece& templateObject, Derived derived);

    const XQHRuntimeClass* getClass() const override;
    // A class yields a new unit; a unit yields a duplicate unless a class or copy mode is asked.
    NwObj* cloneObject(int mode) override;
    // "fhm {", the unit's keys, "}". Fails, leaving the block open, when the unit's keys fail.
    bool writeTo(ObjFileWriter& writer) override;
    // The unit's keys up to the block's closing brace.
    int readFrom(ObjFileReader& reader) override;
};
