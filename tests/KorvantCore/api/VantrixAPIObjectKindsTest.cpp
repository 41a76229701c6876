// What the facade tells the 3D side of an object's kind: whether units or workers can stand on
// it, whether its 3D object shows captions, and whether sensors sit on its line.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/infoflow/NwData.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

class VantrixAPIObjectKindsTest : public ModelTest {};

TEST_F(VantrixAPIObjectKindsTest, UnitsStandOnCarriersAndCaptionsOnAllButDataAndFolders) {
    struct Case {
        const char* name;
        NwObj* object;
        bool tokens;
        bool captions;
    };
    VantrixAPI* facade = VantrixAPI::Vantrix();
    for (const Case& c :
         {Case{"place", add<Place>("P"), true, true}, Case{"drain", add<Drain>("D"), true, true},
          Case{"data", add<NwData>("Data"), false, false}, Case{"frame", frame, false, true},
          Case{"none", nullptr, false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(facade->CanHaveTokenOrWorker(c.object), c.tokens);
        EXPECT_EQ(facade->CanHaveCaptions(c.object), c.captions);
    }
}

TEST_F(VantrixAPIObjectKindsTest, SensorsSitOnLinesButNotOnTheirTurningKinds) {
    struct Case {
        const char* name;
        NwObj* object;
        bool sensors;
    };
    for (const Case& c :
         {Case{"line", add<Line>("L"), true}, Case{"corner", add<NwCorner>("C"), false},
          Case{"turnplate", add<NwTurnplate>("T"), false},
          Case{"converter", add<NwConverter>("V"), false}, Case{"place", add<Place>("P"), false},
          Case{"none", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VantrixAPI::canHaveSensors(c.object), c.sensors);
    }
}

} // namespace
