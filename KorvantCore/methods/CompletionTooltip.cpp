/*
 * Decides at each keystroke whether one candidate is left worth showing, from a list that is kept
 * between calls. A keystroke that does not continue the last one fetches a list and its prefix
 * length; the following ones narrow that list and count the prefix up. Both paths meet in the test
 * for a single candidate at the caret's line, which then supplies the text. The list belongs to
 * whoever supplies the fetch function: here it is narrowed and dropped, but not freed.
 */
#include "KorvantCore/methods/CompletionTooltip.h"

#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/util/NameCompare.h"

namespace {

// Counts characters, not bytes, because prefixLength_ grows by one per typed character: "für"
// counts 3 although it takes 4 bytes in UTF-8.
std::size_t characterCount(const std::string& name) {
    return static_cast<std::size_t>(utf8Length(name.c_str()));
}

} // namespace

CompletionTooltip::Answer CompletionTooltip::update(int caret, char32_t typed, int line,
                                                    bool typeInformation, bool tooltipShown,
                                                    std::string& text, std::size_t& nameEnd) {
    text.clear();
    nameEnd = 0;
    const int previousCaret = lastCaret_;
    lastCaret_ = caret;
    // Only a caret exactly one past the last one continues the run, so a jump, a deletion or a
    // longer insertion fetches anew. The first call fetches even at caret 0, where lastCaret_ of
    // -1 would look like a continuation, because valid_ starts false.
    if (caret != previousCaret + 1 || !valid_) {
        valid_ = true;
        prefixLength_ = 0;
        list_ = fetch_(caret, prefixLength_);
    } else if (list_) {
        // narrow gets the count from before this character, which is the zero-based place of the
        // typed one: with two characters typed, the third is matched at 2. Increasing
        // prefixLength_ first would compare the wrong place.
        list_->narrow(prefixLength_, typed);
        ++prefixLength_;
        // Nothing matches any more, or the only name is typed out. Dropping the list keeps the
        // rest of the run quiet, since a continued run with a null list neither fetches nor
        // narrows.
        if (list_->empty() ||
            (list_->size() == 1 && prefixLength_ >= characterCount(list_->at(0).name))) {
            list_ = nullptr;
            return Answer::none;
        }
        // A refresh leaves text empty and nameEnd 0; only the answer show fills them.
        if (tooltipShown)
            return Answer::refresh;
    }
    // The list may hold several candidates and still pass, as long as one of them counts at this
    // line. This test also makes sure that the loop below finds an entry, so single is not null
    // afterwards.
    if (!list_ || list_->countAtLine(line) != 1)
        return Answer::none;
    const PathExtension* single = nullptr;
    for (std::size_t index = 0; index < list_->size() && !single; ++index)
        if (list_->at(index).countsAtLine(line))
            single = &list_->at(index);
    // Also needed after a fresh fetch, or when other candidates remain in the list, as the check
    // for a fully typed name above covers neither.
    if (prefixLength_ >= characterCount(single->name))
        return Answer::none;
    if (!typeInformation) {
        text = single->name;
        return Answer::show;
    }
    text = single->displayText;
    // The search starts at the second character, so a blank or bracket in first place does not
    // give an empty name. For "move(x)" nameEnd is 4; a signature without either character is all
    // name.
    nameEnd = text.find_first_of(" (", text.empty() ? 0 : 1);
    if (nameEnd == std::string::npos)
        nameEnd = text.size();
    return Answer::show;
}
