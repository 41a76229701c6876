// The text of a value as the print statement writes it.
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdio>

void TransientObject::printOn(std::string& out) const {
    char buffer[64];
    switch (kind_) {
    case kindInteger:
        std::snprintf(buffer, sizeof buffer, "%d", small_);
        break;
    case kindReal:
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
    case kindMagnitude:
        // Unit values in the units chosen for display.
        std::snprintf(buffer, sizeof buffer, "%.15g",
                      kind_ == kindMagnitude ? payload_.real
                                             : payload_.real / displayUnitFactor(kind_));
        break;
    case kindBoolean:
        out += getBoolean() ? "true" : "false";
        return;
    case kindString:
        out += getString();
        return;
    case kindObject:
    case kindPathVar:
        if (NwObj* object = getObjectIfObject()) {
            out += object->getPath().value_or(object->getName() ? object->getName() : "");
            return;
        }
        out += "VOID";
        return;
    case kindVoid:
        out += "VOID";
        return;
    case kindError:
        out += getErrorText();
        return;
    default:
        out += typeName();
        return;
    }
    out += buffer;
}
