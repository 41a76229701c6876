// A sparse table of format entries sorted by ascending index (column or row), owned by the
// array. Lookups
// start at a cursor where the last one stopped, so that walking cells in ascending order costs
// one step per cell; a lookup behind the cursor searches from the start.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/FormatAttributes.h"
#include "KorvantCore/lists/ObjectVector.h"

#include <cstddef>
#include <cstdint>

struct FormatChange;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ListFormatVector : public ObjectVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    ListFormatVector() = default;
    // Clones every entry.
    ListFormatVector(const ListFormatVector& other);
    ListFormatVector& operator=(const ListFormatVector&) = delete;
    ~ListFormatVector() override;

    const XQHRuntimeClass* getClass() const override;
    ListFormatVector* copy() const override { return new ListFormatVector(*this); }
    std::size_t memUsage() const override;

    bool empty() const { return isEmpty(); }
    FormatAttributes* at(std::int32_t position) const {
        return static_cast<FormatAttributes*>(get(position));
    }
    // The column of a table inside the field array; 0 elsewhere.
    std::int32_t column() const { return column_; }
    void setColumn(std::int32_t column) { column_ = column; }

    // The entry of the index, or null; from the cursor on. Inline where the cursor stands on
    // it, as for the column a method writes cell after cell.
    FormatAttributes* find(std::int32_t index) {
        FormatAttributes* atCursor = cursor_ < count() ? at(cursor_) : nullptr;
        return atCursor && atCursor->index() == index ? atCursor : search(index);
    }
    FormatAttributes* findFromStart(std::int32_t index) {
        cursor_ = 0;
        return find(index);
    }
    // The entry of the index, or null, without moving the cursor.
    const FormatAttributes* findFromStart(std::int32_t index) const {
        std::int32_t position = lowerBound(index);
        return position < count() && at(position)->index() == index ? at(position) : nullptr;
    }
    void resetCursor() { cursor_ = 0; }

    // Merges the change into the entry of the index at the level (FormatChange::Level): the
    // entry is made on demand and deleted when it becomes all unset.
    void merge(const FormatChange& change, int level, std::int32_t index);
    // Removes the attributes (FormatAttribute bits) from the entry of the index, or from every
    // entry but that of index 0; entries left all unset are deleted.
    void removeAttributesAt(std::int32_t index, std::uint32_t attributes);
    void removeAttributesExceptIndex0(std::uint32_t attributes);

    // Structure changes: the entry of the index goes and the following move down by one; every
    // entry at or above the bound goes; every index at or after the position moves up by one;
    // after a sort the entry of old index order[i - 1] becomes the entry of index i.
    void removeIndex(std::int32_t index);
    // Only the entry of the index goes; the others keep their indices.
    void removeEntry(std::int32_t index);
    void truncateFrom(std::int32_t bound);
    void shiftFrom(std::int32_t position);
    void reorder(const std::int32_t* order, std::int32_t count);

    static bool equals(const ListFormatVector* a, const ListFormatVector* b);

    // The block's entries up to its closing brace: "column", then "ColumnAttr", "RowAttr",
    // "Row0Attr" and "FieldAttr" blocks.
    void readFrom(ObjFileReader& reader);
    // The keyword, the block and its entries.
    void writeTo(ObjFileWriter& writer, const char* keyword) const;

private:
    FormatAttributes* search(std::int32_t index);
    std::int32_t lowerBound(std::int32_t index) const;
    void insertSorted(FormatAttributes* entry, std::int32_t position);
    void eraseIfDefault(std::int32_t position);
    void eraseDefaults();

    std::int32_t column_ = 0;
    std::int32_t cursor_ = 0;
};
