// A connector that shows its class's name, alone or beside one named after it, saved and read
// back: the same names come back without a word on the console, and saving again writes the
// same text. A workplace beside them looks its station up by name while the model is read, so
// that the frame indexes its children before the connectors take their names.

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Where { rootFrame, subFrame, classFrame };

struct NameCase {
    std::string name;
    Where where;
    int connectors;
};

class ConnectorNameTest : public ModelTest, public testing::WithParamInterface<NameCase> {
protected:
    // Where the blocks go: the model's frame, a frame inside it, or a frame class in the root
    // folder.
    Network* frameOfTheCase() {
        if (GetParam().where == Where::rootFrame)
            return frame;
        if (GetParam().where == Where::subFrame) {
            auto* cell = namedBlock<Network>("Cell");
            EXPECT_TRUE(frame->insertChild(cell, false));
            return cell;
        }
        auto* cellClass = namedBlock<Network>("CellClass");
        EXPECT_TRUE(root->adopt(cellClass, false));
        return cellClass;
    }
    // Places joined one after another, then a workplace at the first.
    void fill(Network& into) {
        std::vector<Place*> places;
        for (int i = 0; i <= GetParam().connectors; ++i) {
            places.push_back(namedBlock<Place>(std::string(1, char('A' + i)).c_str()));
            ASSERT_TRUE(into.insertChild(places.back(), false));
        }
        for (int i = 0; i < GetParam().connectors; ++i)
            ASSERT_NE(connect(places[i], places[i + 1]), nullptr);
        auto* workplace = namedBlock<NwWorkplace>("Workplace");
        ASSERT_TRUE(into.insertChild(workplace, false));
        PathVar station;
        station.assignText("A");
        ASSERT_EQ(workplace->assignToStation(station), 0u);
    }
    // The frame the connectors show in, read back or not.
    Network* shown() {
        switch (GetParam().where) {
        case Where::rootFrame:
            return frame;
        case Where::subFrame:
            return static_cast<Network*>(frame->findChild("Cell"));
        case Where::classFrame:
            return static_cast<Network*>(root->findChild("CellClass"));
        }
        return nullptr;
    }
    static std::vector<std::string> connectorNames(Network& in) {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < in.childCount(); ++i)
            if (NwObj* child = in.childAt(i); child->isKindOf(NwArc::Class()))
                names.emplace_back(child->getName());
        return names;
    }
};

TEST_P(ConnectorNameTest, IsSavedAndReadBackUnderItsNameAlone) {
    ASSERT_NO_FATAL_FAILURE(fill(*frameOfTheCase()));
    ASSERT_NE(shown(), nullptr);
    std::vector<std::string> expected{"Connector", "Connector1"};
    expected.resize(static_cast<std::size_t>(GetParam().connectors));
    ASSERT_EQ(connectorNames(*shown()), expected);

    const std::string written = reload();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(connectorNames(*shown()), expected);
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(reload(), written);
}

INSTANTIATE_TEST_SUITE_P(Names, ConnectorNameTest,
                         testing::Values(NameCase{"OneInTheRootFrame", Where::rootFrame, 1},
                                         NameCase{"TwoInTheRootFrame", Where::rootFrame, 2},
                                         NameCase{"OneInASubFrame", Where::subFrame, 1},
                                         NameCase{"TwoInASubFrame", Where::subFrame, 2},
                                         NameCase{"OneInAFrameClass", Where::classFrame, 1},
                                         NameCase{"TwoInAFrameClass", Where::classFrame, 2}),
                         ParamName<&NameCase::name>());

} // namespace
