// The building blocks a user places show their class's predefined icon from the start, keep it
// through saving and loading, and one made to be read shows no icon until it is read.
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/transport/NwWorker.h"
#include "tests/KorvantCore/blocks/PlacedIconTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Each case pairs a block's name and its class's icon id with a function that makes the block
// through the fixture's add, so the shared check runs the creation itself. Placed blocks go
// through expectKeptThroughLoading, while the worker is built directly with modeNewClass and
// handed to expectPredefined. Blocks built with modeCopy skip both helpers and only have their
// icons counted.
class NewBlockIconTest : public PlacedIconTest {
protected:
    // The lambdas capture this, so the list is usable only while the fixture lives. Their stated
    // NwIcon* return type gives makers of different block classes one common signature.
    std::vector<PlacedIconCase> placedCases() {
        return {
            {"Src", NwSource::iconNameId, [this]() -> NwIcon* { return add<NwSource>("Src"); }},
            {"Srt", Sorter::iconNameId, [this]() -> NwIcon* { return add<Sorter>("Srt"); }},
            {"Tnk", NwTank::iconNameId, [this]() -> NwIcon* { return add<NwTank>("Tnk"); }},
            {"Mix", NwMixer::iconNameId, [this]() -> NwIcon* { return add<NwMixer>("Mix"); }},
            {"Por", NwPortioner::iconNameId,
             [this]() -> NwIcon* { return add<NwPortioner>("Por"); }},
            {"Dep", NwDePortioner::iconNameId,
             [this]() -> NwIcon* { return add<NwDePortioner>("Dep"); }},
        };
    }
};

} // namespace

TEST_F(NewBlockIconTest, ANewBlockShowsItsPredefinedIconAndKeepsItThroughLoading) {
    expectKeptThroughLoading(placedCases());
}

TEST_F(NewBlockIconTest, ANewWorkerClassShowsThePredefinedWorkerIcon) {
    const NwWorker worker(nullptr, NwObj::modeNewClass);
    expectPredefined(worker, NwWorker::iconNameId, "worker");
}

TEST_F(NewBlockIconTest, ABlockMadeToBeReadShowsNoIcon) {
    const NwSource source(nullptr, NwObj::modeCopy);
    const Sorter sorter(nullptr, NwObj::modeCopy);
    const NwTank tank(nullptr, NwObj::modeCopy);
    const NwMixer mixer(nullptr, NwObj::modeCopy);
    const NwPortioner portioner(nullptr, NwObj::modeCopy);
    const NwDePortioner dePortioner(nullptr, NwObj::modeCopy);
    const NwWorker worker(nullptr, NwObj::modeCopy);
    // The pointers refer to locals of this test, so nothing here is deleted and the list must not
    // outlast them.
    const std::vector<const NwIcon*> shells = {&source,    &sorter,      &tank,  &mixer,
                                               &portioner, &dePortioner, &worker};
    // A failure prints the position counted from zero, so 2 means the tank.
    for (std::size_t at = 0; at < shells.size(); ++at)
        EXPECT_EQ(shells[at]->icons().count(), 0) << at;
}
