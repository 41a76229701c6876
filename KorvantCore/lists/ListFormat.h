// How a list's cells are typed and shown: list-wide defaults, the dimension limits, whether row 0
// and column 0 are index lines, and sparse overrides per column, per row and per cell. The
// effective format of a cell lays list default, column, row and cell over each other. Saved as
// the block "listFormat".
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CellFormat;
class FieldArray;
class FormatAttributes;
struct FormatChange;
class KeywordTable;
class ListFormatVector;
class Object;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ListFormat {
public:
    static KeywordTable keywords;

    // Flag bits.
    static constexpr std::uint8_t columnIndexFlag = 0x01;
    static constexpr std::uint8_t rowIndexFlag = 0x02;
    static constexpr std::uint8_t oldColumnIndexContentsFlag = 0x04;
    static constexpr std::uint8_t showTypeFlag = 0x08;
    static constexpr std::uint8_t defaultFlags = 0x5C;
    static constexpr std::int16_t maxWholeListWidth = 180;

    // A copy of the source, or the defaults of the list kind (a list data-type code).
    ListFormat(const ListFormat* source, std::uint8_t listKind);
    ListFormat(const ListFormat&) = delete;
    ListFormat& operator=(const ListFormat&) = delete;
    ~ListFormat();

    void copyFrom(const ListFormat& source);
    void clear();
    std::size_t memUsage() const;

    // The block "listFormat" with its braces, or one keyword of it when the pending keyword is
    // not "listFormat". False when the pending keyword is none of the format's.
    bool readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;
    // Whether the pending keyword is one that readFrom takes.
    static bool isFormatKeyword(const char* keyword);

    // Lookups.
    void getCellFormat(CellFormat& out, std::int32_t column, std::int32_t row, bool sequential);
    void getCellFormatAt(CellFormat& out, std::int32_t column, std::int32_t row);
    void getColumnFormat(CellFormat& out, std::int32_t column, bool sequential);
    // Fills the change's data-type part and levels with what applies to its cell now.
    void getLevels(FormatChange& change);
    // One cell-level attribute (FormatChange::cellFont ... cellJustification).
    std::int64_t getAttribute(std::int32_t column, std::int32_t row, std::uint32_t cellBit,
                              bool sequential);
    // The data type and format string (null: none) a cell takes: its column's, and in row 0 the
    // index row's. Rows and cells carry no type of their own.
    struct CellType {
        std::uint8_t dataType;
        const char* formatString;
    };
    CellType getCellType(std::int32_t column, std::int32_t row);
    std::uint8_t getColumnDataType(std::int32_t column, bool sequential = false);
    std::uint8_t getRowIndexDataType();
    const char* getColumnFormatString(std::int32_t column);
    const Object* getColumnPrototype(std::int32_t column);
    std::int16_t getColumnWidth(std::int32_t column, bool sequential = false);
    bool isColumnCovered(std::int32_t column);
    bool isRowCovered(std::int32_t row);
    std::int8_t getColumnFont(std::int32_t column);
    std::int8_t getRowFont(std::int32_t row);
    // Bit 0 with-tree and bit 1 single-key of column 0, bits 2 and 3 those of row 0.
    std::uint8_t getIndexFlags();
    bool isRangeEditable(std::int32_t column1, std::int32_t row1, std::int32_t column2,
                         std::int32_t row2);

    // Changes; applyChange answers the change's reset mask.
    std::uint32_t applyChange(const FormatChange& change);
    void setColumnFormat(std::int32_t column, const CellFormat& values, std::uint32_t mask);
    void setColumnWidth(std::int32_t column, std::int16_t width);
    void setColumnDataType(std::int32_t column, std::uint8_t code);
    void setColumnFormatString(std::int32_t column, const char* text);
    void setColumnXmlAttribute(std::int32_t column, bool flag);
    void setColumnCovered(std::int32_t column, std::uint8_t value);
    void setColumnPermission(std::int32_t column, std::uint8_t value);
    void setColumnFontColor(std::int32_t column, std::uint32_t colour);
    void setColumnFieldColor(std::int32_t column, std::uint32_t colour);
    void setColumnJustification(std::int32_t column, std::uint8_t value);
    void setRowIndexColumnWithTree(bool flag);
    void setRowIndexColumnSingleKey(bool flag);
    void setRowFormat(std::int32_t row, const CellFormat& values, std::uint32_t mask);
    void setIndexRowFormatString(const char* text);
    void setIndexRowWithTree(bool flag);
    void setIndexRowSingleKey(bool flag);
    // The list-wide data type, format string (null: none) and prototype of nested lists, with
    // no change to the column, row and cell entries.
    void setListWideType(std::uint8_t code, const char* formatString,
                         std::unique_ptr<Object> prototype);

    // Structure changes.
    void insertColumn(std::int32_t position);
    void insertRow(std::int32_t position);
    void removeColumn(std::int32_t column);
    void removeRow(std::int32_t row);
    // The row's own format entry goes; the other rows keep theirs.
    void removeRowEntry(std::int32_t row);
    // The display attributes (font, colours, permission, justification, covered) set on one
    // column's entry move onto another column's; the first column keeps none of them.
    void moveColumnDisplayAttributes(std::int32_t from, std::int32_t to);
    // The row's own entry and its cells' own entries as changes that set them again, for a row
    // that a structure change will drop and may have to bring back.
    std::vector<FormatChange> ownEntriesOfRow(std::int32_t row) const;
    void truncateColumns(std::int32_t bound);
    void truncateRows(std::int32_t bound);
    void reorderRows(const std::int32_t* order, std::int32_t count);
    void resetCursors();

    static bool equals(const ListFormat* a, const ListFormat* b);
    // FormatChange::dataType, formatString and withTree bits that the change would alter for its
    // cell, or singleKey when only the single-key flag differs.
    std::uint32_t compareDataTypeChange(const FormatChange& change);

    // The data type's default width in characters, format string (or null) and alignment.
    static std::int16_t typeWidth(std::uint8_t code);
    static const char* typeFormatString(std::uint8_t code);
    static std::uint8_t typeAlignment(std::uint8_t code);

    // Whether a data cell (row 1 on) of the column was found to take values of the kind
    // (learnTakes), since the format last changed: methods write the same columns over and over,
    // and the kinds a column takes follow from its format alone.
    bool knownToTake(std::int32_t column, std::uint8_t kind) const {
        const TakenKinds& known = takenKinds_[static_cast<std::uint32_t>(column) % takenSlots];
        return known.column == column && kind < 64 && ((known.kinds >> kind) & 1);
    }
    void learnTakes(std::int32_t column, std::uint8_t kind) const;
    // Drawn anew from one counter for every format made and at every change, so that two
    // sightings of a format (at one address) with the same version saw the same format.
    std::uint64_t version() const { return version_; }

    // Fields.
    std::uint8_t flags() const { return flags_; }
    void setFlags(std::uint8_t flags) {
        changed();
        flags_ = flags;
    }
    bool hasColumnIndex() const { return flags_ & columnIndexFlag; }
    bool hasRowIndex() const { return flags_ & rowIndexFlag; }
    // Whether the column names belong to the contents of the list rather than to its format.
    bool columnIndexInContents() const { return !(flags_ & oldColumnIndexContentsFlag); }
    // Permissions: 0 unset, 1 editable, 2 read-only; the interface's for the information flow,
    // the default one for the table editor.
    std::uint8_t interfacePermission() const { return (flags_ >> 4) & 3; }
    std::uint8_t defaultPermission() const { return (flags_ >> 6) & 3; }
    void setInterfacePermission(std::uint8_t permission) {
        setFlags(static_cast<std::uint8_t>((flags_ & ~0x30) | (permission & 3) << 4));
    }
    void setDefaultPermission(std::uint8_t permission) {
        setFlags(static_cast<std::uint8_t>((flags_ & ~0xC0) | (permission & 3) << 6));
    }
    std::uint8_t defaultJustification() const { return justification_ & 3; }
    std::uint8_t defaultType() const { return defaultType_; }
    std::int8_t defaultFont() const { return defaultFont_; }
    std::int16_t defaultWidth() const { return defaultWidth_; }
    void setDefaultWidth(std::int16_t width) {
        changed();
        defaultWidth_ = width;
    }
    std::int32_t maxColumn() const { return maxColumn_; }
    std::int32_t maxRow() const { return maxRow_; }
    void setMaxColumn(std::int32_t value) {
        changed();
        maxColumn_ = value;
    }
    void setMaxRow(std::int32_t value) {
        changed();
        maxRow_ = value;
    }
    std::uint32_t defaultFieldColour() const { return defaultFieldColour_; }
    std::uint32_t defaultFontColour() const { return defaultFontColour_; }
    const char* defaultFormatString() const {
        return defaultFormatString_.empty() ? nullptr : defaultFormatString_.c_str();
    }
    const Object* prototype() const { return prototype_.get(); }
    // For reading: every change goes through the members above.
    const ListFormatVector* columnTable() const { return columns_.get(); }
    const ListFormatVector* rowTable() const { return rows_.get(); }
    const FieldArray* fieldArray() const { return fields_.get(); }

private:
    struct TakenKinds {
        std::int32_t column = -1;
        std::uint64_t kinds = 0; // a bit per value kind
    };
    static constexpr std::uint32_t takenSlots = 4;

    // Every change of the format passes here first: what was learnt of it no longer holds.
    void changed() {
        takenKinds_ = {};
        version_ = nextVersion();
    }
    static std::uint64_t nextVersion();
    void startCellFormat(CellFormat& out, std::int32_t column, std::int32_t row,
                         bool listTypeForHeader);
    FormatAttributes* columnEntry(std::int32_t column, bool sequential);
    FormatAttributes* rowEntry(std::int32_t row, bool sequential);
    FormatAttributes* cellEntry(std::int32_t column, std::int32_t row);
    void applyWholeList(const FormatChange& change);
    void applyColumnLevel(FormatChange change);
    void applyRowLevel(FormatChange change);
    void applyCellLevel(const FormatChange& change);
    void mergeColumnChange(std::int32_t column, FormatChange& change);
    void turnHeaderValuesIntoRemovals(FormatChange& change, int level) const;
    void dropEmptyTables();
    bool readKeyword(ObjFileReader& reader, std::int32_t id);

    std::uint8_t flags_ = defaultFlags;
    std::uint8_t justification_ = 1;
    std::uint8_t defaultType_ = 4;
    std::int8_t defaultFont_ = 0;
    std::int16_t defaultWidth_ = 20;
    std::int32_t maxColumn_ = 1;
    std::int32_t maxRow_ = -1;
    std::int32_t lastColumn_ = 0;
    std::uint32_t defaultFieldColour_;
    std::uint32_t defaultFontColour_;
    std::string defaultFormatString_; // empty: none
    std::unique_ptr<Object> prototype_;
    std::unique_ptr<ListFormatVector> columns_;
    std::unique_ptr<ListFormatVector> rows_;
    std::unique_ptr<FieldArray> fields_;
    mutable std::array<TakenKinds, takenSlots> takenKinds_{};
    std::uint64_t version_ = nextVersion();
};
