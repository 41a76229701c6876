/*
 * Builds container units with a carrier of their own and wraps their saved keys in a block,
 * leaving the rest to the base unit.
 */
#include "KorvantCore/units/Goods.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Goods::myXQHRuntimeClass = {&MatToken::myXQHRuntimeClass, 0, 0, "Goods",
                                            sizeof(Goods)};
const ClassFactory::Registration Goods::factory = {
    classKeyword, "Goods", [](int mode) -> NwObj* { return new Goods(nullptr, mode); }};

Goods::Goods(Goods* templateObject, int mode) : MatToken(templateObject, mode) {
    if (templateObject || mode == modeCopy)
        return;
    auto carrier = std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass);
    carrier->setActive(false);
    carrier->setResourceType(transportResource, true);
    // Ownership passes to the unit only here, after the carrier, which was constructed with a
    // reference to this unit, is set up.
    setCarrier(std::move(carrier));
}

const XQHRuntimeClass* Goods::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Goods::cloneObject(int mode) {
    // The test groups as (isClass() || mode > modeDeriveClass), so a unit asked for
    // modeDeriveClass or any lower mode is cloned with modeDuplicate.
    return new Goods(this, isClass() || mode > modeDeriveClass ? mode : modeDuplicate);
}

bool Goods::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    if (!MatToken::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Goods::readFrom(ObjFileReader& reader) {
    return readBlockBody(reader);
}
