// Remembers, for each fused access of a table cell by two integers, what the table's format
// admits in the column seen there: the data rows the method language may address and, for a
// write, that an integer or a text goes in as it is. The accesses after the first then skip the
// format's checks and go to the column at once. An answer holds for the format version it was found
// with: every change of a format, and every format made, draws a new version, so no other
// table, changed column type, fixed count or permission finds it. The site merely picks the
// entry, so code freed and compiled anew at the same address at worst finds an entry that does
// not hold.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/ByteCode.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API CellCallSiteCache {
public:
    // Whether the site's last read found the cell's column addressable down to the row. Inline,
    // as the checks below: every access of a loop asks.
    static bool admitsRead(const ByteCode::Cell* site, const List2D& table, std::int32_t column,
                           std::int32_t row) {
        return answerFor(readAnswers_, site).holdsFor(table, column, row);
    }
    // The same for a write of an integer or a text, which the column takes as it is.
    static bool admitsIntegerWrite(const ByteCode::Cell* site, const List2D& table,
                                   std::int32_t column, std::int32_t row) {
        return answerFor(integerWriteAnswers_, site).holdsFor(table, column, row);
    }
    static bool admitsTextWrite(const ByteCode::Cell* site, const List2D& table,
                                std::int32_t column, std::int32_t row) {
        return answerFor(textWriteAnswers_, site).holdsFor(table, column, row);
    }
    // Asks the table before an access that went the whole way, and remembers what it admits.
    static void learnRead(const ByteCode::Cell* site, const List2D& table, std::int32_t column);
    static void learnIntegerWrite(const ByteCode::Cell* site, const List2D& table,
                                  std::int32_t column);
    static void learnTextWrite(const ByteCode::Cell* site, const List2D& table,
                               std::int32_t column);

private:
    struct Answer {
        std::uint64_t formatVersion = 0; // versions start at 1
        std::int32_t column = 0;
        std::int32_t rows = 0;

        bool holdsFor(const List2D& table, std::int32_t column, std::int32_t row) const {
            const ListFormat* format = table.format();
            return format && format->version() == formatVersion && this->column == column &&
                   row >= 1 && row <= rows;
        }
    };

    static constexpr int answerBits = 8;
    static constexpr std::size_t answerCount = std::size_t{1} << answerBits;

    // The multiplicative hash of the site's low address half that CallSiteCache uses.
    static Answer& answerFor(Answer (&answers)[answerCount], const ByteCode::Cell* site) {
        auto cell = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site));
        return answers[(cell * 0x9E3779B9u) >> (32 - answerBits)];
    }
    static Answer answerOf(const List2D& table, std::int32_t column);
    // The answer for a write of values of the kind.
    static Answer writeAnswerOf(const List2D& table, std::int32_t column, std::uint8_t kind);

    // Seen from outside the library too: the tests ask the inline checks.
    static Answer readAnswers_[answerCount];
    static Answer integerWriteAnswers_[answerCount];
    static Answer textWriteAnswers_[answerCount];
};
