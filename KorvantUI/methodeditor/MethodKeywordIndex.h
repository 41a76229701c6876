// The keywords of the method language that indentation reads (the keyword colour group of both
// syntaxes), ordered by first letter, then length, then spelling, with the first entry of each
// letter at hand, so that a lookup walks only the words of its letter up to its own length.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

class KORVANT_UI_API MethodKeywordIndex {
public:
    // Built on first use, once for the process.
    static const MethodKeywordIndex& instance();

    // Whether the word is a keyword, letters of any case.
    bool contains(QStringView word) const;

private:
    MethodKeywordIndex();

    std::vector<QString> words_; // upper case
    // The first entry of each first letter below 256; size() for a letter without one.
    std::array<std::size_t, 256> firstOfLetter_{};
    int longest_ = 0;
};
