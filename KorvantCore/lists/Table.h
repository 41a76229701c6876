// The two-dimensional list that users place and hold: table objects, table-typed attributes,
// variables and cells. A table of exactly this class stands alone in a keyword text as the block
// "list_2d"; subclasses write only the keywords of their bases inside their own block.
#pragma once

#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/script/MemberAccess.h"

#include <optional>
#include <vector>

class ObjFileReader;

class KORVANT_CORE_API Table : public List2D {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    // The mode of an index read that gives a void cell as its type's default.
    static constexpr std::int32_t readWithDefault = 2;
    // Whether an index read in the mode gives a void cell as its type's default.
    static bool readsByDefault(std::int32_t mode) {
        return mode == readWithDefault || mode == MemberAccess::readForUpdate;
    }
    // "list_2d" in the list and carrier factories.
    static const ListFactory::Registration factory;

    Table(const Table* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // The members of tables; without a member name the index access of a cell.
    bool accessMember(MemberAccess& request) override;
    // The extent the name reads among a table's members, its own before those of
    // two-dimensional lists.
    static Extent extentNamed(const ZYQ_TableStringEntry* name);
    List* clone(int mode) const override { return new Table(this, mode); }
    const char* classKeyword() const override { return "list_2d"; }
    // The cell callback for each cell of the rectangle, then the rectangle is cleared.
    void visitRange(std::int32_t column, std::int32_t row, std::int32_t width,
                    std::int32_t height) override;

    // The column names go, and with them the own format of the name row.
    void dropColumnIndex();
    // Switches the column index (the names of row 0) or the row index (column 0) on or off; a
    // line switched off loses its names.
    void setIndexLine(bool columnNames, bool on);
    // False when the target's cells equal this table's; otherwise the holder gets an
    // independent copy of this table.
    bool copyIfDifferent(std::unique_ptr<Table>& target) const;

    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    // A list file holds the table's keywords inside the class block the file opens.
    bool writeListFileBody(ObjFileWriter& writer) override { return List2D::writeTo(writer); }

    // An empty shell without store, which its reader fills.
    static Table* createEmpty();
    // The table whose "list_2d" block is pending, read; null (nothing consumed) for any other
    // keyword.
    static Table* createFromStream(ObjFileReader& reader);

private:
    bool isExactlyTable() const { return getClass() == &myXQHRuntimeClass; }
    bool performMember(MemberAccess& request, std::int32_t id);
    // A column (or row) by number or by name; nothing for a name that is not found.
    std::optional<std::int32_t> lineOf(const TransientObject& argument, bool column);
    // A column (or row) by name; a number names one by its text.
    std::optional<std::int32_t> lineByName(const TransientObject& argument, bool column);
    // The column or row index flag; switching it off drops the names of that line.
    void accessIndexLine(MemberAccess& request, bool columnNames);
    // False, with 8554, when the language may not write into the table.
    bool writable(MemberAccess& request);
    // Values into consecutive columns of the row; void clears a cell, a refused value stops.
    void writeValues(TransientObject& error, std::int32_t column, std::int32_t row,
                     TransientObject* const* values, std::int32_t count);
    // The rectangles of the first `count` arguments; without any, the area up to the fixed
    // counts, which a list without them lacks (8553).
    bool rangesOrFixedArea(MemberAccess& request, std::int32_t count, std::vector<Range>& ranges);
    // Fills the ranges with the last argument; cells holding formulas keep them.
    void initializeRanges(MemberAccess& request);
    // Copies a whole list, its index lines with it, into this table from a cell on.
    void insertListAt(MemberAccess& request);
    // A new formula of the last argument's text in every data cell of the ranges.
    void setFormulaInRanges(MemberAccess& request);
    // The fixed counts from setDim: each -1 or positive and not below the used extent.
    void setFixedCounts(MemberAccess& request);
    // The format members of the column-index row and the row-index column: data type, joint
    // format, format string, fast access, unique key, and where the column names live.
    void accessIndexLineFormat(MemberAccess& request, std::int32_t id);
    // Rebuilds the column names (or the row names) with or without a sorted index.
    void setFastAccess(bool columnNames, bool on);
};
