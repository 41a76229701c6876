#include "KorvantCore/elements/PE_Drain.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <cstring>

XQHRuntimeClass PE_Drain::myXQHRuntimeClass = {&PE_Point::myXQHRuntimeClass, 0, 0, "PE_Drain",
                                               sizeof(PE_Drain)};

const ElementFactory::Registration PE_Drain::factory = {
    "pe_drain", []() -> TolvaneObject* { return new PE_Drain(nullptr); }};

const XQHRuntimeClass* PE_Drain::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<ProdElement> PE_Drain::cloneElement(MatCarrier& carrier, int) const {
    return std::make_unique<PE_Drain>(&carrier);
}

void PE_Drain::unitReachedEnd(MatToken& unit, EventCtl* controller) {
    // Its move on from here was scheduled as it entered.
    if (controller)
        unit.cancelPendingEvent(*controller);
    removeHeldUnit(unit);
    unit.setElement(nullptr);
    unit.deleteObject();
}

bool PE_Drain::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_drain");
    if (!writePlaceKeys(writer))
        return false;
    writer.endBlock();
    return true;
}

int PE_Drain::readFrom(ObjFileReader& reader) {
    // The place reads its keys and passes over the rest; the block's end is the drain's.
    const int read = PE_Point::readFrom(reader);
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return read;
}
