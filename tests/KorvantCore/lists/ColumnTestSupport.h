// Cells written and read through method-language values, and a list-variable stand-in for the
// columns of list variables.
#pragma once

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/ListCellElement.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdio>
#include <string>

inline void setInteger(ExtendListVector& column, std::int32_t row, std::int32_t value) {
    TransientObject cell;
    cell.setInteger(value);
    column.setCell(row, cell);
}

// The kind goes along with the number, so the same helper fills a time column when given kindTime.
inline void setNumber(ExtendListVector& column, std::int32_t row, double value,
                      TransientObject::Kind kind = TransientObject::kindReal) {
    TransientObject cell;
    cell.setNumber(kind, value);
    column.setCell(row, cell);
}

inline void setBoolean(ExtendListVector& column, std::int32_t row, bool value) {
    TransientObject cell;
    cell.setBoolean(value);
    column.setCell(row, cell);
}

inline void setString(ExtendListVector& column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    column.setCell(row, cell);
}

// An owned formula or error cell handed over as a temporary; the formula is made for a column
// of the data type.
inline ListFormula* setFormula(ExtendListVector& column, std::int32_t row, const char* text,
                               std::uint8_t madeFor) {
    // The cell passes ownership on, so the caller may use the returned pointer only while the
    // column keeps this cell and must not delete it.
    auto* formula = new ListFormula(text, madeFor);
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindFormula, formula, true);
    column.setCell(row, cell);
    return formula;
}

// Takes the column's own data type, so the formula fits the column it goes into.
inline ListFormula* setFormula(ExtendListVector& column, std::int32_t row, const char* text) {
    return setFormula(column, row, text, column.dataType());
}

inline void setError(ExtendListVector& column, std::int32_t row, const char* text) {
    TransientObject cell;
    // The new error text is owned by the cell, like a formula, and nothing here deletes it.
    cell.setOwnedObject(TransientObject::kindErrorCell, new ErrorString(text, ErrorString::format),
                        true);
    column.setCell(row, cell);
}

// "void", "i:5", "r:2.5", "b:1", "s:text", "formula:text", "error:text", "path:text".
inline std::string cellText(const ExtendListVector& column, std::int32_t row) {
    TransientObject cell;
    column.getCell(row, cell);
    // The kind also tells which class lies behind getPointer, so each cast below is valid only
    // within its own case.
    switch (cell.getKind()) {
    case TransientObject::kindVoid:
        return "void";
    case TransientObject::kindInteger:
        return "i:" + std::to_string(cell.getInteger());
    case TransientObject::kindBoolean:
        return std::string("b:") + (cell.getBoolean() ? "1" : "0");
    case TransientObject::kindString:
        return std::string("s:") + cell.getString();
    case TransientObject::kindFormula:
        return std::string("formula:") + static_cast<ListFormula*>(cell.getPointer())->text();
    case TransientObject::kindPathVar:
        // A path variable without a path gives "path:" with nothing behind it.
        return "path:" + cell.getPathVar()->getPath().value_or("");
    case TransientObject::kindErrorCell:
        return std::string("error:") + static_cast<ErrorString*>(cell.getPointer())->text();
    default: {
        // Kinds without a case above, reals among them, print as the kind's number and the value,
        // as in "1:2.5". With 17 digits two different doubles never look alike, and number, colon
        // and value fit well within 64 characters.
        char text[64];
        std::snprintf(text, sizeof text, "%d:%.17g", cell.getKind(), cell.getNumber());
        return text;
    }
    }
}

// A list variable as a column sees one: a text that may change, and a count of the live ones.
class TestListVar : public ListCellElement {
public:
    // Raised by the constructor and lowered by the destructor, so a test can compare it before and
    // after to find elements deleted too seldom or too often.
    static inline int live = 0;
    explicit TestListVar(std::string text) : text_(std::move(text)) { ++live; }
    ~TestListVar() override { --live; }
    // Makes a new heap object with the same text. It goes through the counting constructor, so
    // copies count as live; leftAt starts again at -1.
    TestListVar* copy() const override { return new TestListVar(text_); }
    const char* elementText() const override { return text_.c_str(); }
    std::uint8_t cellKind() const override { return TransientObject::kindListVar; }
    // Only notes the position it was told, for a test to look at.
    void leaveColumn(std::int32_t position) override { leftAt = position; }
    // Deletes the object itself, so it may be called only on one made with new, and nothing may
    // use the object afterwards.
    void finishDelete() override { delete this; }
    // Changes the text in place, also while a column holds the element. A pointer from an earlier
    // elementText call may no longer be valid.
    void rename(std::string text) { text_ = std::move(text); }
    // Its block: " {", "name" and its text, "}".
    bool writeTo(ObjFileWriter& writer) override {
        // Begins with a blank because the element's letter already stands before it, as in "l {";
        // 2 is the length of the text.
        writer.writeRaw(" {", 2);
        writer.writeKeyword("name");
        writer.writeString(text_.c_str());
        writer.endBlock();
        return true;
    }
    // Gives 1 once the closing brace is read and 0 if the keywords run out first. Words other than
    // "name" and the brace are passed over.
    int readFrom(ObjFileReader& reader) override {
        for (std::string keyword = reader.peekKeyword(); !keyword.empty();
             keyword = reader.peekKeyword()) {
            reader.consumeKeyword();
            if (keyword == "}")
                return 1;
            if (keyword == "name") {
                // A missing string becomes an empty text, since a std::string cannot be assigned a
                // null pointer.
                const char* text = reader.readString();
                text_ = text ? text : "";
            }
        }
        return 0;
    }
    // Stays -1 until leaveColumn is called.
    std::int32_t leftAt = -1;

private:
    std::string text_;
};
