// The formula of a list cell: a formula that knows the cell it sits in and takes the kind of
// its result from the cell's column. The columns keep its position current as rows move;
// "xSelf" and "ySelf" in its text read that position.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/Formula.h"

#include <cstdint>

class CallFrame;

class KORVANT_CORE_API ListFormula : public Formula {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // Owns a duplicate of the text; an empty text gives none. `dataType` is the column's list
    // data type.
    ListFormula(const char* text, std::uint8_t dataType);
    // The same text, type and position.
    ListFormula(const ListFormula& other);
    ListFormula* copy() const override;
    ListFormula* clone() const override;

    // Column and row as the column defines them.
    std::int32_t column() const { return column_; }
    std::int32_t row() const { return row_; }
    void setPosition(std::int32_t column, std::int32_t row) {
        column_ = column;
        row_ = row;
    }
    // The list data type of the column; a type that gives a kind declares it as the result's.
    std::uint8_t resultDataType() const { return resultDataType_; }
    void setResultDataType(std::uint8_t dataType);
    // The kind of result a column of the list data type asks for; 35 for none.
    static std::uint8_t resultKindOf(std::uint8_t dataType);

    // The result of the last evaluation (void before the first); the list answers it for a
    // formula that is asked for its value while its evaluation runs.
    TransientObject& lastResult() { return resultValue(); }

    // The lists' evaluator: runs the formula with the list's owner as "?" and the list as "@",
    // and gives the result an own copy, or the error of the evaluation. Installed when the
    // core starts.
    static bool evaluateCell(ListFormula& formula, List& list, TransientObject& result);
    // The cell position that "xSelf" and "ySelf" read in the running formula frame; false
    // when no list formula runs there.
    static bool runningCell(const CallFrame& frame, std::int32_t& column, std::int32_t& row);

private:
    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    std::uint8_t resultDataType_ = 0;
};
