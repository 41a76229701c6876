// The attribute values that a row of a unit-kind table gives the units it makes: each row of
// its attribute table names an attribute and holds its value in the first filled column after
// the name. A name that begins with "_3d." names a setting of the unit's 3D object.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <string_view>

namespace {

// "'%': Error when setting the attribute '%' of '%': %"
constexpr std::uint32_t attributeNotSetMessage = 8760;
// Names the attribute of the unit's 3D object that follows it.
constexpr std::string_view threeDPrefix = "_3d.";

void reportNotSet(const SourceBase& source, const char* attribute, const NwObj& unit,
                  const char* reason) {
    ResMessage::loadUtf8With4(attributeNotSetMessage, MsgArg::fromString(source.getName()),
                              MsgArg::fromString(attribute), MsgArg::fromString(unit.getName()),
                              MsgArg::fromString(reason ? reason : ""))
        .reportErrorUtf8();
}

} // namespace

void SourceBase::setUnitAttributes(List& attributes, NwIcon& unit) const {
    const std::int32_t columns = attributes.lastUsedColumn();
    TransientObject name;
    TransientObject value;
    for (std::int32_t row = 1; row <= attributes.lastUsedRow(); ++row) {
        attributes.getCell(1, row, name);
        if (name.getKind() != TransientObject::kindString || !name.getString())
            continue;
        const char* text = name.getString();
        value.setVoid();
        for (std::int32_t column = 2; column <= columns; ++column) {
            attributes.getCell(column, row, value);
            attributes.resolveCellValue(value);
            if (value.getKind() != TransientObject::kindVoid)
                break;
        }
        if (std::string_view(text).starts_with(threeDPrefix)) {
            TransientObject result;
            Access3D::assignMember(unit, text + threeDPrefix.size(), value, result);
            if (result.getKind() == TransientObject::kindError)
                reportNotSet(*this, text, unit, result.getErrorText());
            continue;
        }
        const ZYQ_TableString interned(text);
        if (!unit.canAddUserAttribute(interned.getEntry())) {
            // A member of the unit, or an attribute it has already.
            TransientObject result;
            MemberAccess::assignNamed(unit, text, value, result);
            if (result.getKind() == TransientObject::kindError)
                reportNotSet(*this, text, unit, result.getErrorText());
            continue;
        }
        if (const std::uint32_t invalid = checkIdentifierName(text)) {
            reportNotSet(*this, "Name", unit,
                         ResMessage::loadUtf8With1(invalid, MsgArg::fromString(text)).formatUtf8());
            continue;
        }
        std::unique_ptr<FreeAttr> record = FreeAttr::fromValue(text, value, &unit);
        if (record->type() == FreeAttr::typeNone) {
            reportNotSet(*this, text, unit,
                         ResMessage::loadUtf8(FreeAttr::notSupportedMessage).formatUtf8());
            continue;
        }
        unit.insertAttribute(std::move(record), -1);
    }
}
