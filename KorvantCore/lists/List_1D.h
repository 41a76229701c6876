// The one-column list: a random-access list (7), a stack (8) or a queue (9), its entries in rows
// 1 to n of one typed column, the value column. Stacks and random-access lists insert at row 1,
// queues after the last row. The format's fixed row count is the row limit (-1 none). A list
// derived from another shares its origin's value column until it changes an entry.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/ListFactory.h"

#include <cstdint>

class ExtendListVector;
class MsgArg;

class KORVANT_CORE_API List_1D final : public List {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    // The members of random-access lists, and those of stacks and queues.
    static MemberTable randomMembers;
    static MemberTable stackMembers;
    // "list_1d" in the list and carrier factories.
    static const ListFactory::Registration factory;

    static constexpr std::uint32_t fullMessage = 8546;

    List_1D(const List_1D* prototype, int creationMode, std::uint8_t dataType);
    ~List_1D() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    List* clone(int mode) const override { return new List_1D(this, mode, dataType()); }
    const char* classKeyword() const override { return "list_1d"; }
    ListEditor* createEditor() override;
    // The members of the list's kind, then those of every list; without a member name the
    // index access of an entry (a read takes it out, a stack or queue takes no index).
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    // The members of the list's kind; those that take one argument are read, append, push,
    // remove and setCursor.
    const MemberTable* oneArgumentMembers() const override { return &kindMembers(); }
    bool performWithArgument(std::int32_t id, const TransientObject& argument,
                             TransientObject& result) override;
    // The ids of "read" and "append" among the random-access members.
    static constexpr std::int32_t readId = 2;
    static constexpr std::int32_t appendId = 13;
    // For a call that found "read" or "append" among the random-access members: an integer entry
    // read at an integer row, and an integer appended to integer entries, as performWithArgument
    // does it, without an answer record. False, nothing done, where the general way has more to
    // do (a refused row, a void entry, a full or shared list, a column whose format has not yet
    // been found to take integers).
    bool readIntegerAtOnce(std::int32_t row, std::int32_t& entry) const;
    bool appendIntegerAtOnce(std::int32_t entry);

    // Cells: the column is ignored, the row is the entry's.
    void getCell(std::int32_t column, std::int32_t row, TransientObject& out) const override;
    // Stores a copy at the row unless the row limit lies below it.
    bool setCell(std::int32_t column, std::int32_t row, const TransientObject& value,
                 bool notify) override;
    // A read-only list gives 8554; else the base's check, and the value stored as a method's
    // write stores it.
    bool putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                 const TransientObject& value) override;
    bool storeWrittenValue(std::int32_t column, std::int32_t row,
                           const TransientObject& value) override;
    // Removes the row.
    void clearCell(std::int32_t column, std::int32_t row, bool notify) override;
    void storeReadCell(std::int32_t column, std::int32_t row, TransientObject& value) override;
    std::int32_t columnExtent() const override { return 1; }
    std::int32_t rowExtent() const override { return usedRows(); }
    bool isDataEmpty() const override { return usedRows() == 0; }
    bool isFull() const override { return isFullAt(usedRows()); }
    std::int32_t lastUsedColumn() const override { return 1; }
    std::int32_t lastUsedRow() const override { return usedRows(); }
    std::int32_t usedRows() const;
    std::int32_t rowLimit() const;
    // Whether an index may name the row: from 1 up to the row limit, or up to the bound.
    bool admitsRow(std::int32_t row) const;

    // Entries, stored as a method's write stores them. Inserting into a full list, or a value
    // the value column cannot hold, fails and changes nothing; a void value does nothing. A
    // pushed or inserted owned temporary gives its payload up.
    bool pushEntry(TransientObject& value);
    bool insertAt(std::int32_t row, TransientObject& value, bool copy);
    // Row 1 moved out and removed; void for an empty list.
    void popFront(TransientObject& out);
    // The row moved out and removed (an error cell comes out void); false outside the entries.
    bool takeRow(std::int32_t row, TransientObject& out);
    bool deleteRow(std::int32_t row);
    void reorderRows(const std::int32_t* order, std::int32_t n) override;
    void insertRow(std::int32_t row) override;
    // A full list gives 8546.
    bool admitsInsertedRow(TransientObject& error, const char* memberName,
                           std::int32_t row) const override;
    void removeRow(std::int32_t row) override;
    // The row limit; rows above it go, here and in every derived list owning its entries.
    void setDimensions(std::int32_t columns, std::int32_t rows);
    void deleteAll();
    // 1 unless the other is a list of this class with an equal format; then 0 when the entries
    // are equal, else 2.
    int differsFrom(const List& other) const;
    void deleteContents() override { deleteAll(); }
    // The row argument alone names the cell.
    bool resolveCellArguments(TransientObject& error, const TransientObject* columnArgument,
                              const TransientObject& rowArgument, std::int32_t& column,
                              std::int32_t& row) override;

    // Sharing of the entries.
    void makeOwnContents() override;
    void revertContentsToOrigin(List* origin) override;
    bool setShared(const void* oldPointer, void* newPointer, int part) override;
    // Takes the other's value column while sharing the contents (an owning other without one
    // makes it first).
    void copySharedFrom(const List& other) override;
    void assignFrom(const List& other, bool keepComment) override;
    // Trims an owned list to its row limit.
    void onFormatReplaced() override;
    // A change of the entry data type converts every entry into a new value column; false when
    // the question about identical keys was cancelled.
    bool applyFormatChange(const FormatChange& change) override;
    void notifyChanged(std::int32_t column, std::int32_t row, int kind) override;

    // Stream form: the block "list_1d" with the base keywords, "type" and the "array" block.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    bool writeListFileBody(ObjFileWriter& writer) override { return writeBody(writer); }
    void relocate() override;
    void afterLoad(int phase) override;

    ExtendListVector* valueColumn() const { return column_; }
    // A type of column 1 that differs from the list-wide one becomes the list-wide type, with
    // its format string and a new prototype of nested lists: at the end of reading, and for a
    // list made for a declared type, so that it reads back as it was.
    void takeColumnTypeAsListWide();

    // A random-access shell, which its reader fills.
    static List_1D* createEmpty();
    // The list whose "list_1d" block is pending, read; null when another keyword is pending or
    // the block cannot be read.
    static List_1D* createFromStream(ObjFileReader& reader);

private:
    // The cell conversion of applyFormatChange, before the base's step.
    bool convertCellsFor(const FormatChange& change);
    static constexpr int formatType = -1;
    // A new empty value column of the data type, or of the format's column-1 type (null without
    // a format).
    ExtendListVector* newColumn(int dataType = formatType) const;
    // Gives the list a new empty own column and tells the owner; an owned old one is freed, a
    // shared one is answered.
    ExtendListVector* detachContents();
    void copyColumnValues(const ExtendListVector& source);
    // Whether the list is full with that many entries.
    bool isFullAt(std::int32_t used) const;
    // A copy of the value at the row, as setCell stores it or, asMethodWrites, as a method's
    // write does: a list (or an object's list) in a column of lists is held by a list variable.
    bool storeEntry(std::int32_t row, const TransientObject& value, bool asMethodWrites);
    // insertAt's steps once the value is known to be no void and the list not full; false,
    // nothing changed, when the value column refuses the value.
    bool insertEntry(std::int32_t row, TransientObject& value);
    // A new row at the row holding the value as a method's write stores it (storeEntry); false,
    // no row added, when the column refuses it.
    bool insertIntoColumn(std::int32_t row, TransientObject& value);
    // The value as the value column stores it: an object or a path's text becomes the path to it
    // in a column of objects.
    void toColumnEntry(TransientObject& value) const;
    void entriesChanged();
    // The cursor stays on its entry when a row at or above it goes.
    void cursorFollowsRemovalOf(std::int32_t row);
    bool writeBody(ObjFileWriter& writer);
    bool readArray(ObjFileReader& reader);
    // The first format along the owner's origins: the own one, else that of the carrier list of
    // the owner's origin, of its origin, and so on; null when none has one.
    ListFormat* formatAlongOrigins() const;
    const MemberTable& kindMembers() const {
        return dataType() == ldtList ? randomMembers : stackMembers;
    }
    bool performMember(MemberAccess& request, std::int32_t id);
    void indexAccess(MemberAccess& request);
    // The entry of the row as a value of its own as methods see it, left in the list.
    void readRow(std::int32_t row, TransientObject& out);
    MsgArg pathArgument() const;
    // An index: a number from 1 within the row limit; false with its error.
    bool rowOf(TransientObject& error, const TransientObject& argument, std::int32_t& row);
    // Checked push and insert; a full list gives 8546, a value the entries cannot hold the
    // error of an unstored value.
    void pushChecked(TransientObject& error, const TransientObject& value);
    void insertChecked(TransientObject& error, std::int32_t row, const TransientObject& value);
    // The row limit from "setDim": -1, or a row count not below the entries; else 8523.
    void setDimChecked(TransientObject& error, const TransientObject& argument);
    // The entries of the list the argument names (its row names first, or its column of row
    // names, where its index lines are on), inserted from the row on, or pushed into a queue;
    // an entry this list cannot hold is left out. 8551 for an argument that names no list, 8546
    // when they do not all fit.
    void insertListEntries(TransientObject& error, const TransientObject& argument,
                           std::int32_t row);
    // A new list of the entry type, named or named after its row, as a new or replaced entry.
    void createNestedList(MemberAccess& request);

    ExtendListVector* column_ = nullptr;
};
