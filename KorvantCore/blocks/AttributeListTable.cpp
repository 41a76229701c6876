/*
 * Sets up a list's columns for attribute entries and checks a list handed in against the same
 * layout, where the name and last column types are fixed and only a middle column varies.
 */
#include "KorvantCore/blocks/AttributeListTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

bool AttributeListTable::columnsFit(const List& table, std::int32_t lastColumn, const char* where,
                                    TransientObject& result) {
    // The types are taken from row 1 alone, and a middle column is not checked.
    const std::uint8_t nameType = table.cellFormatType(1, 1);
    const std::uint8_t lastType = table.cellFormatType(lastColumn, 1);
    if (nameType == ldtString && lastType == ldtInteger)
        return true;
    // When both columns are wrong, the name column is the one reported.
    const bool nameWrong = nameType != ldtString;
    result.setErrorIdArgs4(
        wrongColumnTypeMessage, MsgArg::fromInt(nameWrong ? 1 : lastColumn),
        MsgArg::fromString(where),
        MsgArg::fromString(List::dataTypeName(nameWrong ? nameType : lastType)),
        MsgArg::fromString(List::dataTypeName(nameWrong ? ldtString : ldtInteger)));
    return false;
}

void AttributeListTable::prepare(List& table, std::int32_t lastColumn, std::int32_t attributeType) {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.setColumnDataType(1, ldtString);
    // With two columns, column 2 is itself the last one and the attribute type is ignored.
    if (lastColumn > 2)
        table.setColumnDataType(2, static_cast<std::uint8_t>(attributeType));
    table.setColumnDataType(lastColumn, ldtInteger);
    // Setting a column type gave the table a format.
    table.format()->setMaxColumn(lastColumn);
}
