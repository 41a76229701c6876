// The method language as the editor colours and outlines it: the keyword colour groups with
// the syntaxes that use each word, the block colour rows (comments, strings, placeholders) and
// the outline block types of both syntaxes. Data only.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>
#include <span>

namespace MethodSyntax {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Which syntax uses a word or a row.
enum Syntaxes : std::uint8_t { oldOnly = 1, newOnly = 2, both = 3 };

struct Word {
    const char* text;
    Syntaxes syntaxes;
};

struct ColorGroup {
    Rgb color;
    Rgb inherited;
    // 1: the keywords indexed for indentation; 2: the anonymous identifiers; 0: neither.
    int kind;
    // The core's list of names (GetKorscriptFunctionName) for the groups filled by the core, else
    // 0 and the words below.
    int coreList;
    std::span<const Word> words;
};

struct BlockRow {
    Syntaxes syntaxes;
    const char16_t* opener;
    const char16_t* closer; // null: to the end of the line
    Rgb color;
    Rgb inherited;
    bool spansLines;
    bool comment;
    bool lineComment;
};

struct BlockType {
    const char16_t* opener;
    const char16_t* closer; // "\n": the line end
    // Shown on the collapsed block; "?" stands for the header text.
    const char16_t* replacement;
    bool nested;
    // Recognised only so that what it holds is skipped.
    bool ignore;
};

KORVANT_BASE_API std::span<const ColorGroup> colorGroups();
KORVANT_BASE_API std::span<const BlockRow> blockRows();
KORVANT_BASE_API std::span<const BlockType> blockTypes(bool newSyntax);
// Black text, and the grey it becomes while the source is inherited.
inline constexpr Rgb defaultText{0, 0, 0};
inline constexpr Rgb inheritedText{102, 102, 102};

} // namespace MethodSyntax
