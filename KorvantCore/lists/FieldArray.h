// The cell formats of a list: one table of FieldAttributes per column that has any, sorted by
// column, each indexed by row. Tables that become empty are deleted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class FormatAttributes;
struct FormatChange;
class ListFormatVector;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API FieldArray {
public:
    FieldArray() = default;
    FieldArray(const FieldArray& other);
    FieldArray& operator=(const FieldArray&) = delete;
    ~FieldArray();

    std::size_t memUsage() const;
    bool empty() const { return columns_.empty(); }
    std::size_t columnCount() const { return columns_.size(); }
    ListFormatVector& columnAt(std::size_t position) const { return *columns_[position]; }

    // The table of a column, or null; from the column cursor on.
    ListFormatVector* findColumn(std::int32_t column);
    FormatAttributes* find(std::int32_t column, std::int32_t row);
    // The same without moving the cursors.
    const FormatAttributes* find(std::int32_t column, std::int32_t row) const;
    void resetCursors();

    // Merges a cell-level change into the entry of (column, row).
    void merge(const FormatChange& change, std::int32_t column, std::int32_t row);
    // Removes attributes (FormatAttribute bits) from the cells of a column, of a row, or from
    // every cell outside row 0.
    void removeAttributesInColumn(std::int32_t column, std::uint32_t attributes);
    void removeAttributesInRow(std::int32_t row, std::uint32_t attributes);
    void removeAttributesExceptRow0(std::uint32_t attributes);

    void removeColumn(std::int32_t column);
    void removeRow(std::int32_t row);
    void truncateColumns(std::int32_t bound);
    void truncateRows(std::int32_t bound);
    void insertColumn(std::int32_t position);
    void insertRow(std::int32_t position);
    void reorderRows(const std::int32_t* order, std::int32_t count);

    static bool equals(const FieldArray* a, const FieldArray* b);

    // A block of "colVector" blocks up to its closing brace.
    void readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;

private:
    std::size_t lowerBound(std::int32_t column) const;
    void dropEmpty();

    std::vector<std::unique_ptr<ListFormatVector>> columns_;
    std::size_t cursor_ = 0;
};
