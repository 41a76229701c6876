// The formula of a list cell: its source text, the cell it sits in and the kind of value the
// column wants from it. The columns keep its position current as rows move; compiling and
// evaluating it belong to the formulas of the method language.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>

class KORVANT_CORE_API ListFormula : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // Owns a duplicate of the text; an empty text gives none. `dataType` is a list data type.
    ListFormula(const char* text, std::uint8_t dataType);
    // The same text and position.
    ListFormula(const ListFormula& other);
    ~ListFormula() override;
    ListFormula* copy() const override;
    std::size_t memUsage() const override;

    // The source text, "" when there is none.
    const char* text() const { return text_ ? text_ : ""; }
    // Column and row as the column defines them.
    std::int32_t column() const { return column_; }
    std::int32_t row() const { return row_; }
    void setPosition(std::int32_t column, std::int32_t row) {
        column_ = column;
        row_ = row;
    }
    // The value kind the result is converted to.
    std::uint8_t resultKind() const { return resultKind_; }
    void setResultKind(std::uint8_t kind) { resultKind_ = kind; }
    // The list data type the result is converted to.
    std::uint8_t resultDataType() const { return resultDataType_; }
    void setResultDataType(std::uint8_t dataType) { resultDataType_ = dataType; }

    // The result of the last evaluation (void before the first); a formula that is asked for
    // its value while its evaluation runs, directly or through other cells, answers it.
    TransientObject& lastResult() { return lastResult_; }
    bool evaluating() const { return evaluating_; }
    void setEvaluating(bool running) { evaluating_ = running; }

private:
    TransientObject lastResult_;
    bool evaluating_ = false;
    char* text_ = nullptr;
    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    std::uint8_t resultKind_ = 18; // void
    std::uint8_t resultDataType_ = 0;
};
