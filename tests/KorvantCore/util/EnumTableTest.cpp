/*
 * Exercises a table of enumeration rows through its three uses: lookups by name or value, the
 * choices offered in a user interface, and attribute requests of the method language. Lookups
 * accept either language, names given to the method language follow modelLanguage, and shown texts
 * follow the command line's user interface language unless the listbox preference is on. Those
 * settings are shared by the whole process, so the fixture sets and restores them around each
 * test. Rows may also drop out by a hidden flag or by a filter that reads the holder's state.
 */
#include "KorvantCore/util/EnumTable.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/Preferences.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

// A strategy with a bilingual row, a plain name, a hidden row and one the holder may withhold.
constexpr EnumTable::Row strategyRows[] = {{"Cyclic", "Zyklisch", 1},
                                           {"Ölfass", nullptr, 2},
                                           {"Retired", "Ausgemustert", 3, true},
                                           {"Random", "Zufällig", 4}};

// Answers whether a row is offered: value 4 only while the holder's bool is false, other values
// regardless. The holder is dereferenced unchecked, so a table built with this filter needs a
// pointer to a live bool.
bool withoutRandom(const void* holder, std::int32_t value) {
    return !*static_cast<const bool*>(holder) || value != 4;
}

// An attribute holding a value of the table, as requests reach it: reads through the table's
// read, assignments through its assignment by name.
struct EnumAttribute {
    EnumTable table;
    std::int32_t value = 0;
    bool handled = false;
    // The answer is true even for a member the table does not know; what the table itself said
    // about a read is kept in handled, which is what the tests look at.
    bool accessMember(MemberAccess& request) {
        if (request.mode == MemberAccess::assignment)
            value = table.assignFromName(request);
        else
            handled = table.accessAttribute(value, request);
        return true;
    }
};

// The preference "ListboxLang" for one test.
class ListboxLanguage {
public:
    // Puts back what kept_ read at construction, so the preference is restored even when an
    // assertion ends the test early.
    ~ListboxLanguage() { Preferences::live().listboxLanguage = kept_; }
    void set(bool on) { Preferences::live().listboxLanguage = on; }

private:
    bool kept_ = Preferences::live().listboxLanguage;
};

class EnumTableTest : public ObjectModelTest {
protected:
    // Fixes the user interface language to English, since the expected choice texts would
    // otherwise depend on the surroundings. Tests that need German set the command line again
    // themselves.
    void SetUp() override {
        ObjectModelTest::SetUp();
        const char* plain[] = {"korvant", "-UILanguage:ENU"};
        LanguageResources::setCommandLine(2, plain);
    }
    // Undoes the language settings before the base class tears down its model; a command line of
    // the program name alone carries no language option on to later tests.
    void TearDown() override {
        modelLanguage = memberEnglish;
        const char* plain[] = {"korvant"};
        LanguageResources::setCommandLine(1, plain);
        ObjectModelTest::TearDown();
    }

    ListboxLanguage listboxLanguage;
    // What the table's read answers for the value, the member named behind it, if any.
    static const Value& read(Request& request, std::int32_t value, bool* handled = nullptr,
                             const EnumTable& table = EnumTable(strategyRows)) {
        // The attribute holds its own copy of the table and is gone on return, so its handled flag
        // must be copied out here. Callers keep the request alive while they use the answer.
        EnumAttribute attribute{table, value};
        const Value& result = request.call(attribute);
        if (handled)
            *handled = attribute.handled;
        return result;
    }
    // Reads down to the last used row, so rows left over from earlier content lengthen the result
    // and fail a comparison. A cell without a string becomes "?", because a std::string must not
    // be built from null.
    static std::vector<std::string> column(const Table& table) {
        std::vector<std::string> names;
        for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
            Value cell;
            table.getCell(1, row, cell);
            names.emplace_back(cell.getString() ? cell.getString() : "?");
        }
        return names;
    }
};

// Zero means not found, which works because no row here has that value. A prefix such as "Cycl"
// does not match, and case folding must reach beyond ASCII for "ÖLFASS" to find "Ölfass".
TEST_F(EnumTableTest, NamesAreFoundInEitherLanguageAndAnyCaseButNotInHiddenRows) {
    const struct {
        const char* name;
        std::int32_t value;
    } cases[] = {
        {"cyclic", 1},       {"ZYKLISCH", 1}, {"ölfass", 2}, {"ÖLFASS", 2}, {"Retired", 0},
        {"ausgemustert", 0}, {"zufällig", 4}, {"Cycl", 0},   {"", 0},
    };
    const EnumTable table(strategyRows);
    for (const auto& c : cases)
        EXPECT_EQ(table.findByName(c.name), c.value) << c.name;
    EXPECT_EQ(table.findByName(nullptr), 0);
    bool withheld = true;
    EXPECT_EQ(EnumTable(strategyRows, withoutRandom, &withheld).findByName("Random"), 0)
        << "the holder's state withholds the row";
    withheld = false;
    EXPECT_EQ(EnumTable(strategyRows, withoutRandom, &withheld).findByName("Random"), 4);
}

// Naming a value ignores the hidden flag, unlike findByName, so a model that already holds 3 can
// still show what it holds. A value without a row gives null.
TEST_F(EnumTableTest, AHiddenValueKeepsItsNameInTheModelsLanguage) {
    const EnumTable table(strategyRows);
    EXPECT_STREQ(table.nameOf(3), "Retired");
    EXPECT_STREQ(table.nameOf(2), "Ölfass");
    EXPECT_EQ(table.nameOf(9), nullptr);
    modelLanguage = memberGerman;
    EXPECT_STREQ(table.nameOf(3), "Ausgemustert");
    EXPECT_STREQ(table.nameOf(2), "Ölfass") << "a plain name has one spelling";
}

// Choices show bilingual rows in the user interface's language, or with the preference
// "ListboxLang" in the model's.
TEST_F(EnumTableTest, ChoicesShowTheUserInterfacesLanguageOrTheModelsByPreference) {
    const EnumTable table(strategyRows);
    // The first and last cases differ only in the preference: with a German user interface and an
    // English model, row 1 shows "Zyklisch" when it is off and "Cyclic" when it is on.
    const struct {
        const char* option;
        int model;
        bool listboxLanguage;
        const char* shown;
    } cases[] = {
        {"-UILanguage:DEU", memberEnglish, false, "Zyklisch"},
        {"-UILanguage:ENU", memberGerman, false, "Cyclic"},
        {"-UILanguage:ENU", memberGerman, true, "Zyklisch"},
        {"-UILanguage:DEU", memberEnglish, true, "Cyclic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const char* arguments[] = {"korvant", c.option};
        LanguageResources::setCommandLine(2, arguments);
        modelLanguage = c.model;
        listboxLanguage.set(c.listboxLanguage);
        EXPECT_STREQ(table.displayNameOf(1), c.shown);
        EXPECT_STREQ(table.displayNameOf(2), "Ölfass");
        EXPECT_EQ(table.displayNameOf(9), nullptr);
    }
    // The last case leaves the user interface German and the model English, so "Cyclic" here can
    // only follow the model.
    EXPECT_STREQ(table.nameOf(1), "Cyclic") << "the method language keeps the model's language";
}

// While the holder withholds 4, only values 1 and 2 are offered, at positions 0 and 1. A position
// of -1 gives the first offered value, one past the end gives 0, and a value that is not offered
// has position -1.
TEST_F(EnumTableTest, ChoicePositionsCountTheOfferedRowsOnly) {
    bool withheld = true;
    const EnumTable table(strategyRows, withoutRandom, &withheld);
    EXPECT_EQ(table.offeredCount(), 2);
    const struct {
        std::int32_t position;
        std::int32_t value;
    } positions[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 0}, {5, 0}};
    for (const auto& c : positions)
        EXPECT_EQ(table.valueAtChoice(c.position), c.value) << c.position;
    const struct {
        std::int32_t value;
        std::int32_t position;
    } values[] = {{1, 0}, {2, 1}, {3, -1}, {4, -1}, {9, -1}};
    for (const auto& c : values)
        EXPECT_EQ(table.choiceOf(c.value), c.position) << c.value;
    EXPECT_STREQ(table.choiceText(1), "Ölfass");
    EXPECT_EQ(table.choiceText(2), nullptr);
    // The filter reads the bool at each call, so the same table changes its answers at once. Value
    // 4 then takes position 2, not 3, because the hidden row takes up no position.
    withheld = false;
    EXPECT_EQ(table.offeredCount(), 3);
    EXPECT_STREQ(table.choiceText(2), "Random");
    EXPECT_EQ(table.valueAtChoice(2), 4) << "the row after the hidden one";
    EXPECT_EQ(table.choiceOf(4), 2);
}

TEST_F(EnumTableTest, AGridColumnsChoicesAreTheOfferedTextsWithoutATrailingSeparator) {
    EXPECT_EQ(EnumTable(strategyRows).choiceList(), "Cyclic;Ölfass;Random");
    const char* arguments[] = {"korvant", "-UILanguage:DEU"};
    LanguageResources::setCommandLine(2, arguments);
    EXPECT_EQ(EnumTable(strategyRows).choiceList(), "Zyklisch;Ölfass;Zufällig");
    // With no row offered the list is empty, without a lone separator.
    constexpr EnumTable::Row none[] = {{"Gone", nullptr, 1, true}};
    EXPECT_EQ(EnumTable(none).choiceList(), "");
}

// Names compare without regard to case and ties keep their earlier order: in English "Alpha" (2)
// stays before "alpha" (6), and "beta" (1) before "BETA" (4). In German row 3 also shows "Alpha"
// and moves up between 2 and 6.
TEST_F(EnumTableTest, SortingByNameFollowsTheShownTextsAndKeepsEqualNamesInOrder) {
    EnumTable::Row rows[] = {{"beta", nullptr, 1}, {"Alpha", nullptr, 2}, {"Gamma", "Alpha", 3},
                             {"BETA", nullptr, 4}, {"delta", nullptr, 5}, {"alpha", nullptr, 6}};
    auto values = [&rows] {
        std::vector<std::int32_t> order;
        for (const EnumTable::Row& row : rows)
            order.push_back(row.value);
        return order;
    };
    // Sorting works in place, so the starting order is kept for the German round. Sorting the
    // English result again would leave 6 ahead of 3 and give 2, 6, 3 instead of 2, 3, 6.
    EnumTable::Row english[std::size(rows)];
    std::copy(std::begin(rows), std::end(rows), english);
    EnumTable::sortByName(rows);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{2, 6, 1, 4, 5, 3}));
    std::copy(std::begin(english), std::end(english), rows);
    const char* arguments[] = {"korvant", "-UILanguage:DEU"};
    LanguageResources::setCommandLine(2, arguments);
    EnumTable::sortByName(rows);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{2, 3, 6, 1, 4, 5}));
}

TEST_F(EnumTableTest, AReadGivesTheNameAndAnUnknownValueTheEmptyText) {
    Request named("Strategy");
    EXPECT_STREQ(read(named, 4).getString(), "Random");
    // A read of an unknown value must yield an empty string, not the null that nameOf returns,
    // since a method expects a text.
    Request unknown("Strategy");
    EXPECT_STREQ(read(unknown, 7).getString(), "");
}

// The argument is looked up as findByName does it, so "ZYKLISCH" matches value 1 under an English
// model. "Retired" is not found and therefore differs even from the value 3 that bears it.
TEST_F(EnumTableTest, IsSetComparesTheValueWithTheNamedRow) {
    Request same("Strategy", "isSet");
    same.text("ZYKLISCH");
    EXPECT_TRUE(read(same, 1).getBoolean());
    Request other("Strategy", "istGesetzt");
    other.text("Random");
    EXPECT_FALSE(read(other, 1).getBoolean());
    Request hidden("Strategy", "isSet");
    hidden.text("Retired");
    EXPECT_FALSE(read(hidden, 3).getBoolean()) << "a hidden name is no name to compare with";
}

TEST_F(EnumTableTest, PutValuesIntoTableWritesTheOfferedNamesIntoATextColumn) {
    // Starts with six integer rows, so the command has to turn the column into text and also drop
    // the surplus: three names must remain, with no old numbers below them.
    Table table(nullptr, List::copyMode);
    table.setColumnDataType(1, ldtInteger);
    for (std::int32_t row = 1; row <= 6; ++row) {
        Value cell;
        cell.setInteger(row);
        table.setCell(1, row, cell, false);
    }
    Request request("Strategy", "putValuesIntoTable");
    request.list(&table);
    bool handled = false;
    const Value& result = read(request, 1, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(result.getKind(), Value::kindVoid);
    EXPECT_EQ(table.cellFormatType(1, 1), ldtString);
    EXPECT_EQ(column(table), (std::vector<std::string>{"Cyclic", "Ölfass", "Random"}));
    // The names written follow the model's language although the user interface is still English.
    // The second call shortens the same table from three rows to two, as value 4 is now withheld.
    modelLanguage = memberGerman;
    bool withheld = true;
    Request german("Strategy", "setzeWerteInTabelle");
    german.list(&table);
    read(german, 1, nullptr, EnumTable(strategyRows, withoutRandom, &withheld));
    EXPECT_EQ(column(table), (std::vector<std::string>{"Zyklisch", "Ölfass"}));
}

TEST_F(EnumTableTest, AMemberTheValueLacksIsNotHandledAndWrongArgumentsAreReported) {
    Request unknown("Strategy", "colour");
    // Starts as true so that the false below must come from the table.
    bool handled = true;
    read(unknown, 1, &handled);
    EXPECT_FALSE(handled);
    // A further name behind isSet makes the whole member unknown, even though the argument would
    // be valid.
    Request deeper("Strategy", "isSet.Name");
    deeper.text("Cyclic");
    read(deeper, 1, &handled);
    EXPECT_FALSE(handled);
    // The member is known here, so the request counts as handled and the fault is reported as an
    // error in the result.
    Request wrongType("Strategy", "isSet");
    wrongType.integer(1);
    const Value& error = read(wrongType, 1, &handled);
    EXPECT_TRUE(handled);
    EXPECT_NE(error.getErrorNumber(), 0u) << "the argument check reported";
    Request missing("Strategy", "isSet");
    EXPECT_NE(read(missing, 1).getErrorNumber(), 0u);
}

TEST_F(EnumTableTest, AssigningANameGivesItsValueOrRefuses) {
    const struct {
        const char* name;
        const char* rest;
        std::int32_t value;
        std::uint32_t error;
    } cases[] = {
        {"zufällig", nullptr, 4, 0},   {"Ölfass", nullptr, 2, 0},
        {"Retired", nullptr, 0, 8634}, {"Moon", nullptr, 0, 8634},
        {"Cyclic", "isSet", 0, 8049},  {"Cyclic", "putValuesIntoTable", 0, 8049},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request request("Strategy", c.rest);
        // The attribute starts at -1, so a 0 after a refusal shows that the refused assignment
        // wrote the not-found value. Giving the member names behind the attribute is refused with
        // another error number than an unknown name.
        EnumAttribute attribute{EnumTable(strategyRows), -1};
        EXPECT_EQ(request.text(c.name).assign(attribute).getErrorNumber(), c.error);
        EXPECT_EQ(attribute.value, c.value);
    }
}

} // namespace
