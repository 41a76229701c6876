// The reserved words of the method language's syntaxes with their token numbers, in 32
// buckets by the 8-bit sum of a word's bytes (so every letter-case variant of a word shares its
// bucket). Filled when the core starts; the scanner and the identifier check look words up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <vector>

class KORVANT_CORE_API KeywordHash {
public:
    static constexpr std::uint32_t bucketCount = 32;

    struct Row {
        const char* text;
        std::int32_t token;
    };

    void add(const Row& row);
    // The row of a word, letter case aside; null when it is no reserved word.
    const Row* find(const char* text) const;
    std::size_t size() const;
    template <typename Visit> void forEachRow(Visit visit) const {
        for (const std::vector<Row>& bucket : buckets_)
            for (const Row& row : bucket)
                visit(row);
    }

    static std::uint32_t bucketOf(const char* text);
    // The default syntax's table.
    static KeywordHash& newSyntax();
    // The old syntax's table.
    static KeywordHash& oldSyntax();

private:
    std::array<std::vector<Row>, bucketCount> buckets_{};
};

// Enters the default syntax's 61 reserved words; part of the core's start.
KORVANT_CORE_API void buildKeywordTableNewSyntax();
// Enters the old syntax's 57 reserved words; part of the core's start.
KORVANT_CORE_API void buildKeywordTableOldSyntax();
