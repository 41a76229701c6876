// Rows of attribute name, value and 1-based successor number: the attribute-driven exits
// route a unit to the successor of the first row whose value its attribute of that name has.
// Rows for one attribute follow each other, each naming it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class List;
class MatToken;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API MUAttributeList {
public:
    struct Entry {
        ZYQ_TableString name;
        std::unique_ptr<TransientObject> value;
        std::int32_t successor = 1;
    };

    MUAttributeList() = default;
    // Names counted once more, values deep-copied.
    MUAttributeList(const MUAttributeList& other);
    MUAttributeList& operator=(const MUAttributeList&) = delete;
    // The same rows in the same order: names, values of the same kind and successors.
    bool operator==(const MUAttributeList& other) const;

    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    const Entry& at(std::int32_t index) const { return entries_[index]; }
    void append(const char* name, const TransientObject& value, std::int32_t successor);
    void setSuccessor(std::int32_t index, std::int32_t successor) {
        entries_[index].successor = successor;
    }
    // The rows of a table of `columns` columns: the name in column 1 (a blank one repeats the
    // row before's), the value in column 2 (with two columns the name stands for it) and the
    // successor in the last (`missingSuccessor` when none is given).
    static constexpr std::int32_t missingSuccessor = -9999;
    void assignFromTable(List& table, std::int32_t columns);
    // The rows of the table, one entry a row: the first word of column 1 names the attribute
    // (an empty cell keeps the name of the row before) when there are more than two columns,
    // the column before the last holds the value (with two columns a text), the last the
    // successor, at least `minimumSuccessor`. A formula in a name or value cell gives its
    // result. Answers whether any entry changed.
    bool readFromTable(List& table, std::int32_t minimumSuccessor);
    // The rows into the table: the successor in its last column (an integer when that column
    // holds integers, else its decimal text), the value in the column before and, with more than
    // two columns, the name in column 1; `nameOncePerRun` leaves the name out of a row that
    // repeats the name of the row before.
    void writeToTable(List& table, bool nameOncePerRun) const;
    // Every value that is not a text becomes the empty text, for the rows that name units.
    void keepTextValuesOnly();
    // Whether the unit's attribute named by the row has the row's value; a unit without the
    // attribute matches no row.
    bool rowMatches(std::int32_t index, MatToken& unit) const;
    std::size_t memUsage() const { return 16 + 48 * entries_.size(); }

    // Keyword text: the key, the count and an opening brace, one "-" line a row with the name,
    // the value on a line of its own and the successor number, and the closing brace.
    void writeTo(ObjFileWriter& writer, const char* key) const;
    // Reads the rows after the key: at most as many as the count says and the block holds; a
    // row whose value cannot be read is dropped, anything else up to the brace skipped.
    void readFrom(ObjFileReader& reader);
    // Objects in the values read become the objects saved under their numbers.
    void relocate();

private:
    std::vector<Entry> entries_;
};
