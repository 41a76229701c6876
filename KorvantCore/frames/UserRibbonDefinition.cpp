/*
 * Copies a user menu into the ribbon's own entries, index for index, and classifies captions by
 * their leading characters. The copy does not follow the menu, so rebuild must run again after a
 * change.
 */
#include "KorvantCore/frames/UserRibbonDefinition.h"

#include "KorvantCore/reports/UserMenu.h"

#include <algorithm>

UserRibbonDefinition::EntryKind UserRibbonDefinition::kindOf(std::u16string_view caption) {
    if (caption.empty())
        return EntryKind::empty;
    if (caption == u"#")
        return EntryKind::endOfPanel;
    if (caption == u"-")
        return EntryKind::separator;
    // The "#" test above has already returned, so caption[1] exists here; "#?x" is a panel and
    // "##x" a button.
    if (caption.front() == u'#' && caption[1] != u'#')
        return EntryKind::panel;
    return EntryKind::button;
}

bool UserRibbonDefinition::isComputedCaption(std::u16string_view caption) {
    return (caption.starts_with(u"?") && caption.size() >= 2) ||
           (caption.starts_with(u"#?") && caption.size() >= 3);
}

void UserRibbonDefinition::rebuild(const UserMenu& menu) {
    caption_ = menu.title().value_or(std::u16string());
    const std::vector<BaseMenu::Entry>& source = menu.entries();
    entries_.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        entries_[i].caption = source[i].text;
        entries_[i].method = source[i].path;
    }
    // Judged from the entries alone; a formula in the title does not count.
    hasComputedCaptions_ = std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
        return isComputedCaption(entry.caption);
    });
}
