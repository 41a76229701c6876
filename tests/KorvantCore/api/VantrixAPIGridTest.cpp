// The facade's operations on grid stations, as the dialogs of the user-interface library call
// them.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The machine's carrier serves as the grid station. What is set through the facade is checked on
// the carrier itself, reached with grid(). Its cast is unchecked and relies on the machine having
// an ArrayCarrier.
class GridFacadeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        machine = add<Machine>("Machine");
    }
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*machine->getCarrier()); }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    Machine* machine = nullptr;
};

TEST_F(GridFacadeTest, AGridStationTakesNewDimensionsAsItsOwn) {
    ASSERT_TRUE(api.HasArrayCarrier(machine));
    // Neither dimension is held as the machine's own at first, so holdsXDim and holdsYDim can only
    // turn true through the call below.
    grid().setHoldsDimensions(false, false, true);
    // Starts with text in it to show that success clears the message.
    std::string message = "left over";
    EXPECT_TRUE(api.SetDimensionOfArrayCarrier(machine, 3, 4, message));
    EXPECT_EQ(message, "");
    int x = 0;
    int y = 0;
    api.GetDimensionOfArrayCarrier(machine, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_TRUE(grid().holdsXDim());
    EXPECT_TRUE(grid().holdsYDim());
    // 3 columns by 4 rows give 12 places.
    EXPECT_EQ(grid().capacity(), 12);
}

TEST_F(GridFacadeTest, ARefusalComesBackAsItsMessage) {
    std::string message;
    EXPECT_FALSE(api.SetDimensionOfArrayCarrier(machine, -1, 2, message));
    EXPECT_EQ(message, ArrayCarrier::negativeDimensionText);
    // Each number is acceptable by its sign, but 5000 by 5000 would be 25,000,000 places, so the
    // limit applies to the product.
    EXPECT_FALSE(api.SetDimensionOfArrayCarrier(machine, 5000, 5000, message));
    EXPECT_EQ(message, ArrayCarrier::tooManyPlacesText);
    EXPECT_EQ(grid().xDim(), 2u) << "nothing changed";

    NwObj* plain = frame;
    EXPECT_FALSE(api.HasArrayCarrier(plain));
    EXPECT_FALSE(api.SetDimensionOfArrayCarrier(plain, 2, 2, message));
    EXPECT_EQ(message, ArrayCarrier::notSupportedText);
    // Both start at -1, so the sum would be -2 if the call left its outputs alone for an object
    // without a grid.
    int x = -1;
    int y = -1;
    api.GetDimensionOfArrayCarrier(plain, x, y);
    EXPECT_EQ(x + y, 0);
}

// Only a transporter and a station whose carrier is a plain grid place their units in an
// animation area; a worker pool keeps its workers on its own grid.
TEST_F(GridFacadeTest, AnAnimationAreaIsOfferedForPlainGridsAndTransporters) {
    auto* pool = add<NwWorkerPool>("Pool");
    // HasArrayCarrier is true for the pool while OffersArrayCarrier has to be false below, so
    // neither question can stand in for the other.
    ASSERT_TRUE(api.HasArrayCarrier(pool)) << "its points lie in a grid";
    struct Case {
        const char* name;
        const NwObj* object;
        bool offered;
    };
    for (const Case& c : {Case{"grid station", machine, true}, Case{"worker pool", pool, false},
                          Case{"transporter", add<Vehicle>("Transporter"), true},
                          Case{"place", add<Place>("Place"), false}, Case{"frame", frame, false},
                          Case{"none", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(api.OffersArrayCarrier(c.object), c.offered);
    }
}

} // namespace
