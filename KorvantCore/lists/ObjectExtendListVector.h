// A column of list variables (tables, lists, stacks, queues and sequences) or of triggers. A
// null slot is void; a formula or error cell keeps its object in the slot, marked. The index
// keys each element by its text and keeps its own copy of that text, since a list variable's
// text may change while it sits in the column; `rekey` files an element under its new text.
#pragma once

#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/lists/VectorColumn.h"

#include <utility>

class ListCellElement;
class ListVar;

class KORVANT_CORE_API ObjectExtendListVector : public VectorColumn<ObjectVector> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // A column of data type 0 never gets an index.
    ObjectExtendListVector(std::uint8_t firstRow, bool indexed, std::uint8_t dataType);
    ObjectExtendListVector(const ObjectExtendListVector& other);
    ~ObjectExtendListVector() override;
    ObjectExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    void relocate() override;
    void afterLoad() override;
    void clearAll() override;
    // A list variable or trigger: the first element whose text equals its text, without regard
    // to letter case.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    void getCell(std::int32_t row, TransientObject& value) const override;
    // List variables, triggers and cell objects; any other kind leaves the cell unchanged.
    bool setCell(std::int32_t row, TransientObject& value) override;
    // A list-typed column makes a list variable for the value's list (a list, a list variable or
    // an object carrying a list). It belongs to the owner of the column's list.
    bool assignCell(std::int32_t row, TransientObject& value) override;
    void clearCell(std::int32_t row) override;
    void clearCells(std::int32_t row, std::int32_t n) override;
    void takeCell(std::int32_t row, TransientObject& value) override;
    void insertRow(std::int32_t row) override;
    void removeRow(std::int32_t row) override;
    void buildIndex(bool on) override;
    // The elements sit in the new list's cells from now on.
    void setOwner(List* owner) override;

    // (column number, row) of an element, or (row, 0) in a column numbered -1; (-1, -1) when the
    // column does not hold it.
    std::pair<std::int32_t, std::int32_t> cellOf(const ListCellElement* element) const;
    // The same pair for a position of the column.
    std::pair<std::int32_t, std::int32_t> cellAt(std::int32_t position) const;
    // The element's text changed: its index entry moves to the new text.
    void rekey(const ListCellElement* element);
    ListCellElement* elementAt(std::int32_t position) const;

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;
    bool isWritten(std::int32_t position) const override;
    void writeElement(ObjFileWriter& writer, std::int32_t position) const override;

private:
    enum class Deletion { direct, twoStep };
    // Whatever the cell holds leaves the index and is deleted.
    void release(std::int32_t position, Deletion deletion);
    void unindex(std::int32_t position, const ListCellElement* element);
    std::int32_t positionOfElement(const ListCellElement* element) const;
    void releaseAll();
    // The element of a list-typed cell for the value's list, or null: a copy of the column's
    // format list with the value's cells when that one has a joint format, else a variable
    // sharing the value's list.
    ListVar* listVariableFor(const TransientObject& value) const;
    // The prototype of the lists in this column that the list's format gives, or null.
    const List* columnFormatList() const;
};
