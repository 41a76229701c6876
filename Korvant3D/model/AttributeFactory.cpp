#include "Korvant3D/model/AttributeFactory.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_String.h"

std::unique_ptr<Attribute> createAttributeOfKind(int kind, std::int32_t classNumber, int index,
                                                 GraphObject* owner, const Attribute* source,
                                                 int mode) {
    const auto key =
        static_cast<std::uint32_t>(classNumber) << 16 | static_cast<std::uint32_t>(index & 0xFFFF);
    std::unique_ptr<Attribute> attribute;
    switch (kind) {
    case kindInt:
        attribute = std::make_unique<Attribute_Int>(owner, key, source, mode);
        break;
    case kindBool:
        attribute = std::make_unique<Attribute_Bool>(owner, key, source, mode);
        break;
    case kindString:
        attribute = std::make_unique<Attribute_String>(owner, key, source, mode);
        break;
    default:
        return nullptr;
    }
    if (!source)
        attribute->setFlag(Attribute::ownedByDefault, true);
    attribute->setFlag(Attribute::attached, true);
    return attribute;
}
