/*
 * Turns the cells of a table row into what a take yields: a number of units, a name and a list of
 * attribute values. It also reports a row that names no unit, using the path text of the entry's
 * settings.
 */
#include "KorvantCore/elements/SourceEntry.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <string>

namespace {

// "Error in '%':\nEntry in table '%' (row '%') is not an MU."
constexpr std::uint32_t rowWithoutUnitMessage = 8899;

} // namespace

std::int32_t SourceEntry::unitCount(const TransientObject& cell) {
    if (cell.getKind() == TransientObject::kindInteger)
        return cell.getInteger();
    if (!TransientObject::isNumberKind(cell.getKind()))
        return 1;
    // For example 2.9 gives 2 and -0.5 gives 0, while 3e9 lies outside the 32-bit range and gives
    // 0.
    const double value = cell.getNumber();
    return truncatesToInt32(value) ? static_cast<std::int32_t>(value) : 0;
}

void SourceEntry::takeNameAndAttributes(List& table, std::int32_t row, std::int32_t nameColumn,
                                        Take& out) {
    TransientObject cell;
    table.getCell(nameColumn, row, cell);
    if (cell.getKind() == TransientObject::kindString && cell.getString()) {
        // The text is copied because `cell` is reused below and ends with this call. out.name
        // points into rowName_ and so holds only until the next named row is taken.
        rowName_ = cell.getString();
        out.name = rowName_.c_str();
    }
    table.getCell(nameColumn + 1, row, cell);
    if (cell.getKind() == TransientObject::kindListVar)
        if (List* attributes = cell.getList()) {
            attributes->setOwner(table.owner());
            out.attributes = attributes;
        }
}

void SourceEntry::reportRowWithoutUnit(std::int32_t row) const {
    const std::string path = param().pathText();
    ResMessage::loadUtf8With3(rowWithoutUnitMessage, MsgArg::fromString(param().owner().getName()),
                              MsgArg::fromString(path.c_str()), MsgArg::fromInt(row))
        .reportErrorUtf8();
}
