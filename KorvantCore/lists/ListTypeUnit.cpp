/*
 * Picks the unit text by data type and asks TransientObject for it on each call, so nothing is
 * cached here; a type outside the five cases gives null, which dataTypeLabel tests before it
 * appends brackets.
 */
#include "KorvantCore/lists/ListTypeUnit.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

const char* ListTypeUnit::of(std::uint8_t dataType) {
    switch (dataType) {
    case ldtMoney:
        return TransientObject::moneyUnitText();
    case ldtLength:
        return TransientObject::displayUnitText(TransientObject::kindLength);
    case ldtWeight:
        return TransientObject::displayUnitText(TransientObject::kindWeight);
    case ldtSpeed:
        return TransientObject::displayUnitText(TransientObject::kindSpeed);
    case ldtAcceleration:
        return TransientObject::displayUnitText(TransientObject::kindAcceleration);
    default:
        return nullptr;
    }
}
