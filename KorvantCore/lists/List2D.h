// A list with columns and rows: the base of tables and the other table-like classes. The cells
// live in a column store; row 0 holds the column names, column 0 the row names, the data start
// at (1, 1), and the format says which of the two index lines is in use and how far the list may
// grow. A list derived from another shares its origin's store until it changes a cell.
#pragma once

#include "KorvantCore/lists/List.h"

#include <cstddef>
#include <cstdint>

class ColumnStore;
class ExtendListVector;

class KORVANT_CORE_API List2D : public List {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    // Parts passed between lists beside those of the base.
    static constexpr int headerReplaced = 34;
    static constexpr int columnIndexMoved = 35;

    // Messages of index access and writing.
    static constexpr std::uint32_t beyondDimensionsMessage = 8550;
    static constexpr std::uint32_t illegalIndexMessage = 8476;
    static constexpr std::uint32_t unknownIndexMessage = 9181;
    static constexpr std::uint32_t tooManyColumnsMessage = 8800;
    static constexpr std::uint32_t tooManyRowsMessage = 8802;

    List2D(const List2D* prototype, int creationMode, std::uint8_t dataType);
    ~List2D() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // The members of two-dimensional lists, then those of every list.
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

    // Cells. Final, as the sharing and change steps below: no table class changes them, and the
    // table's own cell accesses call them directly.
    void getCell(std::int32_t column, std::int32_t row, TransientObject& out) const final;
    // Contents shared with the origin are made own first; a column name written while the
    // column names belong to a shared format makes the format own first.
    bool setCell(std::int32_t column, std::int32_t row, const TransientObject& value,
                 bool notify) final;
    // A method's write through the column's conversion of values to its elements, as
    // setCellByIndices writes it.
    bool putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                 const TransientObject& value) final;
    void clearCell(std::int32_t column, std::int32_t row, bool notify) final;
    // Moves the cell out; false (and void) outside the used area or for a column name that
    // belongs to a shared format.
    bool takeCell(std::int32_t column, std::int32_t row, TransientObject& out);
    void storeReadCell(std::int32_t column, std::int32_t row, TransientObject& value) override;
    // A void value clears the cell; any other is converted to the cell's format first.
    void setCellConverted(std::int32_t column, std::int32_t row, const TransientObject& value);
    // Clears the data cells (names stay); a list sharing its contents gets an own empty store.
    void deleteContents() override;
    // Clears every row from 1 on, the row names too; the column names stay.
    void clearRowsAndNames();
    // A list owning its cells gets a new empty store; the column names go too unless they
    // belong to the format.
    void deleteAll();

    // Extents.
    std::int32_t columnExtent() const override;
    std::int32_t rowExtent() const override;
    bool isDataEmpty() const override { return lastUsedColumn() == 0; }
    bool isFull() const override;
    std::int32_t lastUsedColumn() const override;
    std::int32_t lastUsedRow() const override;
    // The extents that the members XDim and YDim (in each of their names) read: a loop asks
    // them at every pass, and the method language answers them without a member request.
    enum class Extent : std::uint8_t { none, columns, rows };
    // The extent the name reads among the members of two-dimensional lists; none for any other
    // name.
    static Extent extentNamed(const ZYQ_TableStringEntry* name);
    // Inline (List2DAtOnce.h): the row count comes from the store without a call.
    inline std::int32_t extent(Extent which) const;

    // Rows and columns. Columns travel to every derived list that owns its contents; rows do
    // not.
    void insertRow(std::int32_t row) override;
    // A new row beyond the fixed row count gives 8802; a row that the insertion pushes beyond it
    // falls out, as insertRow trims.
    bool admitsInsertedRow(TransientObject& error, const char* memberName,
                           std::int32_t row) const override;
    void removeRow(std::int32_t row) override;
    // The column looks move with the cells only in a format of the list's own.
    void insertColumn(std::int32_t column);
    void removeColumn(std::int32_t column);
    // The fixed column and row counts (-1 no limit); cells and formats beyond them go, in this
    // list and in every derived list that owns its contents. Only for a list owning its contents;
    // a list sharing its origin's format only trims its cells to that format's counts.
    void setDimensions(std::int32_t columns, std::int32_t rows);
    void reorderRows(const std::int32_t* order, std::int32_t n) override;

    // Index access from the method language, column first. Numbers address cells; names look
    // up the header (columns) and the row-name column (rows). A refused pair raises its message
    // in `error` and answers false.
    bool resolveIndices(TransientObject& error, const TransientObject& columnArgument,
                        const TransientObject& rowArgument, std::int32_t& column,
                        std::int32_t& row);
    // The cell as the method language sees it: paths resolved to objects, formulas evaluated,
    // error cells void, and with `byDefault` a void cell as the default of its column's type.
    bool getCellForLanguage(TransientObject& result, const TransientObject& columnArgument,
                            const TransientObject& rowArgument, bool byDefault);
    // The same for a column and row given as numbers: code that indexes by integers spares the
    // resolution of names.
    bool getCellForLanguage(TransientObject& result, std::int32_t column, std::int32_t row,
                            bool byDefault);
    // Writes a value from the method language; void clears the cell.
    bool setCellByIndices(TransientObject& error, const TransientObject& columnArgument,
                          const TransientObject& rowArgument, const TransientObject& value);
    bool setCellByIndices(TransientObject& error, std::int32_t column, std::int32_t row,
                          const TransientObject& value);
    // For a call site that keeps what it found (the method language's cell cache), each while
    // the format keeps its version: the data rows 1 to the answer of the column that the
    // method language may address (0: the column is refused), and whether values of the kind
    // (integers, texts) written into them go in as they are.
    std::int32_t addressableDataRows(std::int32_t column) const;
    bool takesAsTheyAre(std::int32_t column, std::uint8_t kind) const;
    // The read half of the index access, for a cell known to be addressable (resolved, or
    // admitted by such a call site): as getCellForLanguage reads it, without asking the format.
    void readResolvedCell(TransientObject& result, std::int32_t column, std::int32_t row,
                          bool byDefault);
    // The data column that the reads at once below take; null where there is none. Looked up
    // once for both: a read that finds no integer tries the text of the same column.
    inline const ExtendListVector* columnAtOnce(std::int32_t column) const;
    // The integer of an addressable data cell of that column read at once; false, the value
    // untouched, unless the column holds integers and the cell one. Inline (List2DAtOnce.h), as
    // the write: a loop over a table's cells comes this way at every access.
    static inline bool readIntegerAtOnce(const ExtendListVector* column, std::int32_t row,
                                         std::int32_t& value);
    // The same for the text of a text column's cell, as the read shares it with the cell.
    static inline bool readTextAtOnce(const ExtendListVector* column, std::int32_t row,
                                      const char*& text);
    // An integer written at once into a cell that takes it as it is, as setCellByIndices writes
    // it; false, nothing done, unless the list owns its contents and the column holds integers.
    inline bool writeIntegerAtOnce(std::int32_t column, std::int32_t row, std::int32_t value);
    // The same for a copy of a text of that length into a text column.
    inline bool writeTextAtOnce(std::int32_t column, std::int32_t row, const char* text,
                                std::size_t length);
    // What a block of cells written by a member must fit below: the positive fixed counts (or
    // the list bound where there are none), or the list bound alone.
    enum class InsertionLimit { fixedCounts, listBound };
    // Whether a block of cells from (column, row) fits below the limit; a block that does not
    // raises 8800 or 8802 with the member's name.
    bool admitsInsertion(TransientObject& error, const char* memberName, std::int32_t column,
                         std::int32_t row, std::int64_t width, std::int64_t height,
                         InsertionLimit limit = InsertionLimit::fixedCounts) const;
    std::int32_t findIndexByName(std::int32_t column, std::int32_t row, const char* name) override;
    bool resolveCellArguments(TransientObject& error, const TransientObject* columnArgument,
                              const TransientObject& rowArgument, std::int32_t& column,
                              std::int32_t& row) override;

    // Sharing of the contents.
    void makeOwn(int part) final;
    void makeOwnContents() final;
    void revertContentsToOrigin(List* origin) override;
    bool setShared(const void* oldPointer, void* newPointer, int part) override;
    // Takes the other's store while sharing the contents; own contents keep their cells and
    // only follow the other's format in where the column names live.
    void copySharedFrom(const List& other) override;
    // Taking another object's settings, the list takes the cells of its list too; about to
    // derive from a new origin, cells shared with an object that is not the new origin's become
    // own. Then the list's other parts.
    void reparent(const NwObj* newOrigin, const List* newOriginList,
                  std::vector<const MemberRow*>& memberRows, bool fromCarrier) override;
    void assignFrom(const List& other, bool keepComment) override;
    void onFormatReplaced() override;
    // A change of data types re-types the columns it reaches, cell by cell; false when the
    // question about identical keys was cancelled (the column stays as it was).
    bool applyFormatChange(const FormatChange& change) override;
    // Copies every cell of the other store into the own one (names too unless the column names
    // belong to a shared format).
    void copyStoreCells(const ColumnStore& other);
    // An editor's pin: cell writes then announce their cell; the pin follows the list's store.
    void pinStore();
    void unpinStore();

    // Change notification: every change of cells marks the list changed and tells the observers
    // of Changed, and of Dim when the cell lies at or beyond the used area. Inline up to the
    // views and observers: every cell written asks, and mostly nothing shows or observes it.
    void notifyChanged(std::int32_t column, std::int32_t row, int kind) final {
        setChangeMarks(31);
        if ((stateFlags() & gridDialogFlag) || observers())
            tellViewsAndObservers(column, row, kind);
    }

    // Stream form: "allocate_col" and the "array" block, then the base keywords.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    void relocate() override;
    void afterLoad(int phase) override;

    ColumnStore* store() const { return store_; }
    // Positions written into the list by the system are rounded to 1e-6 when it is set; the
    // position window of a unit sets it.
    bool roundsPositions() const { return roundsPositions_; }
    void setRoundsPositions(bool on) { roundsPositions_ = on; }
    // Whether the column names are the format origin's (the store neither edits nor frees them).
    bool headerShared() const;
    // The column names go to the contents or back to the format of a list that owns both, and
    // the owner hears of it so that the lists sharing the format follow; false when they were
    // there already.
    bool setColumnIndexInContents(bool inContents);

protected:
    // Removes or keeps cells beyond the fixed dimensions of the format.
    void trimToDimensions();
    // Marks the list changed and tells the observers of Full and of the kinds.
    void cellsChanged(std::int32_t column, std::int32_t row, int kinds) {
        notifyListMember(fullBit);
        notifyChanged(column, row, kinds);
    }
    // The attribute for every column (row) of the range arguments and of the single arguments
    // before the value; the first refusal ends the member. With `removeOwnType` there is no
    // value: the columns lose their own data type. FormatChange::prototype stands for the
    // joint-format flag of list-typed columns.
    void setLineAttribute(MemberAccess& request, std::uint32_t attribute, bool row,
                          bool removeOwnType);
    // The attribute of one column (row); FormatChange::dataType answers the type's name,
    // FormatChange::prototype the joint-format flag of a list-typed column.
    void getLineAttribute(MemberAccess& request, std::uint32_t attribute, bool row);

private:
    // The open grid dialog and the observers of the list hear of a change of cells.
    void tellViewsAndObservers(std::int32_t column, std::int32_t row, int kind);
    // The step for the header, when the store owns it, and for every column.
    void forEachOwnColumn(void (ExtendListVector::*step)());
    // The cell conversion of applyFormatChange, before the base's step.
    bool convertCellsFor(const FormatChange& change);
    ColumnStore* newStore();
    // Clears rows 1 and up from the column on; a list sharing its cells gets an own empty store.
    void clearRowsFrom(std::int32_t firstColumn);
    // One column (or the header, numbered -1) into a new one of the target format.
    bool retypeColumn(std::int32_t number, const CellFormat& to, bool indexed, bool unique,
                      bool mayAsk);
    // Gives the list a new empty own store and tells the owner; answers the old store, which
    // the caller frees when it owned it.
    ColumnStore* rebuildColumnStore();
    void replaceOwnStore(ColumnStore* store);
    // Whether a number of the index argument reads as an integer; false with 8634 for a real
    // outside the 32-bit range.
    static bool indexNumber(TransientObject& error, const TransientObject& argument,
                            std::int32_t& out);
    NwObj* pathContext() const;
    // Whether the numbers name a cell within the fixed counts (0 only for an index line in
    // use); else 8550.
    bool admitsCell(TransientObject& error, std::int32_t column, std::int32_t row) const;
    // The write half of the index access behind the resolution of the indexes.
    bool writeResolvedCell(TransientObject& error, std::int32_t column, std::int32_t row,
                           const TransientObject& value);
    bool performMember(MemberAccess& request, std::int32_t id);
    void incrementCell(MemberAccess& request);
    // Copies a range of this list into a table, each axis against the shift within one table.
    void copyRangeTo(MemberAccess& request);
    // XDimIndex, indexXDim and YDimIndex: the extent of an index line in use, else 8476.
    void indexExtent(MemberAccess& request, std::int32_t id);
    // CursorX and CursorY; a written coordinate is resolved with the other one of the cursor.
    void accessCursor(MemberAccess& request, bool column);
    // A column (or row) by number or by its name in the index line; false with the error.
    bool resolveLine(TransientObject& error, const TransientObject& argument, bool row,
                     std::int32_t& line);
    // A new empty list of the cell's list type, named by the third argument or after the type
    // and the cell, stored into the cell and answered.
    void createNestedList(MemberAccess& request);
    void isAlignmentOfLine(MemberAccess& request, bool row);

    ColumnStore* store_ = nullptr;
    bool pinned_ = false;
    bool roundsPositions_ = false;
    // "allocate_col" read before "array" or "contents".
    std::int32_t allocatedColumns_ = -1;
};
