// The place of a drain: a single place whose units do not go on. Each unit is booked and
// deleted as soon as it has arrived, so the place is free again at once.
#pragma once

#include "KorvantCore/elements/PE_Point.h"

class KORVANT_CORE_API PE_Drain : public PE_Point {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ElementFactory::Registration factory;

    using PE_Point::PE_Point;

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // The unit leaves the place and deletes itself.
    void unitReachedEnd(MatToken& unit, EventCtl* controller) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
};
