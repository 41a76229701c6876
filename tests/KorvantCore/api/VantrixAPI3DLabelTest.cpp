/*
 * Checks how an icon's label is read, inherited and reported to the installed 3D engine. The
 * fixture derives two icons from one class icon, binds each of the three to an opaque pointer and
 * installs a recorder as the engine. A test then changes labels on the icons and either reads them
 * back through VantrixAPI3D or compares the recorded pairs. The recorder collects from the moment
 * it is installed, so a test has to clear it before the step it wants to observe.
 */
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the label notifications the core sends.
class LabelRecorder final : public Vantrix3dAPI {
public:
    void invalidateLabel(GraphObject* object, bool fullRedraw) override {
        invalidated.emplace_back(object, fullRedraw);
    }
    std::vector<std::pair<GraphObject*, bool>> invalidated;
};

// An icon class in the root with two derived objects, each bound to a stand-in 3D object.
class LabelsFor3D : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        station = new TestIcon("Station");
        root->adopt(station, false);
        for (std::size_t i = 0; i < heirs.size(); ++i) {
            // Deriving makes the class icon the origin of the clone, which is what lets a label
            // set on it show through the heirs.
            heirs[i] = static_cast<TestIcon*>(station->cloneObject(NwObj::modeDerive));
            folders[i] = folder(root, i == 0 ? "First" : "Second");
            folders[i]->adopt(heirs[i], false);
        }
        // The order of objects() fixes the indices: 0 is the class icon, 1 and 2 are the heirs, so
        // standIn(2) stands for heirs[1] in the expectations.
        for (std::size_t i = 0; i < objects().size(); ++i)
            GraphObjectRecord::set(objects()[i], standIn(i));
        previous = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(&engine);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the former engine goes back in before the
        // objects are torn down and before the recorder itself is destroyed.
        Vantrix3dAPI::install(previous);
        for (NwIcon* object : objects())
            GraphObjectRecord::set(object, nullptr);
        // By now the bindings are cleared, so the base class does not tear down objects that still
        // point into standIns.
        ObjectModelTest::TearDown();
    }
    std::array<NwIcon*, 3> objects() const { return {station, heirs[0], heirs[1]}; }
    GraphObject* standIn(std::size_t index) {
        // The address of an int serves as an identity to compare; it must not be dereferenced as a
        // GraphObject.
        return reinterpret_cast<GraphObject*>(&standIns[index]);
    }
    // Turns a null label into a visible text, so that "no label" can be compared and printed like
    // any other result.
    static std::u16string labelOf(const NwObj* object) {
        const char16_t* label = VantrixAPI3D::getLabel(object);
        return label ? std::u16string(label) : u"<none>";
    }

    TestIcon* station = nullptr;
    std::array<TestIcon*, 2> heirs{};
    std::array<NwObjFolder*, 2> folders{};
    std::array<int, 3> standIns{};
    LabelRecorder engine;
    Vantrix3dAPI* previous = nullptr;
};

TEST_F(LabelsFor3D, AnIconsLabelIsReadAndAnEmptyOneOrAnObjectWithoutLabelsHasNone) {
    EXPECT_EQ(labelOf(station), u"<none>");
    station->setLabel(u"Tool 7", 1);
    EXPECT_EQ(labelOf(station), u"Tool 7");
    EXPECT_EQ(labelOf(heirs[0]), u"Tool 7");
    station->setLabel(u"", 1);
    EXPECT_EQ(labelOf(station), u"<none>");
    EXPECT_EQ(labelOf(folders[0]), u"<none>");
    EXPECT_EQ(labelOf(nullptr), u"<none>");
}

TEST_F(LabelsFor3D, ALabelIsInheritedUntilTheObjectTakesOneOfItsOwn) {
    EXPECT_FALSE(VantrixAPI3D::isLabelInherited(station));
    EXPECT_TRUE(VantrixAPI3D::isLabelInherited(heirs[0]));
    heirs[0]->setLabel(u"Own", 1);
    EXPECT_FALSE(VantrixAPI3D::isLabelInherited(heirs[0]));
    heirs[0]->setOrRevertLabel(nullptr, false);
    EXPECT_TRUE(VantrixAPI3D::isLabelInherited(heirs[0]));
    EXPECT_FALSE(VantrixAPI3D::isLabelInherited(folders[0]));
    EXPECT_FALSE(VantrixAPI3D::isLabelInherited(nullptr));
}

TEST_F(LabelsFor3D, ANewLabelReachesTheEngineForTheObjectAndTheHeirsShowingIt) {
    heirs[1]->setLabel(u"Own", 1);
    engine.invalidated.clear();
    station->setLabel(u"Tool 7", 1);
    // The vectors are compared element by element, so the order counts too: the changed object
    // comes first, then its heir.
    const std::vector<std::pair<GraphObject*, bool>> expected{{standIn(0), true},
                                                              {standIn(1), true}};
    EXPECT_EQ(engine.invalidated, expected) << "the heir with a label of its own is left out";

    engine.invalidated.clear();
    station->setLabel(u"Tool 7", 1);
    EXPECT_TRUE(engine.invalidated.empty()) << "the same label again changes nothing";

    // Reverting to the origin's label shows another one.
    heirs[1]->setOrRevertLabel(nullptr, false);
    // The heir goes from "Own" back to the inherited "Tool 7", so it is reported although the
    // class icon did not change in this step.
    EXPECT_EQ(engine.invalidated, (std::vector<std::pair<GraphObject*, bool>>{{standIn(2), true}}));
}

} // namespace
