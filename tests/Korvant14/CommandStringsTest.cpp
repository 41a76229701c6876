// The texts of ribbon commands: one string split into description, tool tip and label, the
// short label the ribbon shows, placeholders for ids without text, and the cache by id.
#include "Korvant14/CommandStrings.h"

#include "Korvant14/RibbonLayoutTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The table is a function-local static, built at the first call and never changed, so pointers to
// its strings stay valid until the program ends. Ids such as 90099, 90021 and 90022 must stay out
// of it, because the tests below use them as ids without text.
const std::map<std::uint32_t, std::u16string>& texts() {
    static const std::map<std::uint32_t, std::u16string> table = {
        {90001, u"Create a new model.\nNew Model\nNew"},
        {90002, u"\nLine Operations\nLines"},
        {90003, u"Frame"},
        {90004, u"Opens the frame, then shows it"},
        {90005, u"Customize..."},
        {90006, u"A&&B"},
        {90007, u"&Open"},
        {90010, u"First\nSecond"},
        // A category id of the layout table is not split.
        {33301, u"Home"},
        {90020, u"Cached\nCached Tip\nCached Label"},
    };
    return table;
}

// Hands out a pointer into the table, which keeps ownership, and null for an unknown id.
const std::u16string* testModule(std::uint32_t number) {
    const auto found = texts().find(number);
    return found == texts().end() ? nullptr : &found->second;
}

// Line feeds decide the parts, counted from the end: with two, as in 90010, "First" is the tool
// tip and "Second" the label, and the description stays empty. A single part serves as tool tip in
// full and as label up to its first comma or full stop, so 90004 is labelled "Opens the frame".
TEST(CommandStrings, SplitsTheStringAndCleansTheLabel) {
    struct Case {
        std::uint32_t id;
        const char* description;
        const char* toolTip;
        const char* label;
        const char* shortLabel;
    };
    const Case cases[] = {
        {90001, "Create a new model.", "New Model", "New", "New"},
        {90002, "", "Line Operations", "Lines", "Lines"},
        {90003, "", "Frame", "Frame", "Frame"},
        {90004, "", "Opens the frame, then shows it", "Opens the frame", "Opens the frame"},
        // A text without line feed is cut at its first full stop for the label.
        {90005, "", "Customize...", "Customize", "Customize"},
        {90006, "", "A&&B", "A&&B", "A&&B"},
        {90007, "", "&Open", "&Open", "Open"},
        {90010, "", "First", "Second", "Second"},
        {33301, "", "", "Home", "Home"},
        // No string at all: its digits and placeholders.
        {90099, "90099 description [...]", "90099 tooltip [...]", "90099", "90099"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every row asks for the split, so the empty tool tip of 33301 comes from its id and not
        // from the flag.
        const CommandStrings record = LoadCommandStrings(&testModule, c.id, true);
        EXPECT_EQ(record.stringId, c.id);
        EXPECT_EQ(record.description, QString::fromUtf8(c.description));
        EXPECT_EQ(record.toolTip, QString::fromUtf8(c.toolTip));
        EXPECT_EQ(record.label, QString::fromUtf8(c.label));
        EXPECT_EQ(record.shortLabel, QString::fromUtf8(c.shortLabel));
    }
}

// A lone ampersand goes but a doubled one stays. A tab or bracket takes the rest of the text with
// it, and the blank before a bracket or ellipsis goes too. Dots inside a word, as in "Go...on",
// are kept.
TEST(CommandStrings, TheShortLabelLosesAmpersandsTabsBracketsAndEllipses) {
    struct Case {
        const char16_t* label;
        const char16_t* shortLabel;
    };
    const Case cases[] = {
        {u"Customize...", u"Customize"},
        {u"A&&B", u"A&&B"},
        {u"&Open", u"Open"},
        {u"Zoom (Ctrl)", u"Zoom"},
        {u"Save\tCtrl+(S)", u"Save"},
        {u"Wait \u2026", u"Wait"},
        {u"Go...on", u"Go...on"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanCommandLabel(QString::fromUtf16(c.label)), QString::fromUtf16(c.shortLabel))
            << QString::fromUtf16(c.label).toStdString();
}

// The string has three parts, yet the other two stay empty and get no placeholders.
TEST(CommandStrings, WithoutSplitTheLabelIsTheLastPart) {
    const CommandStrings record = LoadCommandStrings(&testModule, 90001, false);
    EXPECT_EQ(record.label, QStringLiteral("New"));
    EXPECT_TRUE(record.toolTip.isEmpty());
    EXPECT_TRUE(record.description.isEmpty());
}

// Contrast with 90099 above, which gets its digits and placeholders under the same flag.
TEST(CommandStrings, TheExemptIdKeepsEmptyTexts) {
    const CommandStrings record =
        LoadCommandStrings(&testModule, CommandStrings::noPlaceholderId, true);
    EXPECT_TRUE(record.label.isEmpty());
    EXPECT_TRUE(record.toolTip.isEmpty());
}

TEST(CommandStrings, TheProgramsOwnTableStandsInWithoutModule) {
    const CommandStrings record = LoadCommandStrings(nullptr, 33202, true);
    EXPECT_EQ(record.label, QStringLiteral("Start/Stop"));
    EXPECT_EQ(record.toolTip, QStringLiteral("Start/Stop Simulation"));
    EXPECT_EQ(record.description, QStringLiteral("Start or stop the simulation."));
}

// Every element the ribbon labels has a text of the program's own: none shows its number.
TEST(CommandStrings, EveryLabelledElementOfTheRibbonHasItsOwnText) {
    using E = RibbonLayoutEntry;
    for (const RibbonLayoutEntry& entry : RibbonLayoutTable::entries()) {
        const bool element = entry.isButtonFamily() || entry.kind == E::buttonWithSubItems;
        if (!element || entry.id == 0 || entry.textId == 0)
            continue;
        // A text id of -1 means that the element's own id names its string. The test comes before
        // the cast, since -1 as an unsigned number would be looked up as 4294967295.
        const std::uint32_t textId =
            static_cast<std::uint32_t>(entry.textId != -1 ? entry.textId : entry.id);
        const CommandStrings record = LoadCommandStrings(nullptr, textId, true);
        // An id without text is labelled with its own digits, so a label equal to them reveals a
        // missing string.
        EXPECT_NE(record.label, QString::number(textId)) << "command " << entry.id;
    }
}

TEST(CommandStrings, ARecordCachedUnderAnIdIsReturnedForLaterLookups) {
    // The cache outlives a single lookup, so records left by earlier ones must not decide this
    // test.
    ClearCommandStringsCache();
    const CommandStrings& first = LookupCommandStrings(&testModule, 90020, 90021, true);
    EXPECT_EQ(first.label, QStringLiteral("Cached Label"));
    // Another module and no split: the first record all the same, under both keys.
    const CommandStrings& again = LookupCommandStrings(nullptr, 90020, 90020, false);
    // Comparing addresses shows that the very same record came back, not an equal one loaded
    // again.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.toolTip, QStringLiteral("Cached Tip"));
    // Neither the null module nor string id 90022 could supply this label; only the key 90021 from
    // the first lookup leads to it.
    const CommandStrings& byCommand = LookupCommandStrings(nullptr, 90022, 90021, false);
    EXPECT_EQ(byCommand.label, QStringLiteral("Cached Label"));
    // The references above are not read after this point, as clearing may end their records. The
    // digits that follow show that the earlier texts came from the cache.
    ClearCommandStringsCache();
    EXPECT_EQ(LookupCommandStrings(nullptr, 90020, 90020, true).label, QStringLiteral("90020"));
    ClearCommandStringsCache();
}

} // namespace
