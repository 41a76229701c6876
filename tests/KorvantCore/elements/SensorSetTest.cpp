// The sensors a sensor list holds: found by id, kept in order, sorted stably, and the free id
// that the derived lists leave.
#include "KorvantCore/elements/SensorSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The sort key is kept apart from the id, so an order by key cannot be mistaken for one by id.
struct SetTestSensor {
    std::int32_t id_;
    double key;
    std::int32_t id() const { return id_; }
};

// The set works with plain pointers while the fixture owns the sensors. Holding each one through a
// unique_ptr keeps its address valid when the vector grows.
class SensorSetTest : public testing::Test {
protected:
    SetTestSensor* make(std::int32_t id, double key) {
        owned.push_back(std::make_unique<SetTestSensor>(SetTestSensor{id, key}));
        return owned.back().get();
    }
    std::vector<std::int32_t> ids() const {
        std::vector<std::int32_t> order;
        for (const SetTestSensor* sensor : set)
            order.push_back(sensor->id());
        return order;
    }

    std::vector<std::unique_ptr<SetTestSensor>> owned;
    SensorSet<SetTestSensor> set;
};

TEST_F(SensorSetTest, SensorsOfOneKeyKeepTheOrderTheyCameIn) {
    // Sorted by key this gives 4 (0.5), then 2 and 5 (both 1.0), then 1 and 3 (both 5.0). An
    // unstable sort could swap the members of either pair.
    for (auto [id, key] : {std::pair{1, 5.0}, {2, 1.0}, {3, 5.0}, {4, 0.5}, {5, 1.0}})
        set.append(make(id, key));
    set.sortBy([](const SetTestSensor& sensor) { return sensor.key; });
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{4, 2, 5, 1, 3}));
}

TEST_F(SensorSetTest, ASensorIsFoundByItsIdAndLeavesTheOthersInOrder) {
    SetTestSensor* second = make(7, 0);
    for (SetTestSensor* sensor : {make(3, 0), second, make(9, 0)})
        set.append(sensor);
    EXPECT_EQ(set.findId(7), second);
    EXPECT_EQ(set.findId(8), nullptr);
    EXPECT_TRUE(set.erase(second));
    EXPECT_FALSE(set.erase(second)) << "a sensor not held is not taken out twice";
    EXPECT_FALSE(set.contains(second));
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{3, 9}));
}

// A list and the lists derived from it, each with the ids it uses.
struct IdList {
    std::vector<std::int32_t> used;
    std::vector<IdList*> derived;

    // Each derived list answers through its own freeFrom, so lists derived from it in turn are
    // asked as well. The result is the first id at or after the start that none of them uses.
    std::int32_t freeFrom(std::int32_t start) const {
        return SensorSet<SetTestSensor>::freeId(
            start,
            [&](std::int32_t id) { return std::find(used.begin(), used.end(), id) != used.end(); },
            [&](auto visit) {
                for (IdList* list : derived)
                    visit(*list);
            },
            [](const IdList& list, std::int32_t from) { return list.freeFrom(from); });
    }
};

TEST_F(SensorSetTest, AFreeIdIsFreeInTheListAndInEveryListDerivedFromIt) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> own;
        std::vector<std::int32_t> first;
        std::vector<std::int32_t> second;
        std::int32_t start;
        std::int32_t free;
    };
    // In the case that checks again, 1 is taken by the list itself and the candidate becomes 2.
    // The first list accepts 2, the second moves it to 3, which the first uses, so 4 remains. A
    // single pass over the derived lists would stop at 3. A start of -4 is raised to 1, the lowest
    // id handed out.
    for (const Case& c :
         {Case{"all free", {}, {}, {}, 1, 1}, Case{"start below one", {}, {}, {}, -4, 1},
          Case{"own ids skipped", {1, 2}, {}, {}, 1, 3},
          Case{"derived ids skipped", {1}, {2, 3}, {}, 1, 4},
          // The second list moves the candidate onto an id the first uses.
          Case{"checked again after a move", {1}, {3}, {2}, 1, 4},
          Case{"from the start on", {}, {}, {}, 6, 6}}) {
        SCOPED_TRACE(c.name);
        // The list below stores the addresses of these two, so they have to be declared before it
        // and outlive it.
        IdList first{c.first, {}};
        IdList second{c.second, {}};
        IdList list{c.own, {&first, &second}};
        EXPECT_EQ(list.freeFrom(c.start), c.free);
    }
}

} // namespace
