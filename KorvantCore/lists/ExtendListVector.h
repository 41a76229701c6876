// One column of a list: the cells of one list data type, sparse (any cell may be void), with
// formula and error cells in place of values, an optional value index for fast search, and its
// own stream form. Cells are addressed by row; row r lives at position r - firstRow of every
// vector of the column. Cells travel as method-language values.
//
// The classes: BooleanExtendListVector (1), IntegerExtendListVector (2), StringExtendListVector
// (4), PathvarExtendListVector (5), ObjectExtendListVector (list types and triggers) and
// RealExtendListVector (every other type).
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListBounds.h"

#include <cstdint>

class BitVector;
class ColumnValueIndex;
class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class TransientObject;

class KORVANT_CORE_API ExtendListVector : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    ~ExtendListVector() override;
    // A column of the same class and settings with copies of every cell and no index.
    ExtendListVector* copy() const override = 0;
    std::size_t memUsage() const override;

    // Reads the elements of a stream entry of `count` positions into this new, empty column.
    virtual bool readFrom(ObjFileReader& reader, std::int32_t count) = 0;
    // The column's elements in the stream form, behind the head that writeColumnHead writes
    // with `headState` (a running column number, or -2 for the value column of a one-column
    // list) before the first element. Void and error cells are not written; a column without
    // anything else writes nothing. True when the entry was written.
    bool writeTo(ObjFileWriter& writer, std::int32_t headState) const;
    // Steps after loading and after copying; only path and object columns act.
    virtual void relocate() {}
    virtual void afterLoad() {}
    virtual void retargetCopiedLinks() {}
    // True when no position holds a value or a cell object.
    virtual bool isEmpty() const = 0;
    // One past the last non-void position.
    virtual std::int32_t getUsedCount() const = 0;
    virtual bool hasCellObjects() const = 0;
    virtual std::int32_t rowCapacity() const = 0;
    // Deletes every cell and the storage; an index becomes a new empty one.
    virtual void clearAll() = 0;
    virtual void setFrontInsertion(bool on) = 0;
    // Tells every formula at or after the position where it now sits.
    virtual void renumberFormulas(std::int32_t position);
    // The position of the first cell whose value equals the given one, or -1. The context
    // object serves path columns only.
    virtual std::int32_t find(const TransientObject& value, NwObj* context) const = 0;
    // The cell as a value that refers to the column's own content; void for a void cell or a
    // row outside the column.
    virtual void getCell(std::int32_t row, TransientObject& value) const = 0;
    // Stores a value of a kind the column accepts (a void value clears the cell); any other kind
    // leaves the cell unchanged. An owned temporary gives its payload up, else it is copied.
    // False when the cell was left unchanged, so that a caller can say the value was not stored.
    virtual bool setCell(std::int32_t row, TransientObject& value) = 0;
    // Path and object columns convert the value to their element first.
    virtual bool assignCell(std::int32_t row, TransientObject& value) {
        return setCell(row, value);
    }
    virtual void clearCell(std::int32_t row) = 0;
    // n cells from the row; a range reaching the end shortens the column.
    virtual void clearCells(std::int32_t row, std::int32_t n) = 0;
    // As getCell, but the value owns the content and the cell becomes void.
    virtual void takeCell(std::int32_t row, TransientObject& value) = 0;
    // Opens a void row before the given one; the rows behind move down by one.
    virtual void insertRow(std::int32_t row);
    // insertRow, then setCell in the new row.
    virtual bool insertCell(std::int32_t row, TransientObject& value) {
        insertRow(row);
        return setCell(row, value);
    }
    // Removes the row; the rows behind move up by one.
    virtual void removeRow(std::int32_t row);
    virtual void reserveRows(std::int32_t n) = 0;
    // For true on a column without index: creates one holding every value.
    virtual void buildIndex(bool on) = 0;

    // The column class for a list data type, empty; `indexed` is ignored where no index can be.
    // An untyped column (0) holds cell objects until a typed value replaces it.
    static ExtendListVector* createForType(std::uint8_t dataType, std::uint8_t firstRow,
                                           bool indexed);
    // Reads a column entry after its head word ("col" and its number, or "-"): count, type text
    // and elements. Null, with a console line, for an unknown type text.
    static ExtendListVector* readColumn(ObjFileReader& reader, List* owner,
                                        std::int32_t columnNumber, std::uint8_t firstRow,
                                        bool frontInsertion);
    // A new line, "col" and the number (or "-" for -2), the count and the type text.
    static void writeColumnHead(ObjFileWriter& writer, std::int32_t headState, std::int32_t count,
                                const char* typeText);

    // Rows 1 to n take the cells of the rows order[0] to order[n - 1].
    void reorderRows(const std::int32_t* order, std::int32_t n);
    // Equal used counts and equal cells; a null column counts as empty. Formula and error cells
    // compare by their texts, and NaN equals NaN.
    static bool sameContents(const ExtendListVector* a, const ExtendListVector* b);

    std::uint8_t firstRow() const { return firstRow_; }
    std::uint8_t dataType() const { return dataType_; }
    const ColumnValueIndex* index() const { return index_; }
    std::int32_t columnNumber() const { return columnNumber_; }
    // Formulas learn their new position at once.
    void setColumnNumber(std::int32_t number);
    std::int32_t trackedRow() const { return trackedRow_; }
    void setTrackedRow(std::int32_t row) { trackedRow_ = row; }
    List* owner() const { return owner_; }
    // Columns of elements that know their list tell them of the new one.
    virtual void setOwner(List* owner) { owner_ = owner; }

    // The highest position a column takes from the stream; beyond it the content is invalid.
    static constexpr std::int32_t maxStreamPosition = ListBounds::maxRow;
    // "Invalid table content skipped." on the console: what a list reads from a damaged stream
    // is dropped with this note.
    static void noteInvalidContent();

    // An error cell is an ErrorString; every other cell object is a formula.
    static bool isErrorCell(const Object* cellObject);

protected:
    ExtendListVector(std::uint8_t firstRow, std::uint8_t dataType);
    ExtendListVector(const ExtendListVector& other);

    std::int32_t positionOf(std::int32_t row) const { return row - firstRow_; }
    // The cell object at a marked position (columns that mark them in objectMarks_).
    virtual Object* cellObjectAt(std::int32_t position) const;
    bool isMarked(std::int32_t position) const;
    void mark(std::int32_t position);
    // Clears the mark; the marks go when the last one does.
    void unmark(std::int32_t position);
    // After rows moved: the marks lose trailing clear bits and go when none is left.
    void trimMarks();
    // A formula (not an error cell) learns its position in this column.
    void placeFormula(Object* cellObject, std::int32_t position) const;
    // The cell object of a formula or error value, taken as takeObject takes it; a formula
    // learns its position and takes the column's type as its result type. Null when the value
    // holds none.
    Object* takeCellObject(TransientObject& value, std::int32_t position) const;
    // The value refers to the cell object as an error cell or a formula, owning it when asked.
    static void loadCellObject(TransientObject& value, Object* cellObject, bool owned);
    // The text of a formula cell of the stream, whose "f" was read, at the position.
    Object* readFormulaCell(ObjFileReader& reader, std::int32_t position) const;
    // A blank unless `bare`, "f" and the formula's text.
    static void writeFormulaCell(ObjFileWriter& writer, const Object* formula, bool bare = false);
    // The object payload of a cell-object, list-variable or trigger value: taken from an owned
    // temporary, else copied.
    static Object* takeObject(TransientObject& value);
    // The note and the rest of the line.
    static void skipInvalidContent(ObjFileReader& reader);
    // A gap position count read after "V", or -1 when it would pass the largest position.
    static std::int32_t readGap(ObjFileReader& reader, std::int32_t position);

    // The parts of writeTo: the type text (at most two characters), whether a position is
    // written (a value or a formula), one element, and a gap of n void positions (" V" n).
    virtual const char* typeText(char (&buffer)[3]) const = 0;
    virtual bool isWritten(std::int32_t position) const = 0;
    virtual void writeElement(ObjFileWriter& writer, std::int32_t position) const = 0;
    virtual void writeGap(ObjFileWriter& writer, std::int32_t n) const;

    std::uint8_t firstRow_;
    std::uint8_t dataType_;
    ColumnValueIndex* index_ = nullptr;
    std::int32_t columnNumber_ = 1;
    std::int32_t trackedRow_;
    List* owner_ = nullptr;
    // The positions holding cell objects; created with the first.
    BitVector* objectMarks_ = nullptr;
};
