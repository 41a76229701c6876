/*
 * Checks how a list of case labels becomes a jump table and what that table answers for a key.
 * Labels go through one path: they are made into values, put into a branch list, checked, and
 * built into a table whose kind depends on the labels. Each branch has its own start index, so a
 * lookup result shows which branch was found, the default or neither. The tests cover the choice
 * of table and its size, the errors for bad labels, and the move from input indexes to output
 * offsets.
 */
#include "KorvantCore/script/CaseTable.h"

#include "KorvantCore/script/IntegerHashJumpTable.h"
#include "KorvantCore/script/IntegerVectorJumpTable.h"
#include "KorvantCore/script/RealJumpTable.h"
#include "KorvantCore/script/StringJumpTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

namespace {

using T = TransientObject;
using Label = std::variant<std::int32_t, double, const char*>;

// The alternative held by the label decides the kind of the value, so 1 and 1.0 give different
// keys. The value comes from the allocator of T, and lookup gives it back through recycle.
T* labelValue(const Label& label) {
    T* value = T::allocate();
    if (const auto* integer = std::get_if<std::int32_t>(&label))
        value->setInteger(*integer);
    else if (const auto* real = std::get_if<double>(&label))
        value->setNumber(T::kindReal, *real);
    else
        value->setString(std::get<const char*>(label));
    return value;
}

// One branch per label; branch i starts at input index 10 * (i + 1) on line i + 1, the default
// at index 5.
void fill(CaseBranchList& list, std::initializer_list<Label> labels) {
    std::int32_t i = 0;
    for (const Label& label : labels) {
        CaseBranch branch;
        branch.start = 10 * (i + 1);
        branch.line = i + 1;
        branch.labels.push_back(labelValue(label));
        list.branches.push_back(std::move(branch));
        ++i;
    }
    list.defaultTarget = 5;
}

// The list ends with this function, so the returned table has to answer lookups without it.
std::unique_ptr<JumpTable> tableOf(std::initializer_list<Label> labels) {
    CaseBranchList list;
    fill(list, labels);
    std::string message;
    std::int32_t line = 0;
    EXPECT_NE(CaseTable::checkLabels(list, message, line), CaseTable::classError) << message;
    return std::unique_ptr<JumpTable>(CaseTable::build(list));
}

// The key lives only for the one lookup; the target is taken before the key is recycled.
std::int32_t lookup(const JumpTable& table, const Label& key) {
    T* value = labelValue(key);
    std::int32_t target = table.lookup(*value);
    T::recycle(value);
    return target;
}

} // namespace

TEST(CaseTable, IntegerLabelsChooseVectorOrHash) {
    struct Case {
        std::initializer_list<Label> labels;
        std::int32_t vectorEntries; // 0: a hashed table
    };
    // A vector has one entry for each integer from the lowest to the highest label: -5 to 5 gives
    // 5 + 5 + 1 = 11. With two labels, 83 entries are still a vector, while 0 and 83, which would
    // need 84, are hashed.
    const Case cases[] = {
        {{1, 2, 3}, 3}, {{0, 82}, 83}, {{0, 83}, 0}, {{1, 1000}, 0}, {{-5, 5}, 11},
    };
    for (const Case& c : cases) {
        std::unique_ptr<JumpTable> table = tableOf(c.labels);
        auto* vector = dynamic_cast<IntegerVectorJumpTable*>(table.get());
        if (c.vectorEntries) {
            ASSERT_NE(vector, nullptr);
            EXPECT_EQ(vector->entryCount(), c.vectorEntries);
            // The first entry is counted within the 24 bytes: 3 entries give 24 + 4 * 2 = 32.
            EXPECT_EQ(table->memUsage(), 24 + 4 * (std::size_t(c.vectorEntries) - 1));
        } else {
            EXPECT_NE(dynamic_cast<IntegerHashJumpTable*>(table.get()), nullptr);
            EXPECT_EQ(table->memUsage(), 288 + 8 * c.labels.size());
        }
        // Each label finds its branch; a key between labels and one beyond them the default.
        std::int32_t i = 0;
        for (const Label& label : c.labels)
            EXPECT_EQ(lookup(*table, label), 10 * ++i);
        EXPECT_EQ(lookup(*table, 77777), 5);
        EXPECT_EQ(lookup(*table, 2.5), 5) << "a fraction takes the default";
        EXPECT_EQ(lookup(*table, std::get<std::int32_t>(*c.labels.begin()) * 1.0), 10)
            << "a real without fraction is an integer key";
    }
}

TEST(CaseTable, RealAndStringTables) {
    // One fraction among the labels makes the whole table real, and the integer label 1 is then
    // found by 1.0 and by 1.
    std::unique_ptr<JumpTable> reals = tableOf({1, 2.5});
    EXPECT_NE(dynamic_cast<RealJumpTable*>(reals.get()), nullptr);
    EXPECT_EQ(lookup(*reals, 1.0), 10);
    EXPECT_EQ(lookup(*reals, 1), 10);
    EXPECT_EQ(lookup(*reals, 2.5), 20);
    EXPECT_EQ(lookup(*reals, 3.0), 5);
    EXPECT_EQ(reals->memUsage(), 288u + 32u);

    // Labels that differ only in case are no duplicates and keep separate branches.
    std::unique_ptr<JumpTable> strings = tableOf({"a", "A"});
    EXPECT_NE(dynamic_cast<StringJumpTable*>(strings.get()), nullptr);
    EXPECT_EQ(lookup(*strings, "a"), 10);
    EXPECT_EQ(lookup(*strings, "A"), 20);
    EXPECT_EQ(lookup(*strings, "b"), 5);

    // A value of another kind answers 0.
    EXPECT_EQ(lookup(*strings, 1), 0);
    EXPECT_EQ(lookup(*reals, "a"), 0);
}

TEST(CaseTable, LabelErrorsNameTheBranchLine) {
    struct Case {
        std::initializer_list<Label> labels;
        std::uint32_t message;
        const char* argument;
        std::int32_t line;
    };
    // The line is that of the later branch, the one that does not fit those before it: in 1, 2, 1
    // the third. An integer first label is reported as "real" when a string follows.
    const Case cases[] = {
        {{1, "x"}, 8169, "real", 2},
        {{"x", 1}, 8169, "string", 2},
        {{1, 2, 1}, 8168, "1", 3},
        {{"a", "b", "a"}, 8168, "a", 3},
    };
    for (const Case& c : cases) {
        CaseBranchList list;
        fill(list, c.labels);
        std::string message;
        std::int32_t line = 0;
        EXPECT_EQ(CaseTable::checkLabels(list, message, line), CaseTable::classError);
        EXPECT_EQ(
            message,
            ResMessage::loadUtf8With1(c.message, MsgArg::fromString(c.argument)).formatUtf8());
        EXPECT_EQ(line, c.line);
    }
}

TEST(CaseTable, ClonesAndResolvedTargets) {
    // The sets cover close integers, integers far apart, a real among the labels, and strings.
    for (std::initializer_list<Label> labels :
         {std::initializer_list<Label>{1, 2}, {1, 500}, {1, 2.5}, {"a", "b"}}) {
        std::unique_ptr<JumpTable> table = tableOf(labels);
        std::unique_ptr<JumpTable> copy(table->clone());
        // Input indexes 5, 10 and 20 land at output cells 3, 8 and 12; the operand is cell 2.
        std::int32_t map[21] = {};
        map[5] = 3;
        map[10] = 8;
        map[20] = 12;
        table->resolveTargets(map, 2);
        // A resolved target is the distance from the operand cell times 8: index 10 gives (8 - 2)
        // * 8 = 48, index 20 gives 80.
        EXPECT_EQ(lookup(*table, *labels.begin()), (8 - 2) * 8);
        EXPECT_EQ(lookup(*table, *(labels.begin() + 1)), (12 - 2) * 8);
        EXPECT_EQ(lookup(*copy, *labels.begin()), 10) << "the clone keeps its own targets";
        // With the original destroyed, the copy can answer only from storage of its own.
        table.reset();
        EXPECT_EQ(lookup(*copy, *(labels.begin() + 1)), 20);
    }
}
