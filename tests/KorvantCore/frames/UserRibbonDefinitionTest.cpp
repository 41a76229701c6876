/*
 * Checks how a user ribbon tab is derived from a UserMenu: the kind of an entry from the first
 * characters of its caption, and a rebuild that takes over title and entries, all on plain objects
 * without a window.
 */
#include "KorvantCore/frames/UserRibbonDefinition.h"

#include "KorvantCore/reports/UserMenu.h"

#include <gtest/gtest.h>

namespace {

using Kind = UserRibbonDefinition::EntryKind;

TEST(UserRibbonDefinition, ACaptionsFirstCharactersDecideTheEntrysKind) {
    struct Case {
        std::u16string_view caption;
        Kind kind;
        bool computed;
    };
    // A lone "#" ends a panel while "#" with text opens one, and a second "#" makes a button. A
    // "?" counts as computed when text follows it, also behind a "#".
    const Case cases[] = {
        {u"", Kind::empty, false},       {u"#", Kind::endOfPanel, false},
        {u"#Run", Kind::panel, false},   {u"##Run", Kind::button, false},
        {u"-", Kind::separator, false},  {u"--", Kind::button, false},
        {u"Start", Kind::button, false}, {u"?", Kind::button, false},
        {u"?x", Kind::button, true},     {u"#?", Kind::panel, false},
        {u"#?x", Kind::panel, true},
    };
    for (const Case& c : cases) {
        const std::string shown(c.caption.begin(), c.caption.end());
        EXPECT_EQ(UserRibbonDefinition::kindOf(c.caption), c.kind) << shown;
        EXPECT_EQ(UserRibbonDefinition::isComputedCaption(c.caption), c.computed) << shown;
    }
}

TEST(UserRibbonDefinition, ARebuildTakesTheMenusTitleAndEntriesInOrder) {
    UserMenu menu;
    menu.setTitle(u"Tools");
    menu.addEntry(u"#Run", "");
    menu.addEntry(u"?Caption", "Start");
    menu.addEntry(u"Stop", "Halt");
    UserRibbonDefinition definition;
    definition.rebuild(menu);
    EXPECT_EQ(definition.caption(), u"Tools");
    ASSERT_EQ(definition.entries().size(), 3u);
    EXPECT_EQ(definition.entries()[1].caption, u"?Caption");
    EXPECT_EQ(definition.entries()[2].method, "Halt");
    EXPECT_TRUE(definition.hasComputedCaptions());

    UserMenu shorter;
    shorter.addEntry(u"Only", "One");
    // Rebuilding the same object must replace and not append: three entries become one, and the
    // title and the computed state of the first menu are gone.
    definition.rebuild(shorter);
    EXPECT_EQ(definition.caption(), u"") << "no title";
    ASSERT_EQ(definition.entries().size(), 1u);
    EXPECT_EQ(definition.entries()[0].method, "One");
    EXPECT_FALSE(definition.hasComputedCaptions());
}

} // namespace
