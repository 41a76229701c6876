// The preferences and model-settings dialog as the facade opens it: the pages show the
// settings in effect, OK applies what they hold, Cancel changes nothing.
#include "KorvantCore/startup/ui/PreferencesDialog.h"

#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CPredest3D.h"
#include "KorvantUI/tooldialogs/CPredestDialog.h"
#include "KorvantUI/tooldialogs/CPredestEditor.h"
#include "KorvantUI/tooldialogs/CPredestGeneral.h"
#include "KorvantUI/tooldialogs/CPredestModeling.h"
#include "KorvantUI/tooldialogs/CPredestSimulation.h"
#include "KorvantUI/tooldialogs/CPredestUI.h"
#include "KorvantUI/tooldialogs/CPredestUnits.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Boxes are on (the dialog shows, offscreen); the preferences, the settings in effect and the
// model's state come back after each test.
class PreferencesDialogTest : public testing::Test {
protected:
    // The core is started before the dialogs are initialized on its facade. The palette is made
    // only when there is none, so tests in one process share it.
    void SetUp() override {
        startEventsCore();
        DialogIF::Initialize(VantrixAPI::Vantrix());
        if (!Palete::modelPalette())
            Palete::createModelPalette();
    }
    void TearDown() override {
        // A test that stops at a failed assertion may leave a dialog of either kind open. It is
        // cancelled, not confirmed, so that its pages apply nothing.
        for (bool kind : {false, true})
            if (CPredestDialog* dialog = CPredestDialog::GetDialog(kind))
                dialog->OnCancel();
        // Closed dialogs go when the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The settings go back after the dialogs are closed, and before the scoped members restore
        // the preferences, which happens when the fixture is destroyed.
        PredestSettings::applyModelSettings(inEffect);
        Palete::setModelState(modelState);
    }

    // The dialog of the kind, opened through the facade.
    CPredestDialog& open(bool modelSettings, bool unitsPage = false) {
        // Both kinds are opened as the program does it, and a second call while one shows gives
        // the same dialog. The check is an EXPECT because an ASSERT can't be used in a function
        // that returns a value.
        VantrixAPI::Vantrix()->OpenPredestDialog(modelSettings, unitsPage);
        CPredestDialog* dialog = CPredestDialog::GetDialog(modelSettings);
        EXPECT_NE(dialog, nullptr) << "no dialog shows";
        return *dialog;
    }

    ConsoleRecorder console;
    // These members are filled when the fixture is constructed, before SetUp runs, so they hold
    // the values from before the test touched anything.
    const int modelState = Palete::modelState();
    const PredestSettings inEffect = PredestSettings::inEffect();
    const PredestSettings preferences = Preferences::record();
    // Each setting is given the value it already has. What matters is the end of the scope, when
    // that old value comes back over whatever the test wrote.
    ScopedSetting keepRecord{Preferences::record(), Preferences::record()};
    ScopedSetting keepLive{Preferences::live(), Preferences::live()};
};

TEST_F(PreferencesDialogTest, ThePreferencesChangeOnlyOnOK) {
    PredestSettings& record = Preferences::record();
    Preferences::Live& live = Preferences::live();
    // The values are written straight into the stores before the dialog opens, because the pages
    // take them over on opening.
    record.language = 10; // German
    record.timeScale = 2;
    record.gridX = 25;
    record.epsilon = 1.5e-6;
    live.showGrid = false;
    live.tabSize = 3;
    live.fontSize = 13;
    Palete::setModelState(Palete::modelLoaded);

    CPredestDialog& dialog = open(false);
    // The preferences have seven pages, two more than the model settings, which lack the user
    // interface and editor pages.
    ASSERT_EQ(dialog.tabs()->count(), 7);
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    CPredestGeneral& general = *dialog.GetPredestGeneralPage();
    CPredestUnits& units = *dialog.GetPredestUnitsPage();
    CPredestModeling& modeling = *dialog.GetPredestModelingPage();
    CPredestEditor& editor = *dialog.GetPredestEditorPage();
    EXPECT_EQ(general.language->currentText(), "German");
    EXPECT_TRUE(general.security->isHidden()) << "a model setting";
    EXPECT_FALSE(general.libraries->isHidden());
    EXPECT_EQ(units.timeScale->text(), "2.000000");
    EXPECT_EQ(units.length->count(), 8);
    EXPECT_EQ(units.luUnit->count(), 7) << "an LU is not measured in LU";
    // The stored 1.5e-6 has to appear as a plain decimal number, not with an exponent.
    EXPECT_EQ(dialog.GetPredestSimulationPage()->epsilon->text(), "0.0000015");
    EXPECT_EQ(modeling.gridX->text(), "25");
    EXPECT_FALSE(modeling.show[CPredestModeling::grid]->isChecked());
    EXPECT_EQ(editor.tabSize->text(), "3");
    EXPECT_EQ(editor.font->currentText(), "Consolas 13") << "a size not listed joins the list";
    EXPECT_EQ(&open(false), &dialog) << "a second request brings the first to the front";

    // One edit belongs to the record and the other to the live settings, so Cancel is checked
    // against both stores.
    units.timeScale->setText("5");
    modeling.show[CPredestModeling::grid]->setChecked(true);
    dialog.OnCancel();
    // The dialog is no longer found at once, though its widget is deleted only when the event loop
    // comes round. The reference to it must not be used from here on.
    EXPECT_EQ(CPredestDialog::GetDialog(false), nullptr);
    EXPECT_EQ(record.timeScale, 2.0) << "Cancel changes nothing";
    EXPECT_FALSE(live.showGrid);

    CPredestDialog& again = open(false);
    again.GetPredestUnitsPage()->timeScale->setText("5");
    // Three of the entries are out of range on purpose: 500 for the grid comes down to 200, a tab
    // size of 0 goes up to 1, and an epsilon of 0 becomes 1e-08. None of them keeps OK from
    // closing the dialog.
    again.GetPredestModelingPage()->gridX->setText("500");
    again.GetPredestModelingPage()->show[CPredestModeling::grid]->setChecked(true);
    again.GetPredestEditorPage()->tabSize->setText("0");
    again.GetPredestSimulationPage()->epsilon->setText("0");
    QString told;
    // The answer is set up before OnOK because the box holds that call until it is pressed. The
    // text is captured by reference and is read only after OnOK has returned.
    whenBoxShows([&told](QMessageBox& box) {
        told = box.text();
        press(box, "OK");
    });
    again.OnOK();
    EXPECT_EQ(CPredestDialog::GetDialog(false), nullptr);
    EXPECT_EQ(record.timeScale, 5.0);
    EXPECT_EQ(record.gridX, 200) << "clamped to 2 to 200";
    EXPECT_EQ(record.epsilon, 1e-08) << "none or less: the default";
    // The language wasn't touched in the dialog, so OK has to write back the value the page
    // showed.
    EXPECT_EQ(record.language, 10);
    EXPECT_TRUE(live.showGrid);
    EXPECT_EQ(live.tabSize, 1);
    EXPECT_TRUE(told.startsWith("Some of the settings you changed will only be applied to new "
                                "models."))
        << told.toStdString();
    // The preference went to 5, while the settings in effect still equal the copy taken before the
    // test.
    EXPECT_EQ(PredestSettings::inEffect().timeScale, inEffect.timeScale)
        << "the open model keeps its settings";
}

TEST_F(PreferencesDialogTest, WithBoxesOffNothingShows) {
    ScopedSetting boxesOff(CommandLineOptions::setNoMessageBox, true, false);
    // The count of all dialogs is compared too, so a dialog that was built but not registered
    // under its kind would also be noticed.
    const std::size_t dialogs = CBaseDialog::getInstanceCount();
    VantrixAPI::Vantrix()->OpenPredestDialog(false, false);
    VantrixAPI::Vantrix()->OpenPredestDialog(true, false);
    EXPECT_EQ(CPredestDialog::GetDialog(false), nullptr);
    EXPECT_EQ(CPredestDialog::GetDialog(true), nullptr);
    EXPECT_EQ(CBaseDialog::getInstanceCount(), dialogs);
}

// The model's settings take effect on OK; a changed unit warns once when the dialog of an
// object other than a frame or method is open, since the values it shows may be stale.
TEST_F(PreferencesDialogTest, TheModelSettingsTakeEffectOnOK) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    ASSERT_TRUE(Palete::modelPalette()->rootFolder()->adopt(frame, false));
    // The controller is the object whose open dialog brings the warning later; the frame around it
    // must not bring one.
    auto* controller = new EventCtl(0);
    controller->setClass(false);
    ASSERT_TRUE(frame->insertChild(controller, false));
    Palete::setModelState(Palete::modelLoaded);
    PredestSettings settings = PredestSettings::inEffect();
    // The test starts from unit 1 and goes to 0 and then to 3, so each step is a real change of
    // unit.
    settings.lengthUnit = 1; // m
    settings.prohibitAccess = true;
    // This has to come before the dialog opens, since its pages show the settings in effect.
    PredestSettings::applyModelSettings(settings);

    // The second argument asks for the units page, which is why that page is the current one
    // below.
    CPredestDialog& dialog = open(true, true);
    EXPECT_EQ(dialog.windowTitle(), "Model Settings");
    EXPECT_EQ(dialog.tabs()->count(), 5) << "no user interface or editor page";
    EXPECT_EQ(dialog.tabs()->currentWidget(), dialog.GetPredestUnitsPage());
    EXPECT_FALSE(dialog.GetPredestGeneralPage()->security->isHidden());
    EXPECT_TRUE(dialog.GetPredestGeneralPage()->prohibitAccess->isChecked());
    EXPECT_TRUE(dialog.GetPredest3DPage()->openGL->isHidden());
    EXPECT_EQ(dialog.GetPredestUnitsPage()->length->currentText(), "m");
    // The index in the list is the number stored as the length unit: index 0 gives lengthUnit 0,
    // and index 3 gives 3.
    dialog.GetPredestUnitsPage()->length->setCurrentIndex(0); // km
    dialog.OnCancel();
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 1) << "Cancel changes nothing";

    int warnings = 0;
    CPredestDialog& withFrameOnly = open(true);
    const WinState::Entry view{0, 0, 0, 400, 300, 0, 0, WinState::normalWindow};
    // The frame's window is registered after the settings dialog was opened and still counts as
    // open when OK is pressed. No answer to a box is prepared here, because this change must not
    // warn.
    WinState::registerOpenWindow(frame, &view);
    withFrameOnly.GetPredestUnitsPage()->length->setCurrentIndex(0);
    withFrameOnly.GetPredestGeneralPage()->prohibitAccess->setChecked(false);
    withFrameOnly.OnOK();
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 0);
    EXPECT_FALSE(PredestSettings::inEffect().prohibitAccess);

    // From here on the dialog of a controller is open, so the next change of unit has to warn.
    ASSERT_TRUE(controller->openDialog());
    CPredestDialog& withController = open(true);
    withController.GetPredestUnitsPage()->length->setCurrentIndex(3); // mm
    whenBoxShows([&warnings](QMessageBox& box) {
        ++warnings;
        EXPECT_TRUE(box.text().startsWith("You changed settings which affect displaying"));
        press(box, "OK");
    });
    withController.OnOK();
    // Exactly one warning is allowed. The new unit is in effect all the same, so the box informs
    // and doesn't hold the change back.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 3);
    // The comparison is with the copy made at construction: none of the model settings confirmed
    // above may reach the preferences.
    EXPECT_EQ(Preferences::record(), preferences) << "the preferences stay as they were";
    // The windows are closed before the frame is destroyed, so none of them is left showing an
    // object that is gone.
    WinState::closeAllObjectWindows();
    frame->destroyNow();
}

// Stands in for the 3D engine and keeps what it was handed. It then changes one field and
// lengthens the list, so both kinds of edit must find their way back.
class GridEditingEngine : public Vantrix3dAPI {
public:
    void editDefaultGridSettings(GridConfigurationData& grid) override {
        // The copy is taken before the edits, because the grid belongs to the caller and changes
        // in place.
        shown = grid;
        grid.snapLine = 0;
        grid.lines.push_back({false, 0x0000FF, 5.0});
    }
    // Stays empty until the engine is called, which tells a button without effect from one that
    // passed a wrong grid.
    std::optional<GridConfigurationData> shown;
};

// "Grid Settings" hands the page's copy of the default grid to the engine, which edits it in
// place; OK takes the edited grid into the preferences. The model settings have no such button.
TEST_F(PreferencesDialogTest, GridSettingsEditTheDefaultGridInTheEngineAndOkKeepsIt) {
    GridEditingEngine engine;
    // The engine is a local object known by its address, so it must be taken out again before the
    // test ends.
    Vantrix3dAPI::install(&engine);
    // Starting from the defaults makes the test independent of stored preferences. The fixture
    // puts the old record back.
    Preferences::record().settings3D.grid = GridConfigurationData::defaults();
    const GridConfigurationData before = Preferences::record().settings3D.grid;
    CPredestDialog& dialog = open(false);
    QPushButton* gridSettings = dialog.GetPredest3DPage()->gridSettings;
    EXPECT_FALSE(gridSettings->isHidden());
    gridSettings->click();
    ASSERT_TRUE(engine.shown.has_value());
    EXPECT_EQ(*engine.shown, before);
    // The engine has already edited the grid by now, so an unchanged record shows that it worked
    // on the page's copy.
    EXPECT_EQ(Preferences::record().settings3D.grid, before) << "nothing changes before OK";
    dialog.OnOK();
    // The expected grid is the old one with the engine's two edits repeated, so any other field
    // that OK altered would show as a difference.
    GridConfigurationData edited = before;
    edited.snapLine = 0;
    edited.lines.push_back({false, 0x0000FF, 5.0});
    EXPECT_EQ(Preferences::record().settings3D.grid, edited);
    Vantrix3dAPI::install(nullptr);

    EXPECT_TRUE(open(true).GetPredest3DPage()->gridSettings->isHidden());
}

// An engine whose start succeeds without doing anything and which counts how often it is closed.
class StartingEngine : public Vantrix3dAPI {
public:
    bool initializeModel(NwObj*, bool&) override { return true; }
    void close3D() override { ++closed; }
    int closed = 0;
};

// Shown in 3D, the model's 3D side starts; shown in 2D only, it closes once the user was asked
// whether to save the model.
TEST_F(PreferencesDialogTest, TheModelsVisualizationStartsAndCloses3D) {
    Palete::setModelState(Palete::modelLoaded);
    StartingEngine engine;
    Vantrix3dAPI::install(&engine);
    CPredestDialog& shownIn3D = open(true);
    // The test relies on 3D being off at first, otherwise choosing it would change nothing and the
    // engine would not be started.
    EXPECT_TRUE(shownIn3D.GetPredestGeneralPage()->only2D->isChecked());
    shownIn3D.GetPredestGeneralPage()->with3D->setChecked(true);
    shownIn3D.OnOK();
    // The engine is bound during OnOK. The visualization reads 2 with 3D and 1 for 2D only.
    EXPECT_EQ(View3DBinding::bound(), &engine);
    EXPECT_EQ(PredestSettings::inEffect().visualization, 2);

    CPredestDialog& shownIn2D = open(true);
    EXPECT_TRUE(shownIn2D.GetPredestGeneralPage()->with3D->isChecked());
    shownIn2D.GetPredestGeneralPage()->only2D->setChecked(true);
    QString asked;
    // The answer is "No", so the model isn't saved, yet 3D must still close: the question is about
    // saving and doesn't stop the change.
    whenBoxShows([&asked](QMessageBox& box) {
        asked = box.text();
        press(box, "No");
    });
    shownIn2D.OnOK();
    EXPECT_EQ(asked, "Closing 3D. Would you like to save your model?");
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    // Counting the calls shows that 3D was closed once and not a second time on the way out.
    EXPECT_EQ(engine.closed, 1);
    EXPECT_EQ(PredestSettings::inEffect().visualization, 1);
    // Taken out while the engine still exists, so no pointer to a local object stays installed.
    Vantrix3dAPI::install(nullptr);
    PredestSettings::setVisualization(inEffect.visualization);
}

} // namespace
