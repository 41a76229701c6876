// A source's units in a run while the model's 3D side runs: each new unit has its 3D object
// before the attributes of its table row are set, so that a "_3d." row reaches that object.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class SourceUnitsEngineTest : public ModelTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModelTest::SetUp());
        facade->doDelayedInitialization();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
        kinds = new NwList2D(nullptr, NwObj::modeDerive);
        place(kinds, "Kinds");
        // One unit, which stays on the source: nothing follows it.
        source = addSource("Source", 10, 1);
        source->path().assignObject(kinds);
        source->setMuSelection(5);
        source->formatSourceTable();
    }
    void TearDown() override {
        VantrixAPI::Close3d(false);
        facade->terminate3D();
        // The model's controller leaves the engine's animation as it goes.
        ModelTest::TearDown();
        Vantrix3dAPI::install(installedAtStart);
    }

    // The row of the unit-kind table makes every unit of the part class, with one attribute.
    void giveTheRowTheAttribute(const char* name, std::int32_t value) {
        Table& table = static_cast<Table&>(*kinds->list());
        TransientObject cell;
        cell.setObject(part);
        table.setCellConverted(1, 1, cell);
        cell.setNumber(TransientObject::kindReal, 1);
        ASSERT_TRUE(table.setCell(2, 1, cell, false));
        cell.setInteger(1);
        ASSERT_TRUE(table.setCell(3, 1, cell, false));
        cell.setOwnedObject(TransientObject::kindListVar, ListVar::withNewList(ldtTable, nullptr),
                            true);
        TransientObject error;
        ASSERT_TRUE(table.putCell(error, 5, 1, cell));
        table.getCell(5, 1, cell);
        List* attributes = cell.getList();
        ASSERT_NE(attributes, nullptr);
        cell.setString(name);
        ASSERT_TRUE(attributes->setCell(1, 1, cell, false));
        cell.setInteger(value);
        ASSERT_TRUE(attributes->setCell(2, 1, cell, false));
    }
    static GraphObject* shown(NwObj* object) {
        return object ? VantrixAPI::Vantrix()->inqGraphObject(object) : nullptr;
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    NwList2D* kinds = nullptr;
    NwSource* source = nullptr;
};

TEST_F(SourceUnitsEngineTest, AThreeDRowSetsTheNewUnitsThreeDObject) {
    constexpr std::int32_t colour = 0x3366cc;
    ASSERT_NO_FATAL_FAILURE(giveTheRowTheAttribute("_3d.MaterialDiffuseColor", colour));
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    GraphObject* class3D = shown(part);
    ASSERT_NE(class3D, nullptr);
    const std::uint32_t classColour = facade->getMaterialDiffuseColor(class3D);
    ASSERT_NE(classColour, static_cast<std::uint32_t>(colour));

    run(5);
    MatToken* unit = part->findInstance(1);
    ASSERT_NE(unit, nullptr) << "the source made its unit";
    GraphObject* unit3D = shown(unit);
    ASSERT_NE(unit3D, nullptr);
    EXPECT_NE(unit3D, class3D);
    EXPECT_EQ(facade->getMaterialDiffuseColor(unit3D), static_cast<std::uint32_t>(colour));
    EXPECT_EQ(facade->getMaterialDiffuseColor(class3D), classColour) << "the class keeps its own";
    EXPECT_EQ(console.output.find("does not have a 3D object"), std::string::npos)
        << console.output;
}

} // namespace
