/*
 * Answers keyword lookups from a table that the constructor fills once and no later call changes.
 * The constructor upper-cases the words of one colour group, sorts them and notes where each first
 * letter begins; contains jumps to that place and walks on.
 */
#include "KorvantUI/methodeditor/MethodKeywordIndex.h"

#include "KorvantBase/MethodSyntaxTables.h"

#include <algorithm>

namespace {

constexpr int indentationKeywords = 1;

} // namespace

const MethodKeywordIndex& MethodKeywordIndex::instance() {
    static const MethodKeywordIndex index;
    return index;
}

MethodKeywordIndex::MethodKeywordIndex() {
    for (const MethodSyntax::ColorGroup& group : MethodSyntax::colorGroups())
        if (group.kind == indentationKeywords)
            for (const MethodSyntax::Word& word : group.words)
                words_.push_back(QString::fromLatin1(word.text).toUpper());
    // Comparing by letter and length before spelling is what lets contains stop early; front()
    // needs every word to be non-empty.
    std::sort(words_.begin(), words_.end(), [](const QString& a, const QString& b) {
        if (a.front() != b.front())
            return a.front() < b.front();
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    });
    firstOfLetter_.fill(words_.size());
    // Going backwards writes the lowest index of each letter last, so that one stays.
    for (std::size_t at = words_.size(); at-- > 0;) {
        const char16_t letter = words_[at].front().unicode();
        if (letter < firstOfLetter_.size())
            firstOfLetter_[letter] = at;
        longest_ = std::max(longest_, static_cast<int>(words_[at].size()));
    }
}

bool MethodKeywordIndex::contains(QStringView word) const {
    if (word.isEmpty() || word.size() > longest_)
        return false;
    const char16_t letter = word.front().toUpper().unicode();
    if (letter >= firstOfLetter_.size())
        return false;
    for (std::size_t at = firstOfLetter_[letter]; at < words_.size(); ++at) {
        const QString& entry = words_[at];
        // Entries of the letter only grow longer from here, so no later one can match.
        if (entry.front() != QChar(letter) || entry.size() > word.size())
            return false;
        if (entry.size() == word.size() && word.compare(entry, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
