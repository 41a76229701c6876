// The visibility filter run as "_3D" methods: the text the "Optimize Graphic" dialog copies runs
// and, rendering off screen, leaves out the box hidden inside another.
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtSimplifier.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The press's default group holds two groups, each of a box with a smaller box inside it.
class Access3DVisibilityFilter : public EngineModelTest {
protected:
    void SetUp() override {
        // The dialogs open on the windows' side of the facade.
        windows.installInLibrary();
        PredestSettings::applyUnitSystem();
        initPropertyKeys();
        EngineModelTest::SetUp();
        press = object(root, "Press");
        ASSERT_TRUE(startEngine());
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
        for (int i = 0; i < 2; ++i) {
            const JtRef<JtGroup> shell = makeJtRef<JtGroup>();
            shell->appendChild(boxShape({-2, -2, -2}, {2, 2, 2}));
            shell->appendChild(boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
            group()->appendChild(shell);
        }
    }
    void TearDown() override {
        deleteClosedDialogs();
        EngineModelTest::TearDown();
    }
    KvGraphic* group() { return getDefaultGraphicGroup(*press3D->sceneNode()); }
    std::size_t shapesIn(int place) {
        std::vector<JtRef<JtShape>> shapes;
        std::vector<JtPath> paths;
        JtSimplifier::findShapes(*group()->child(place), shapes, paths);
        return shapes.size();
    }
    // The text the dialog copies for the visibility filter alone on the group at the place.
    std::string dialogText(int place, int cull, int reduction) {
        KvPath path;
        path.append(JtRef<JtNode>(press3D->sceneNode()));
        path.append(JtRef<JtNode>(group()));
        path.append(JtRef<JtNode>(group()->child(place)));
        DlgSimplifyGraphic* dialog = DlgSimplifyGraphic::openSimplifyGraphicDialog(path);
        if (!dialog)
            return {};
        dialog->step(0).checkBox().setChecked(false);
        dialog->step(1).checkBox().setChecked(true);
        dialog->step(2).checkBox().setChecked(false);
        dialog->cullCombo().setCurrentIndex(cull);
        dialog->reductionCombo().setCurrentIndex(reduction);
        const std::string text = dialog->korscriptText();
        dialog->OnCancel();
        return text;
    }

    RecordingFacade windows;
    TestObject* press = nullptr;
    GraphObject* press3D = nullptr;
};

TEST_F(Access3DVisibilityFilter, TheDialogsCopiedTextLeavesOutTheHiddenBox) {
    const std::string text = dialogText(0, 0, 3);
    ASSERT_NE(text.find("optimizeByVisibilityFilter(makeArray(1), 0, 3)"), std::string::npos)
        << text;
    EXPECT_EQ(run(text), "");
    EXPECT_EQ(shapesIn(0), 1u) << "only the outer box is seen";
    EXPECT_EQ(shapesIn(1), 2u) << "the other graphic is left as it is";

    // Triangle granularity takes out the lone triangles too; the German name runs the same.
    EXPECT_EQ(run(".Press._3D.optimiereDurchSichtbarkeitsfilter(makeArray(2), 3, 3)"), "");
    EXPECT_EQ(shapesIn(1), 1u);
}

TEST_F(Access3DVisibilityFilter, LevelsOutOfRangeAreRefusedAndChangeNothing) {
    for (const char* text : {".Press._3D.optimizeByVisibilityFilter(makeArray(1), 0, 4)",
                             ".Press._3D.optimizeByVisibilityFilter(makeArray(1), 0, -1)",
                             ".Press._3D.optimizeByVisibilityFilter(makeArray(1), 4, 0)",
                             ".Press._3D.optimizeByVisibilityFilter(makeArray(1), -1, 0)"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(run(text).find("error"), std::string::npos);
        EXPECT_EQ(shapesIn(0), 2u);
    }
}

TEST_F(Access3DVisibilityFilter, TheOutdatedOptimizeGraphicFiltersToo) {
    // Its numbers go on unchecked; a mode or level the filter lacks leaves the graphic alone.
    for (const char* numbers : {"makeArray(7, 3, false)", "makeArray(0, 9, false)"}) {
        SCOPED_TRACE(numbers);
        run(std::string(".Press._3D.optimizeGraphic(makeArray(1), \"VisibilityFilter\", ") +
            numbers + ")");
        EXPECT_EQ(shapesIn(0), 2u);
    }
    EXPECT_EQ(run(".Press._3D.optimizeGraphic(makeArray(1), \"VisibilityFilter\", "
                  "makeArray(0, 3, false))"),
              "");
    EXPECT_EQ(shapesIn(0), 1u);
}

} // namespace
