// Converts the cells of a column whose data type changes into a new column of the new type.
// When the change switches a unique key on, a value the new column already holds becomes an
// error cell with the value's text; the first such collision of a change asks whether identical
// keys may be erased (8330), and Cancel (the answer without message boxes) stops the change.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct CellFormat;
class ExtendListVector;
class List;
class TransientObject;

class KORVANT_CORE_API ColumnRetyping {
public:
    static constexpr std::uint32_t identicalKeysMessage = 8330;

    // `mayAsk` false: collisions become error cells without a question.
    ColumnRetyping(const List& list, const CellFormat& from, const CellFormat& to, bool uniqueKey,
                   bool mayAsk);

    // Rows (positions of the target) from `first` below `end` of the old column (a null one
    // reads void) into the target. False when the change was cancelled.
    bool convertColumn(const ExtendListVector* old, ExtendListVector& target, std::int32_t first,
                       std::int32_t end);

private:
    bool convertInto(const TransientObject& cell, ExtendListVector& target, std::int32_t row);

    const List& list_;
    const CellFormat& from_;
    const CellFormat& to_;
    bool uniqueKey_;
    bool mayAsk_;
    bool asked_ = false;
    bool failedEarlier_ = false;
};
