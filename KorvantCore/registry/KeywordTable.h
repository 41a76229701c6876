// A class's reader keyword table: the keywords of its saved state, numbered 1 to n in row order,
// on which its reader dispatches. The rows are constant data of the class; the table's 32
// buckets, by the first byte of a keyword folded to lower case, are filled when the core starts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class ObjFileReader;

struct KeywordRow {
    std::int64_t id;     // 1 for the first row, without gaps; 0 in the end row
    const char* keyword; // null in the end row
};

class KORVANT_CORE_API KeywordTable {
public:
    static constexpr std::uint32_t bucketCount = 32;

    // `name` names the table in fault messages; the rows end with {0, nullptr}.
    constexpr KeywordTable(const char* name, const KeywordRow* rows) : rows_(rows), name_(name) {}
    KeywordTable(const KeywordTable&) = delete;
    KeywordTable& operator=(const KeywordTable&) = delete;

    // Fills the buckets; ids that do not run 1 to n stop the start.
    void build();
    // The id of a keyword, letter case aside; 0 when the table does not have it.
    std::int32_t find(const char* keyword) const;
    // The row of an id from 1 to rowCount().
    const KeywordRow& byId(std::int32_t id) const { return rows_[id - 1]; }
    std::int32_t rowCount() const { return count_; }
    const char* getName() const { return name_; }
    // The rows of a bucket in row order.
    const std::vector<const KeywordRow*>& bucket(std::uint32_t number) const {
        return buckets_[number];
    }

    // Bucket 0 to 31 of a keyword: its first byte folded, the low five bits.
    static std::uint32_t bucketOf(const char* keyword);
    // The Latin-1 lower case of a byte: A-Z and the capitals from 0xC0 to 0xDE but 0xD7.
    static unsigned char foldLatin1(unsigned char byte);
    // Two keywords alike but for the case of their letters, as the file's keywords compare.
    static bool sameKeyword(std::string_view keyword, std::string_view expected);

    // Skips the value of the pending keyword that no row knows (ObjFileReader::skipKeyword).
    static void skipUnknown(ObjFileReader& reader);

private:
    const KeywordRow* rows_;
    const char* name_;
    std::int32_t count_ = 0;
    std::array<std::vector<const KeywordRow*>, bucketCount> buckets_{};
};
