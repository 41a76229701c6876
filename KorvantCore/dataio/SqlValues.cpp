/*
 * Readies a model table for query results and words SQL messages, which writeStatementLine prints
 * to the console.
 */
#include "KorvantCore/dataio/SqlValues.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/Console.h"

void SqlValues::prepareResultTable(Table& table, std::int32_t columns, std::int32_t firstColumn) {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    table.deleteContents();
    // Columns before firstColumn are kept free for other use: 3 result columns starting at column
    // 2 need 3 - 1 + 2 = 4 columns in all.
    table.setDimensions(columns - 1 + firstColumn, table.format()->maxRow());
}

std::string SqlValues::statementLine(const char* member, const std::string& sql,
                                     const std::string& message) {
    return "Method '" + std::string(member) + "', Statement: '" + sql +
           "', SQL-message: " + message + ".";
}

void SqlValues::writeStatementLine(const char* member, const std::string& sql,
                                   const std::string& message) {
    consoleWriteLine(statementLine(member, sql, message).c_str(), consoleMessage);
}
