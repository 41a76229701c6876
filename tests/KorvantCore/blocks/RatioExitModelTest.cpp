// A source that spreads its parts over drains by percentages, set as a method sets them: each
// part goes to the drain furthest behind its share, and a model saved during the run goes on
// with the same shares.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ratio_exit_model_test {

class RatioExitModelTest : public ModelTest {
protected:
    // A source making a part every 10 s, joined to as many drains as percentages, its exit
    // strategy the ratio rule with the percentages.
    void build(const std::vector<double>& percentages, bool blocking) {
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        for (std::size_t i = 0; i < percentages.size(); ++i) {
            const std::string name = "Drain" + std::to_string(i + 1);
            connect(source, add<Drain>(name.c_str()));
        }
        drainCount = percentages.size();
        ASSERT_EQ(Request("ExitStrategy").text("abs_ratio").assign(*source).getErrorNumber(), 0u);
        Request shares("ExitStrategyPercentageValues");
        ASSERT_EQ(shares.reals(percentages).assign(*source).getErrorNumber(), 0u);
        Request blocks("ExitStrategyBlocking");
        ASSERT_EQ(blocks.boolean(blocking).assign(*source).getErrorNumber(), 0u);
    }

    // By name: a model read from its text has new drains.
    StationStatistics& statisticsOf(std::size_t drain) const {
        const std::string name = "Drain" + std::to_string(drain + 1);
        auto* node = static_cast<Node*>(frame->findChild(name.c_str()));
        return *static_cast<MatCarrier*>(node->getCarrier())->statistics();
    }

    // Counts what the drains took; the numbers of the drains in the order they took the parts,
    // and the times the first drain took its own.
    std::function<void()> watchDrains() {
        return [this] {
            counted.resize(drainCount, 0);
            for (std::size_t i = 0; i < drainCount; ++i)
                for (const std::int32_t now = statisticsOf(i).entries(); counted[i] < now;
                     ++counted[i]) {
                    taken.push_back(static_cast<int>(i) + 1);
                    if (i == 0)
                        firstDrainTimes.push_back(controller->absoluteTime());
                }
        };
    }

    std::size_t drainCount = 0;
    std::vector<std::int32_t> counted;
    std::vector<int> taken;
    std::vector<double> firstDrainTimes;
};

TEST_F(RatioExitModelTest, FiftyThirtyTwentySendEachPartToTheDrainFurthestBehind) {
    build({50, 30, 20}, true);
    run(95, watchDrains());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 1, 1, 2, 1, 3, 2, 1}));
    EXPECT_EQ(firstDrainTimes, (std::vector<double>{0, 30, 40, 60, 90}));
}

TEST_F(RatioExitModelTest, PercentagesOfNothingAlternate) {
    build({0, 0}, true);
    run(55, watchDrains());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST_F(RatioExitModelTest, ADrainWithoutAShareIsNeverChosenWhileTheOthersAccept) {
    build({60, 40, 0}, false);
    run(95, watchDrains());
    ASSERT_EQ(taken.size(), 10u);
    EXPECT_EQ(counted.at(2), 0);
    EXPECT_EQ(counted.at(0), 6);
}

// Six parts gone at 55, the model is written, read into an empty one and run on: the counts
// and ranking read back give the same next drains as the run that went on.
TEST_F(RatioExitModelTest, AModelSavedDuringTheRunGoesOnWithTheSameShares) {
    build({50, 30, 20}, true);
    run(55, watchDrains());
    ASSERT_EQ(taken, (std::vector<int>{1, 2, 3, 1, 1, 2}));
    const std::string written = reload();
    EXPECT_EQ(reload(), written) << "read and written again";
    runOn(95, watchDrains());
    EXPECT_EQ(std::vector<int>(taken.begin() + 6, taken.end()), (std::vector<int>{1, 3, 2, 1}));
}

} // namespace ratio_exit_model_test
