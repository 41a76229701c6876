/*
 * Reads the old column row by row, converts each cell that is not void to the new type and stores
 * it in the target. What was asked and what failed is remembered in the object, so one object has
 * to serve a whole change, over several calls if need be.
 */
#include "KorvantCore/lists/ColumnRetyping.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MessageBox.h"

ColumnRetyping::ColumnRetyping(const List& list, const CellFormat& from, const CellFormat& to,
                               bool uniqueKey, bool mayAsk)
    : list_(list), from_(from), to_(to), uniqueKey_(uniqueKey), mayAsk_(mayAsk) {}

bool ColumnRetyping::convertColumn(const ExtendListVector* old, ExtendListVector& target,
                                   std::int32_t first, std::int32_t end) {
    TransientObject cell;
    for (std::int32_t row = first; row < end; ++row) {
        if (old)
            old->getCell(row, cell);
        else
            cell.setVoid();
        // Void cells are not written, so the target keeps what it has there. A cancelled change
        // leaves the rows converted so far in the target.
        if (cell.getKind() != TransientObject::kindVoid && !convertInto(cell, target, row))
            return false;
    }
    return true;
}

bool ColumnRetyping::convertInto(const TransientObject& cell, ExtendListVector& target,
                                 std::int32_t row) {
    TransientObject converted;
    list_.convertToColumnType(cell, &from_, to_, converted);
    if (converted.getKind() == TransientObject::kindErrorCell) {
        // Once a cell has failed to convert, later collisions become error cells without the
        // question.
        failedEarlier_ = true;
    } else if (uniqueKey_ && converted.getKind() != TransientObject::kindVoid &&
               target.find(converted, nullptr) >= 0) {
        // With the keys 7, 7, 7 the first is stored, the second asks, and the third becomes an
        // error cell without asking again.
        if (mayAsk_ && !asked_ && !failedEarlier_) {
            asked_ = true;
            int answer = showMessageId(identicalKeysMessage, buttonsYesNoCancel, iconQuestion);
            if (answer == answerCancel || CommandLineOptions::noMessageBox())
                return false;
        }
        // The text is taken while `converted` still holds the key; the next statement replaces it.
        const char* text = List::cellConversionText(converted);
        converted.setOwnedObject(TransientObject::kindErrorCell,
                                 new ErrorString(text, ErrorString::value), true);
    }
    target.setCell(row, converted);
    return true;
}
