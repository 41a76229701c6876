// A source makes a container that carries a part and passes it to the place "Spare", or an
// observer moves it there as it comes: one of the source's contents, or one of the container's
// location, which makes the source insert it the general way. Either way the part carried
// begins its life with the container, at 10, and a part put into the container later at 50
// begins its own then.
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace moved_off_container_test {

enum class Observer { none, sourceContents, containerLocation };

struct Case {
    const char* name;
    Observer observer;
};

class MovedOffContainerTest : public TimedRunTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        pallet = new Goods(nullptr, NwObj::modeDerive);
        pallet->setName("Pallet", 4);
        ASSERT_TRUE(root->adopt(pallet, false));
        std::string error;
        ASSERT_TRUE(static_cast<ArrayCarrier*>(pallet->getCarrier())->setXDim(2, error)) << error;
        auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        ASSERT_TRUE(pallet->insertUnit(*carried, nullptr, -1, MatToken::transferByInsert));
        source = add<NwSource>("Source");
        source->path().assignObject(pallet);
        source->setNumber(1);
        source->start().setConstant(10);
        spare = add<Place>("Spare");
        MatCarrier::carrierOf(spare)->procTime().setConstant(1000);
        ASSERT_NE(connect(source, spare), nullptr);
    }

    void installObserver() {
        switch (GetParam().observer) {
        case Observer::none:
            return;
        case Observer::sourceContents:
            methodInFrame("Moving", "param attribute: string, old, new: any\nif new > 0 then\n"
                                    "?.MU(1).move(.Model.Spare)\nend\n");
            ASSERT_EQ(runText(*source->getPath() + ".addObserver(\"NumMU\", \".Model.Moving\")"),
                      Lines{});
            return;
        case Observer::containerLocation:
            methodInFrame("Moving", "param attribute: string, old, new: any\nif new = " +
                                        *source->getPath() + " then\n?.move(.Model.Spare)\nend\n");
            ASSERT_EQ(runText(*pallet->getPath() + ".addObserver(\"Location\", \".Model.Moving\")"),
                      Lines{});
            return;
        }
    }

    // The units the container at the spare carries, from its first place on.
    std::vector<MatToken*> carriedAtSpare() const {
        std::vector<MatToken*> units;
        MatCarrier* station = MatCarrier::carrierOf(spare);
        MatToken* container =
            station->unitCount() == 1 ? station->getElement()->unitAt(0) : nullptr;
        auto* grid = container ? static_cast<ArrayCarrier*>(container->getCarrier()) : nullptr;
        for (std::int32_t x = 1; grid && x <= 2; ++x)
            if (PE_Stack* place = grid->existingPlaceAt(x, 1))
                for (int k = 0; k < place->unitCount(); ++k)
                    units.push_back(place->unitAt(k));
        return units;
    }

    Goods* pallet = nullptr;
    NwSource* source = nullptr;
    Place* spare = nullptr;
};

TEST_P(MovedOffContainerTest, ThePartsCarriedBeginTheirLivesAsTheyComeIntoTheContainer) {
    installObserver();
    methodInFrame("Loading",
                  "wait 50\n" + *part->getPath() + ".create(" + *spare->getPath() + ".MU(1))\n");
    EXPECT_EQ(runWith(200, {static_cast<TestMethod*>(frame->findChild("Loading"))}), Lines{});
    const std::vector<MatToken*> carried = carriedAtSpare();
    ASSERT_EQ(carried.size(), 2u) << "the container at the spare carries both parts";
    const std::vector<double> made = {10, 50};
    for (std::size_t i = 0; i < carried.size(); ++i) {
        EXPECT_EQ(carried[i]->creationTime(), made[i]) << "part " << i + 1;
        EXPECT_EQ(carried[i]->entryTime(), made[i]) << "part " << i + 1;
        UnitStatistics fresh;
        const UnitStatistics* record = carried[i]->statisticsAsBooked(fresh);
        ASSERT_NE(record, nullptr) << "part " << i + 1;
        EXPECT_EQ(record->start, made[i]) << "part " << i + 1 << ": its statistics begin then";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MovedOffContainerTest,
                         testing::Values(Case{"PassedOn", Observer::none},
                                         Case{"MovedOffBySourceObserver", Observer::sourceContents},
                                         Case{"MovedOffByContainerObserver",
                                              Observer::containerLocation}),
                         ParamName<&Case::name>());

} // namespace moved_off_container_test
