// An enumerated attribute's drop-down list filled from its table and read back: hidden rows are
// not offered, positions count the offered rows, and an untouched list of an object with an
// inherited value gives the inherited value.
#include "KorvantCore/util/ui/EnumTableCombo.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantUI/framework/ComboInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list as the dialog holds it: its texts, its selection and its change flag.
class ListedChoice : public ComboInterface {
public:
    long AddString(const char16_t* text) override {
        texts.emplace_back(text);
        return static_cast<long>(texts.size()) - 1;
    }
    long DeleteString(long index) override {
        texts.erase(texts.begin() + index);
        return static_cast<long>(texts.size());
    }
    long InsertString(long index, const char16_t* text) override {
        texts.emplace(texts.begin() + index, text);
        return index;
    }
    void ResetContent() override {
        texts.clear();
        selection = -1;
    }
    long GetLBText(long index, const char16_t*& text) override {
        text = texts.at(static_cast<std::size_t>(index)).c_str();
        return 0;
    }
    long GetCount() override { return static_cast<long>(texts.size()); }
    long GetLBTextLen(long index) override {
        return static_cast<long>(texts.at(static_cast<std::size_t>(index)).size());
    }
    long InitStorage(long items, long) override { return items; }
    void SetTopIndex(long) override {}
    void SetCurSel(long index) override { selection = index; }
    long GetCurSel() override { return selection; }
    bool GetChangeFlag() override { return changed; }
    void SetChangeFlag(bool flag) override { changed = flag; }
    void SetEnableComboWindow(int) override {}
    int GetComboWindowEnabled() override { return 1; }

    std::vector<std::string> shown() const {
        std::vector<std::string> utf8;
        for (const std::u16string& text : texts)
            utf8.push_back(BaseDLL::toUtf8String(text));
        return utf8;
    }

    std::vector<std::u16string> texts{u"left over"};
    long selection = 0;
    bool changed = false;
};

constexpr EnumTable::Row modeRows[] = {{"First", nullptr, 1},
                                       {"Retired", nullptr, 2, true},
                                       {"Second", nullptr, 3},
                                       {"Third", nullptr, 4}};
const EnumTable modes(modeRows);

TEST(EnumTableCombo, TheListShowsTheOfferedRowsAndSelectsTheValuesRow) {
    ListedChoice combo;
    EnumTableCombo::selectInCombo(modes, combo, 3, true);
    EXPECT_EQ(combo.shown(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(combo.selection, 1) << "the hidden row takes no place";
    EXPECT_TRUE(combo.changed);
    EnumTableCombo::selectInCombo(modes, combo, 2, false);
    EXPECT_EQ(combo.selection, -1) << "a hidden value is not selectable";
    EXPECT_FALSE(combo.changed);
    EnumTableCombo::selectInComboOneBased(modes, combo, 3, true);
    EXPECT_EQ(combo.selection, 2) << "value 3 stored for the table's 4";
}

// An outdated spelling kept hidden for reading shows no entry of its own.
TEST(EnumTableCombo, AHiddenSpellingOfAValueLeavesTheListToTheShownOne) {
    constexpr EnumTable::Row spellings[] = {{"Colour", nullptr, 1, true}, {"Color", nullptr, 1}};
    ListedChoice combo;
    EnumTableCombo::selectInCombo(EnumTable(spellings), combo, 1, true);
    EXPECT_EQ(combo.shown(), std::vector<std::string>{"Color"});
    EXPECT_EQ(combo.selection, 0);
}

TEST(EnumTableCombo, ThePositionChosenGivesTheValueOfTheOfferedRowThere) {
    ListedChoice combo;
    EnumTableCombo::fillCombo(modes, combo);
    const struct {
        long selection;
        std::int32_t value;
    } cases[] = {{-1, 1}, {0, 1}, {1, 3}, {2, 4}, {3, 0}};
    for (const auto& c : cases) {
        combo.selection = c.selection;
        EXPECT_EQ(EnumTableCombo::valueAtComboIndex(modes, combo), c.value) << c.selection;
    }
}

TEST(EnumTableCombo, AnUntouchedListOfAnInheritedValueGivesTheInheritedValue) {
    ListedChoice combo;
    EnumTableCombo::selectInCombo(modes, combo, 4, false);
    const std::int32_t inherited = 1;
    std::int32_t value = -7;
    EXPECT_FALSE(EnumTableCombo::readChangedCombo(modes, combo, value, &inherited));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(EnumTableCombo::readChangedCombo(modes, combo, value, nullptr))
        << "without an origin the value is the object's own";
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(EnumTableCombo::readChangedComboByValue(modes, combo, value, 3, true));
    EXPECT_EQ(value, 3);

    combo.changed = true;
    EXPECT_TRUE(EnumTableCombo::readChangedCombo(modes, combo, value, &inherited));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(EnumTableCombo::readCombo(modes, combo, value, &inherited));
    EXPECT_EQ(value, 3) << "stored one lower";
    std::uint8_t byte = 0;
    const std::uint8_t inheritedByte = 2;
    EXPECT_TRUE(EnumTableCombo::readChangedComboByte(modes, combo, byte, &inheritedByte));
    EXPECT_EQ(byte, 4);
    EXPECT_TRUE(EnumTableCombo::readChangedComboByteOneBased(modes, combo, byte, &inheritedByte));
    EXPECT_EQ(byte, 3);

    combo.changed = false;
    EXPECT_FALSE(EnumTableCombo::readCombo(modes, combo, value, &inherited));
    EXPECT_EQ(value, 1) << "an inherited value is stored as it is";
    EXPECT_FALSE(EnumTableCombo::readChangedComboByteOneBased(modes, combo, byte, &inheritedByte));
    EXPECT_EQ(byte, 2);
}

} // namespace
