// A list of member rows that a class hands to attribute lists, dialogs and the method editor,
// with the hidden names of the table it was collected from. A class collects its own table
// first and merges its bases' lists behind it, so that its own rows win over theirs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <vector>

struct MemberRow;
class MemberTable;

// Which rows a collection takes: 7 English, 10 German, 30 every language flag.
KORVANT_CORE_API extern std::int32_t memberListLanguage;
// 1 while a caller collects only assignable members; set back to 0 at once.
KORVANT_CORE_API extern std::int32_t memberListWritableOnly;

class KORVANT_CORE_API MemberList {
public:
    explicit MemberList(const char* const* hiddenNames = nullptr) : hiddenNames_(hiddenNames) {}

    void append(const MemberRow* row) { rows_.push_back(row); }

    // Appends the other list's rows, from its last to its first, whose names are neither in
    // this list (rows appended here count) nor among its hidden names; the other stays as is.
    void mergeUnique(const MemberList& other);
    // The same, then frees the other list.
    void mergeAndFree(std::unique_ptr<MemberList>& other);
    // Sorts both by name and appends the other's rows whose names this list lacks; hidden names
    // play no part. Frees the other list.
    void mergeSorted(std::unique_ptr<MemberList>& other);
    // Removes the first row of the id that lies in the table; the last row takes its place.
    void removeById(const MemberTable& table, std::int32_t id);
    // Keeps the rows for which the other list has a row of equal name and result type.
    void keepCommon(const MemberList& other);
    std::unique_ptr<MemberList> copyReversed() const;
    // The last row of the name, letter case aside; null when none.
    const MemberRow* findByName(const char* name) const;

    std::size_t count() const { return rows_.size(); }
    const MemberRow* at(std::size_t index) const { return rows_[index]; }
    const std::vector<const MemberRow*>& rows() const { return rows_; }
    std::vector<const MemberRow*>& rows() { return rows_; }
    const char* const* getHiddenNames() const { return hiddenNames_; }

private:
    bool holdsName(const char* name) const;
    bool hides(const char* name) const;

    std::vector<const MemberRow*> rows_;
    const char* const* hiddenNames_;
};

// Display order: letter case folded, "ä", "ö", "ü" and "ß" with "a", "o", "u" and "s", the plain
// letter first when that is the only difference.
KORVANT_CORE_API std::int32_t compareNamesForDisplay(const char* first, const char* second);
// Sort comparisons of row pointers by name, for std::sort: true when the first comes first.
KORVANT_CORE_API bool compareRowsForDisplay(const MemberRow* first, const MemberRow* second);
KORVANT_CORE_API bool compareRowsNoCase(const MemberRow* first, const MemberRow* second);
