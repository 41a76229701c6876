// The single station's dialog on a source, a station and a drain laid out as in the sample
// model: opened by a double click, its nine tabs in their colours, the Times page filled from
// the station and applied to it, and the run following what was applied.
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"
#include "KorvantCore/carriers/ui/StationEnergyWindows.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/StackedTabRows.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/objectdialogs/CBufferDialog.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CDrainDialog.h"
#include "KorvantUI/objectdialogs/CEnergyStateTransitionDialog.h"
#include "KorvantUI/objectdialogs/CEnergyStatisticDialog.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/CNwSourceDialog.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/tooldialogs/CFailureDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string timeText(double seconds) {
    return PhysTime(seconds).printExactTime();
}

// The first message the core showed.
std::string firstMessage(const ConsoleRecorder& console) {
    const std::vector<std::string> lines = console.lines();
    return lines.empty() ? std::string() : lines.front();
}

class MatCarrierDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        station = add<Place>("Station");
        drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1); // without limit
        source->interval().setConstant(60);
        carrier().procTime().setConstant(50);
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* failure = dynamic_cast<CFailureDialog*>(window);
                failure && failure->isVisible())
                failure->close();
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        ObjectDialogs::close(*station);
        // The closed dialogs go as the event loop would let them, so that none count as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    SingleCarrier& carrier() { return static_cast<SingleCarrier&>(*station->getCarrier()); }
    CPlaceDialog* openByDoubleClick() { return openByDoubleClick<CPlaceDialog>(*station); }
    // The block's dialog as a double click in its frame opens it, closed with the test.
    template <class Dialog> Dialog* openByDoubleClick(NwObj& block) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        block.executeCommand(doubleClick);
        opened.push_back(&block);
        return dynamic_cast<Dialog*>(ObjectDialogs::dialogOf(block));
    }
    static void click(QWidget& dialog, int buttonId) {
        auto* button =
            qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, buttonId));
        ASSERT_NE(button, nullptr) << buttonId;
        button->click();
    }
    static void pick(ComboEditChCtrl& time, const char* kindName) {
        const int index = time.list().findText(kindName);
        ASSERT_GE(index, 0) << kindName;
        time.list().setCurrentIndex(index);
        Q_EMIT time.list().activated(index);
    }
    static void type(ComboEditChCtrl& time, const char* text) {
        time.field().selectAll();
        QTest::keyClicks(&time.field(), text);
    }

    NwSource* source = nullptr;
    Place* station = nullptr;
    Drain* drain = nullptr;
    std::vector<NwObj*> opened;
};

std::vector<QString> tabTitles(BlockDialog& dialog) {
    std::vector<QString> titles;
    for (int index = 0; index < dialog.GetTabControl()->count(); ++index)
        titles.push_back(dialog.GetTabControl()->tabText(index));
    return titles;
}

TEST_F(MatCarrierDialogTest, ADoubleClickOpensTheStationsNineTabsInTheirColours) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* title;
        QColor colour;
    } tabs[] = {
        {"Times", QColor(0, 245, 0)},
        {"Set-Up", QColor(190, 142, 50)},
        {"Failures", QColor(255, 0, 0)},
        {"Controls", QColor(99, 184, 255)},
        {"Exit", QColor(64, 160, 255)},
        {"Statistics", QColor(173, 190, 203)},
        {"Importer", QColor(190, 190, 190)},
        {"Energy", QColor(238, 238, 0)},
        {"User-defined", QColor(192, 192, 192)},
    };
    QTabBar* bar = dialog->GetTabControl();
    ASSERT_EQ(bar->count(), static_cast<int>(std::size(tabs)));
    for (int index = 0; index < bar->count(); ++index) {
        EXPECT_EQ(bar->tabText(index), tabs[index].title) << index;
        EXPECT_EQ(bar->tabTextColor(index), tabs[index].colour) << tabs[index].title;
    }
    // A second double click shows the same dialog.
    EXPECT_EQ(openByDoubleClick(), dialog);
    EXPECT_EQ(ObjectDialogs::openDialogCount(), 1u);
}

// A method opens each block's own dialog, shown, and is told so by true.
TEST_F(MatCarrierDialogTest, OpenDialogFromAMethodShowsTheBlocksDialog) {
    auto* machine = add<Machine>("Machine");
    auto* buffer = add<Buffer>("Buffer");
    const struct {
        const char* member;
        NwObj* block;
        bool (*isItsDialog)(CVantrixDialog*);
    } cases[] = {
        {"openDialog", station, [](CVantrixDialog* d) { return !!dynamic_cast<CPlaceDialog*>(d); }},
        {"openDialog", machine,
         [](CVantrixDialog* d) { return !!dynamic_cast<CMachineDialog*>(d); }},
        {"öffneDialog", buffer,
         [](CVantrixDialog* d) { return !!dynamic_cast<CBufferDialog*>(d); }},
        {"openDialog", source,
         [](CVantrixDialog* d) { return !!dynamic_cast<CNwSourceDialog*>(d); }},
        {"openDialog", drain, [](CVantrixDialog* d) { return !!dynamic_cast<CDrainDialog*>(d); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block->getName());
        opened.push_back(c.block);
        NwObjRequest open(c.member);
        ASSERT_TRUE(open.call(*c.block));
        EXPECT_EQ(open.error(), 0u) << open.errorText();
        EXPECT_TRUE(open.result().getBoolean());
        CVantrixDialog* dialog = ObjectDialogs::dialogOf(*c.block);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(c.isItsDialog(dialog));
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(ObjectDialogs::openDialogCount(), std::size(cases));
}

TEST_F(MatCarrierDialogTest, TheTabsAreStackedInRowsWithTheirColours) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    StackedTabRows* rows = dialog->getPropSheet().stackedTabs();
    ASSERT_NE(rows, nullptr);
    std::vector<int> shown(9, 0);
    for (int position = 0; position < rows->rowCount(); ++position) {
        QTabBar* row = rows->shownRow(position);
        for (int tab = 0; tab < row->count(); ++tab) {
            const int page = rows->pageOf(row, tab);
            ASSERT_GE(page, 0);
            ++shown[static_cast<std::size_t>(page)];
            EXPECT_EQ(row->tabText(tab), dialog->GetTabControl()->tabText(page));
            EXPECT_EQ(row->tabTextColor(tab), dialog->GetTabControl()->tabTextColor(page));
        }
    }
    EXPECT_EQ(shown, std::vector<int>(9, 1)) << "each page has exactly one tab";
}

// Where a widget lies in its dialog.
QRect placeIn(const QWidget& dialog, const QWidget& widget) {
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

// The header's fields as the dialog shows them, painted into a picture: the menu bar above
// them, the tab rows and pages below them, none of them covering another.
void expectHeaderClearOfTheTabs(BlockDialog& dialog) {
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    std::vector<const QWidget*> header = {dialog.nameField(), dialog.labelField(),
                                          dialog.failedButton(), dialog.shiftState()};
    if (dialog.entranceLocked())
        header.push_back(dialog.entranceLocked());
    if (dialog.exitLocked())
        header.push_back(dialog.exitLocked());
    CVantrixPropertySheet& sheet = dialog.getPropSheet();
    QRect tabs = placeIn(dialog, sheet);
    if (const StackedTabRows* rows = sheet.stackedTabs())
        tabs = tabs.united(placeIn(dialog, *rows));
    const QMenuBar* menu = dialog.findChild<QMenuBar*>();
    ASSERT_NE(menu, nullptr);
    const QRect menuBar = placeIn(dialog, *menu);
    for (const QWidget* control : header) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QRect place = placeIn(dialog, *control);
        EXPECT_FALSE(place.intersects(tabs))
            << control->metaObject()->className() << " at y " << place.y() << " to "
            << place.bottom() << ", tabs from " << tabs.y();
        EXPECT_FALSE(place.intersects(menuBar)) << control->metaObject()->className();
    }
    // What the picture shows in the label field is the field's own empty background.
    const QLineEdit& label = dialog.labelField()->field();
    const QRect field = placeIn(dialog, label);
    const QPoint inside(field.right() - 4, field.center().y());
    const qreal scale = picture.devicePixelRatio();
    EXPECT_EQ(picture.pixelColor(QPoint(int(inside.x() * scale), int(inside.y() * scale))),
              label.palette().color(QPalette::Base));
}

TEST_F(MatCarrierDialogTest, TheTabRowsLieBelowTheWholeHeader) {
    CPlaceDialog* place = openByDoubleClick();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->isVisible());
    ASSERT_NE(place->getPropSheet().stackedTabs(), nullptr);
    expectHeaderClearOfTheTabs(*place);
    CDrainDialog* sink = openByDoubleClick<CDrainDialog>(*drain);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->isVisible());
    expectHeaderClearOfTheTabs(*sink);
    // Resized larger, the pages grow and the tabs stay below the header.
    place->resize(place->width() + 80, place->height() + 60);
    expectHeaderClearOfTheTabs(*place);
}

TEST_F(MatCarrierDialogTest, TheHeaderShowsTheStationsNameAndLabelAndAppliesThem) {
    station->setLabel(u"Lathe 1", 1);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* name = dialog->nameField();
    EditChCtrl* label = dialog->labelField();
    ASSERT_NE(name, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(name->GetEditFieldUtf8(), "Station");
    EXPECT_EQ(label->GetEditFieldUtf8(), "Lathe 1");
    EXPECT_TRUE(name->GetChangeFlag());
    EXPECT_TRUE(label->GetChangeFlag());

    auto retype = [](EditChCtrl& field, const char* text) {
        field.field().clear();
        QTest::keyClicks(&field.field(), text);
    };
    retype(*name, "Lathe");
    retype(*label, "Turning");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_STREQ(station->getName(), "Lathe");
    EXPECT_EQ(std::u16string(station->label()), u"Turning");
    EXPECT_EQ(name->GetEditFieldUtf8(), "Lathe");
    EXPECT_EQ(dialog->windowTitle().toStdString(), *station->getPath());

    // A name another block holds, or none at all, is refused with its message and not taken.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        {"Drain", "Invalid identifier or identifier already exists in the name scope of the "
                  "object or one of its instances."},
        {"", "Illegal identifier \"\"."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        retype(*name, c.typed);
        ASSERT_EQ(name->GetEditFieldUtf8(), c.typed);
        ConsoleRecorder console;
        click(*dialog, CDefaultButtons::applyId);
        EXPECT_EQ(firstMessage(console), c.message);
        EXPECT_STREQ(station->getName(), "Lathe");
        EXPECT_EQ(name->GetEditFieldUtf8(), "Lathe") << "the field shows the kept name";
    }

    retype(*label, "Milling");
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(std::u16string(station->label()), u"Turning") << "Cancel keeps the label";
}

TEST_F(MatCarrierDialogTest, RefreshInTheMenuShowsWhatTheStationHoldsNow) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CDialogMenu* menu = dialog->GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuID(), 1246);
    QAction* refresh = menu->findCommand(3396);
    ASSERT_NE(refresh, nullptr);
    carrier().procTime().setConstant(75);
    refresh->trigger();
    const QString shown = dialog->GetTimesPage()->processingTime.field().text();
    EXPECT_EQ(PhysTime(shown.toLatin1().constData()), 75.0) << shown.toStdString();
}

TEST_F(MatCarrierDialogTest, TheTimesPageShowsAppliesAndCancelsTheProcessingTime) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    const QString shownFifty = times->processingTime.field().text();
    EXPECT_EQ(PhysTime(shownFifty.toLatin1().constData()), 50.0) << shownFifty.toStdString();
    EXPECT_TRUE(times->processingTime.GetChangeFlag()) << "the station's own time";

    type(times->processingTime, "40");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().procTime().getValue(), 40);
    const QString shownForty = times->processingTime.field().text();
    EXPECT_EQ(PhysTime(shownForty.toLatin1().constData()), 40.0) << shownForty.toStdString();
    EXPECT_NE(shownForty, shownFifty);

    type(times->processingTime, "30");
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
    EXPECT_EQ(carrier().procTime().getValue(), 40);

    // Each part spends the applied 40 s at the station: the one made at 60 s leaves at 100 s.
    run(101);
    EXPECT_EQ(log.created, (std::vector<double>{0, 60}));
    EXPECT_EQ(log.deleted, (std::vector<double>{40, 100}));
}

TEST_F(MatCarrierDialogTest, ADistributionIsShownWithItsKindAndKeptOnApply) {
    carrier().relaxTime().setKindAndParameters(2, "10, 20");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    EXPECT_EQ(times->recoveryTime.list().currentText(), "Uniform");
    EXPECT_EQ(times->recoveryTime.field().text(),
              QString::fromStdString(timeText(10) + ", " + timeText(20)));
    EXPECT_EQ(times->processingTime.list().currentText(), "Constant");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().relaxTime().getGenerator()->kindNumber(), 2);
    EXPECT_EQ(carrier().procTime().getValue(), 50);
}

TEST_F(MatCarrierDialogTest, EachTimeListOffersTheKindsOfItsTime) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    const struct {
        const char* name;
        ComboEditChCtrl& time;
        bool typeDependent, placeDependent, matrix;
    } cases[] = {
        {"processing", times->processingTime, true, false, false},
        {"set-up", times->setupTime, true, false, true},
        {"recovery", times->recoveryTime, false, false, false},
        {"cycle", times->cycleTime, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QComboBox& kinds = c.time.list();
        EXPECT_EQ(kinds.itemText(0), "Constant");
        EXPECT_GE(kinds.findText("Normal"), 0);
        EXPECT_EQ(kinds.findText("TypeDependent") >= 0, c.typeDependent);
        EXPECT_EQ(kinds.findText("PlaceDependent") >= 0, c.placeDependent);
        EXPECT_EQ(kinds.findText("Matrix") >= 0, c.matrix);
    }
}

struct PickedDistribution {
    ComboEditChCtrl CTimes::*time;
    const char* kindName;
    const char* parameters;
    int kind;
    const char* message; // shown on Apply, empty for none
    DistributedTime& (SingleCarrier::*holder)();
};

TEST_F(MatCarrierDialogTest, APickedDistributionIsAppliedWithItsParameters) {
    const PickedDistribution cases[] = {
        {&CTimes::processingTime, "Uniform", "40, 60", 2, "", &SingleCarrier::procTime},
        {&CTimes::setupTime, "Normal", "30, 5", 3, "", &SingleCarrier::prepTime},
        {&CTimes::cycleTime, "Exponential", "70", 5, "", &SingleCarrier::cycleTime},
        // The generator corrects a stop before the start and says so; the corrected one stands.
        {&CTimes::recoveryTime, "Uniform", "20, 10", 2,
         "Station: With an uniform distribution the lower bound must not exceed the upper "
         "bound.",
         &SingleCarrier::relaxTime},
        // The formula and table kinds stand even when their text is refused.
        {&CTimes::processingTime, "Formula", "20 + 5", 13, "", &SingleCarrier::procTime},
        {&CTimes::cycleTime, "Formula", "", 13, "Station: Error while evaluating the formula.",
         &SingleCarrier::cycleTime},
        {&CTimes::setupTime, "DiscreteEmpirical", "Nowhere", 18,
         "Station: The empirical distribution expects a table as argument.",
         &SingleCarrier::prepTime},
    };
    for (const PickedDistribution& c : cases) {
        SCOPED_TRACE(c.kindName);
        CPlaceDialog* dialog = openByDoubleClick();
        ASSERT_NE(dialog, nullptr);
        ComboEditChCtrl& time = dialog->GetTimesPage()->*c.time;
        pick(time, c.kindName);
        type(time, c.parameters);
        ConsoleRecorder console;
        click(*dialog, CDefaultButtons::okId);
        EXPECT_EQ(firstMessage(console), c.message);
        const DistributedTime& applied = (carrier().*c.holder)();
        EXPECT_EQ(applied.getGenerator()->kindNumber(), c.kind);
        EXPECT_TRUE(applied.ownsGenerator());
        // What the station took, shown again by the next dialog.
        CPlaceDialog* again = openByDoubleClick();
        ASSERT_NE(again, nullptr);
        ComboEditChCtrl& shown = again->GetTimesPage()->*c.time;
        EXPECT_EQ(shown.list().currentText(), c.kindName);
        std::string parameters;
        applied.getGenerator()->printParameters(parameters);
        EXPECT_EQ(shown.field().text().toStdString(), parameters);
        click(*again, CDefaultButtons::cancelId);
    }
    // The corrected uniform recovery time stops where it starts.
    std::string recovery;
    carrier().relaxTime().getGenerator()->printParameters(recovery);
    EXPECT_EQ(recovery,
              std::string(PhysTime(20).printExactTime()) + ", " + PhysTime(20).printExactTime());
}

// The tables of the empirical kinds lie in the station's frame, named as the user types them.
class EmpiricalTimeDialogTest : public MatCarrierDialogTest {
protected:
    Table& addTable(const char* name) {
        auto* holder = add<NwList2D>(name);
        return *static_cast<Table*>(holder->list());
    }
    // Picks the discrete empirical kind for the processing time with the text typed and presses
    // OK; the kind the station holds then.
    int applyDiscreteEmpirical(const char* typed) {
        CPlaceDialog* dialog = openByDoubleClick();
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        pick(dialog->GetTimesPage()->processingTime, "DiscreteEmpirical");
        type(dialog->GetTimesPage()->processingTime, typed);
        click(*dialog, CDefaultButtons::okId);
        return carrier().procTime().getGenerator()->kindNumber();
    }
};

TEST_F(EmpiricalTimeDialogTest, ATablePathFromTheStationsFrameIsTakenAsTheDrawsTakeIt) {
    Table& table = addTable("Times");
    table.setColumnDataType(1, ldtTime);
    table.setColumnDataType(2, ldtInteger);
    TransientObject cell;
    cell.setNumber(TransientObject::kindTime, 42);
    table.setCell(1, 1, cell, false);
    cell.setInteger(1);
    table.setCell(2, 1, cell, false);
    ConsoleRecorder console;
    EXPECT_EQ(applyDiscreteEmpirical("Times"), 18);
    EXPECT_EQ(firstMessage(console), "") << "the table is found from the station";
    run(1);
    EXPECT_EQ(carrier().procTime().getValue(), 42);
}

TEST_F(EmpiricalTimeDialogTest, AnEmptyTableIsReportedWithItsFrameAndItsName) {
    Table& table = addTable("Blank");
    table.setColumnDataType(1, ldtTime);
    table.setColumnDataType(2, ldtReal);
    // The format's fixed count gives the empty table its columns.
    table.format()->setMaxColumn(2);
    ConsoleRecorder console;
    EXPECT_EQ(applyDiscreteEmpirical("Blank"), 18);
    EXPECT_EQ(firstMessage(console), "Station: Error in 'Model':");
    const std::vector<std::string> lines = console.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "The table 'Blank' is empty.");
}

TEST_F(EmpiricalTimeDialogTest, ATableThatDoesNotFitIsOfferedForFormattingAndFormattedOnYes) {
    Table& table = addTable("Raw");
    ScreenPresumed screen;
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        carrier().procTime().setConstant(50);
        QString asked;
        whenBoxShows([&](QMessageBox& box) {
            asked = box.text();
            press(box, answer);
        });
        EXPECT_EQ(applyDiscreteEmpirical("Raw"), 18);
        EXPECT_EQ(asked, QStringLiteral("Station:\nThe table of the empirical distribution "
                                        "contains too few columns.\nWould you like to format "
                                        "the table now?"));
        EXPECT_EQ(table.format()->getColumnDataType(1) == ldtTime, std::string(answer) == "Yes");
    }
    EXPECT_EQ(table.format()->getColumnDataType(2), ldtReal);
}

TEST_F(MatCarrierDialogTest, TheRecoveryStartListShowsAndAppliesTheMode) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    ComboChCtrl& start = dialog->GetTimesPage()->recoveryStart;
    ASSERT_EQ(start.list().count(), 3);
    EXPECT_EQ(start.list().currentText(), "At entrance");
    EXPECT_TRUE(start.list().isEnabled()) << "a single station offers every mode";
    start.list().setCurrentIndex(2);
    Q_EMIT start.list().activated(2);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().relaxTimeMode(), 3);
    EXPECT_TRUE(carrier().owns(MatCarrier::ownRelaxTimeMode));
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(carrier().relaxTimeMode(), 3);
}

std::wstring cellText(CFailuresList& page, int row, int col) {
    return page.grid.GetItemText(row, col);
}

bool rowChecked(CFailuresList& page, int row) {
    const auto* check = dynamic_cast<const CGridCellCheck*>(page.grid.GetCell(row, 0));
    return check && check->GetCheck();
}

TEST_F(MatCarrierDialogTest, TheFailuresPageShowsTheSwitchAndARowPerProfile) {
    Failure& first = carrier().failures().addNamedFailure("Wear");
    ASSERT_EQ(first.setAvailability(90), 0);
    carrier().failures().addNamedFailure("Jam").changeActive(false);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->active.GetCheckBox());
    ASSERT_EQ(page->grid.GetRowCount(), 3);
    EXPECT_EQ(cellText(*page, 1, 1), L"Wear");
    EXPECT_EQ(cellText(*page, 1, 2), L"90.00%");
    EXPECT_TRUE(rowChecked(*page, 1));
    EXPECT_EQ(cellText(*page, 2, 1), L"Jam");
    EXPECT_FALSE(rowChecked(*page, 2));
}

// U+1D11E takes four UTF-8 bytes and is one character of the grid's text.
TEST_F(MatCarrierDialogTest, AProfileNameBeyondTheFirstPlaneIsShownWhole) {
    carrier().failures().addNamedFailure("Clef \xF0\x9D\x84\x9E");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->grid.GetRowCount(), 2);
    EXPECT_EQ(cellText(*page, 1, 1), L"Clef \U0001D11E");
}

TEST_F(MatCarrierDialogTest, TheFailuresSwitchAndARowsActiveStateAreAppliedCancelKeepsThem) {
    carrier().failures().addNamedFailure("Wear");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->active.checkBox().click();
    dynamic_cast<CGridCellCheck*>(page->grid.GetCell(1, 0))->SetCheck(false);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::failuresEnabled));
    EXPECT_FALSE(carrier().failures().at(0).isActive());
    EXPECT_FALSE(page->active.GetCheckBox()) << "filled again from the station";

    page->active.checkBox().click();
    dynamic_cast<CGridCellCheck*>(page->grid.GetCell(1, 0))->SetCheck(true);
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::failuresEnabled));
    EXPECT_FALSE(carrier().failures().at(0).isActive());
}

TEST_F(MatCarrierDialogTest, NewAddsAProfileWithAFreeNameAndDeleteRemovesTheSelectedOne) {
    carrier().failures().addNamedFailure("Wear");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->button(CFailuresList::newId)->click();
    page->button(CFailuresList::newId)->click();
    ASSERT_EQ(carrier().failures().count(), 3);
    const std::string added = carrier().failures().at(1).name();
    EXPECT_NE(added, carrier().failures().at(2).name());
    ASSERT_EQ(page->grid.GetRowCount(), 4);
    EXPECT_EQ(QString::fromStdWString(cellText(*page, 2, 1)).toStdString(), added);

    page->grid.SetSelectedRange(1, 0, 1, CFailuresList::columnCount - 1);
    page->button(CFailuresList::deleteId)->click();
    ASSERT_EQ(carrier().failures().count(), 2);
    EXPECT_EQ(carrier().failures().at(0).name(), added);
    ASSERT_EQ(page->grid.GetRowCount(), 3);
    EXPECT_EQ(QString::fromStdWString(cellText(*page, 1, 1)).toStdString(), added);
    EXPECT_EQ(page->grid.GetSelectedCellRange().minRow, 1) << "the row position stays selected";
}

TEST_F(MatCarrierDialogTest, DeletingAProfileClosesItsDialogAndTheLaterOnesKeepTheirProfiles) {
    for (const char* name : {"Wear", "Jam", "Tear"})
        carrier().failures().addNamedFailure(name);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    QPointer<CFailureDialog> jam = FailureDialogCommands::open(*station, 1, false);
    QPointer<CFailureDialog> tear = FailureDialogCommands::open(*station, 2, false);
    ASSERT_FALSE(jam.isNull());
    ASSERT_FALSE(tear.isNull());

    page->grid.SetSelectedRange(2, 0, 2, CFailuresList::columnCount - 1);
    page->button(CFailuresList::deleteId)->click();
    ASSERT_EQ(carrier().failures().count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(jam.isNull()) << "the deleted profile's dialog goes";
    ASSERT_FALSE(tear.isNull());
    EXPECT_EQ(CFailureDialog::findDialog(station, 1), tear.data());

    tear->active.checkBox().click();
    tear->button(CFailureDialog::okId)->click();
    EXPECT_EQ(carrier().failures().at(0).name(), std::string("Wear"));
    EXPECT_TRUE(carrier().failures().at(0).isActive()) << "the profile before stays as it was";
    EXPECT_EQ(carrier().failures().at(1).name(), std::string("Tear"));
    EXPECT_FALSE(carrier().failures().at(1).isActive()) << "the dialog's own profile takes it";
}

// A method deletes and the manager reorders profiles, no page involved: every open dialog
// stays with its own profile.
TEST_F(MatCarrierDialogTest, ProfilesDeletedOrSwappedByTheManagerTakeTheirDialogsAlong) {
    for (const char* name : {"Wear", "Jam", "Tear"})
        carrier().failures().addNamedFailure(name);
    QPointer<CFailureDialog> wear = FailureDialogCommands::open(*station, 0, false);
    QPointer<CFailureDialog> jam = FailureDialogCommands::open(*station, 1, false);
    QPointer<CFailureDialog> tear = FailureDialogCommands::open(*station, 2, false);
    ASSERT_FALSE(wear.isNull() || jam.isNull() || tear.isNull());

    carrier().failures().swapFailures(0, 2);
    EXPECT_EQ(CFailureDialog::findDialog(station, 0), tear.data());
    EXPECT_EQ(CFailureDialog::findDialog(station, 1), jam.data());
    EXPECT_EQ(CFailureDialog::findDialog(station, 2), wear.data());

    EXPECT_EQ(Request("Failures", "deleteFailure").text("Jam").call(*station).getErrorNumber(), 0u);
    ASSERT_EQ(carrier().failures().count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(jam.isNull()) << "the deleted profile's dialog goes";
    ASSERT_FALSE(wear.isNull());
    EXPECT_EQ(CFailureDialog::findDialog(station, 1), wear.data());

    wear->active.checkBox().click();
    wear->button(CFailureDialog::okId)->click();
    EXPECT_EQ(carrier().failures().at(0).name(), std::string("Tear"));
    EXPECT_TRUE(carrier().failures().at(0).isActive()) << "the other profile stays as it was";
    EXPECT_EQ(carrier().failures().at(1).name(), std::string("Wear"));
    EXPECT_FALSE(carrier().failures().at(1).isActive()) << "the dialog's own profile takes it";
}

TEST_F(MatCarrierDialogTest, AnInheritedProfileIsNeitherOfferedNorDeleted) {
    auto* origin = add<Place>("Origin");
    static_cast<SingleCarrier&>(*origin->getCarrier()).failures().addNamedFailure("Wear");
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto& followerCarrier = static_cast<SingleCarrier&>(*follower->getCarrier());
    ASSERT_EQ(followerCarrier.failures().count(), 1);
    followerCarrier.failures().addNamedFailure("Own");
    ObjLink* link = follower->getObjLink();
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    EXPECT_FALSE(facade.IsFailureProfileDeletable(link, 0));
    EXPECT_TRUE(facade.IsFailureProfileDeletable(link, 1));
    EXPECT_FALSE(facade.IsFailureProfileDeletable(link, 2));
    link->forgetIt();

    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    follower->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*follower));
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->grid.SetSelectedRange(1, 0, 1, CFailuresList::columnCount - 1);
    ConsoleRecorder console;
    CBasePropertyPage::invokeOwnerAttribute(page, CFailuresList::actionDelete, false);
    EXPECT_EQ(firstMessage(console),
              "You cannot delete the failure profile, because it is inherited from the origin.");
    EXPECT_EQ(followerCarrier.failures().count(), 2);
    ObjectDialogs::close(*follower);
}

TEST_F(MatCarrierDialogTest, AClickedFailuresRowIsSelectedAndOffersDeleteWhenItsOwn) {
    auto* origin = add<Place>("Origin");
    static_cast<SingleCarrier&>(*origin->getCarrier()).failures().addNamedFailure("Wear");
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    static_cast<SingleCarrier&>(*follower->getCarrier()).failures().addNamedFailure("Own");
    auto* dialog = openByDoubleClick<CPlaceDialog>(*follower);
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    QAbstractButton* remove = page->button(CFailuresList::deleteId);
    ASSERT_NE(remove, nullptr);
    const struct {
        int row;
        bool deletable;
    } rows[] = {{2, true}, {1, false}};
    for (const auto& r : rows) {
        GridRect cell;
        ASSERT_TRUE(page->grid.GetCellRect(r.row, 1, &cell));
        const QPoint point((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        QTest::mouseMove(page->grid.viewport(), point);
        QTest::mouseClick(page->grid.viewport(), Qt::LeftButton, {}, point);
        const CCellRange selected = page->grid.GetSelectedCellRange();
        EXPECT_EQ(selected.minRow, r.row);
        EXPECT_EQ(selected.maxRow, r.row);
        EXPECT_EQ(selected.minCol, 0) << "the whole row";
        EXPECT_EQ(selected.maxCol, CFailuresList::columnCount - 1);
        EXPECT_EQ(remove->isEnabled(), r.deletable) << r.row;
    }
}

TEST_F(MatCarrierDialogTest, AClickOnAFailuresActiveBoxSwitchesTheFailureOnOk) {
    carrier().failures().addNamedFailure("Wear");
    carrier().failures().addNamedFailure("Jam");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    dialog->GetTabControl()->setCurrentIndex(2);
    ASSERT_TRUE(page->grid.isVisible()) << "the Failures tab is shown";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    page->grid.viewport()->repaint();
    auto* check = dynamic_cast<CGridCellCheck*>(page->grid.GetCell(2, 0));
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->GetCheck());
    const GridRect box = check->GetCheckPlacement();
    const QPoint onTheBox((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    QTest::mouseMove(page->grid.viewport(), onTheBox);
    QTest::mouseClick(page->grid.viewport(), Qt::LeftButton, {}, onTheBox);
    EXPECT_FALSE(check->GetCheck());
    EXPECT_EQ(page->grid.GetSelectedCellRange().minRow, 2) << "the clicked row is selected";

    click(*dialog, CDefaultButtons::okId);
    EXPECT_TRUE(carrier().failures().at(0).isActive());
    EXPECT_FALSE(carrier().failures().at(1).isActive());
}

TEST_F(MatCarrierDialogTest, NewOpensTheNewFailuresDialogAndItsCancelRemovesTheFailure) {
    carrier().failures().addNamedFailure("Wear");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->button(CFailuresList::newId)->click();
    ASSERT_EQ(carrier().failures().count(), 2);
    EXPECT_EQ(page->grid.GetSelectedCellRange().minRow, 2) << "the new row is selected";
    QPointer<CFailureDialog> failure = CFailureDialog::findDialog(station, 1);
    ASSERT_FALSE(failure.isNull());
    EXPECT_TRUE(failure->isVisible());
    EXPECT_TRUE(failure->isNew());
    EXPECT_EQ(failure->name()->text().toStdString(), carrier().failures().at(1).name());
    EXPECT_EQ(failure->availabilityPercent()->text(), "95");
    EXPECT_EQ(PhysTime(failure->mttr.field().text().toLatin1().constData()), 60.0);

    failure->button(CFailureDialog::cancelId)->click();
    EXPECT_EQ(carrier().failures().count(), 1);
    EXPECT_EQ(carrier().failures().at(0).name(), std::string("Wear"));
    EXPECT_EQ(page->grid.GetRowCount(), 2) << "the page shows the failure gone";
    EXPECT_EQ(CFailureDialog::findDialog(station, 1), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(failure.isNull()) << "the dialog deletes itself";
}

TEST_F(MatCarrierDialogTest, ANewFailureAppliedOnceStaysWhenItsDialogIsCancelled) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->button(CFailuresList::newId)->click();
    CFailureDialog* failure = CFailureDialog::findDialog(station, 0);
    ASSERT_NE(failure, nullptr);
    failure->name()->setText("Jam");
    failure->availabilityPercent()->setText("90");
    failure->mttr.field().setText("120");
    failure->button(CFailureDialog::applyId)->click();
    EXPECT_FALSE(failure->isNew());
    failure->button(CFailureDialog::cancelId)->click();
    ASSERT_EQ(carrier().failures().count(), 1);
    const Failure& profile = carrier().failures().at(0);
    EXPECT_EQ(profile.name(), std::string("Jam"));
    EXPECT_NEAR(profile.availability(), 90, 1e-9);
    EXPECT_NEAR(profile.meanTimeToRepair(), 120, 1e-9);
    EXPECT_EQ(QString::fromStdWString(cellText(*page, 1, 1)), "Jam");
}

TEST_F(MatCarrierDialogTest, AnMttrWithALowerBoundAboveTheUpperIsReadWithTheUpperOneHigher) {
    carrier().failures().addNamedFailure("Wear");
    CFailureDialog* failure = FailureDialogCommands::open(*station, 0, false);
    ASSERT_NE(failure, nullptr);
    failure->availabilityPercent()->setText("80");
    failure->mttr.field().setText("10.5, 10, 5");
    ConsoleRecorder console;
    failure->button(CFailureDialog::applyId)->click();
    EXPECT_EQ(firstMessage(console),
              "For a bounded distribution the upper bound must be greater than the lower bound.");
    double lower = 0;
    double upper = 0;
    const Failure& profile = carrier().failures().at(0);
    profile.bounds(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 11);
    EXPECT_NEAR(profile.meanTimeToRepair(), 10.5, 1e-6);
    EXPECT_NEAR(profile.availability(), 80, 1e-6);
    EXPECT_EQ(failure->mttr.field().text().count(','), 2) << "the bounds are shown again";
}

TEST_F(MatCarrierDialogTest, AFailureRenamedToATakenNameGetsANumberAndTheMessage) {
    carrier().failures().addNamedFailure("Wear");
    carrier().failures().addNamedFailure("Jam");
    CFailureDialog* failure = FailureDialogCommands::open(*station, 1, false);
    ASSERT_NE(failure, nullptr);
    failure->name()->setText("Wear");
    ConsoleRecorder console;
    failure->button(CFailureDialog::applyId)->click();
    const std::string taken = "The name 'Wear' already exists in the name scope of the object.";
    EXPECT_EQ(firstMessage(console), taken);
    for (const std::string& line : console.lines())
        EXPECT_EQ(line, taken) << "no other message";
    EXPECT_EQ(carrier().failures().at(1).name(), std::string("Wear1"));
    EXPECT_EQ(failure->name()->text(), "Wear1");

    failure->name()->setText("Bad name");
    failure->button(CFailureDialog::applyId)->click();
    EXPECT_EQ(carrier().failures().at(1).name(), std::string("Failure"))
        << "a name that is no identifier gives the default name";
}

TEST_F(MatCarrierDialogTest, EditOpensTheSelectedFailureOnceAndOkAppliesIt) {
    carrier().failures().addNamedFailure("Wear");
    carrier().failures().addNamedFailure("Jam");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->grid.SetSelectedRange(2, 0, 2, CFailuresList::columnCount - 1);
    page->button(CFailuresList::editId)->click();
    CFailureDialog* failure = CFailureDialog::findDialog(station, 1);
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isNew());
    EXPECT_EQ(failure->name()->text(), "Jam");
    page->button(CFailuresList::editId)->click();
    std::size_t dialogs = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<CFailureDialog*>(window); open && open->isVisible())
            dialogs += VantrixAPI::Vantrix()->GetNwObj(open->getObjLink()) == station ? 1 : 0;
    EXPECT_EQ(dialogs, 1u) << "the open one is brought to the front";
    failure->active.checkBox().click();
    failure->button(CFailureDialog::okId)->click();
    EXPECT_FALSE(carrier().failures().at(1).isActive());
    EXPECT_TRUE(carrier().failures().at(0).isActive());
    EXPECT_EQ(carrier().failures().count(), 2) << "OK keeps a profile that was not new";
}

TEST_F(MatCarrierDialogTest, AnInheritedFailureIsNotRemovedWhenItsDialogIsCancelled) {
    auto* origin = add<Place>("Origin");
    static_cast<SingleCarrier&>(*origin->getCarrier()).failures().addNamedFailure("Wear");
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto& followerCarrier = static_cast<SingleCarrier&>(*follower->getCarrier());
    ASSERT_EQ(followerCarrier.failures().count(), 1);
    CFailureDialog* failure = FailureDialogCommands::open(*follower, 0, true);
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->name()->isEnabled()) << "an inherited profile keeps its name";
    failure->button(CFailureDialog::cancelId)->click();
    EXPECT_EQ(followerCarrier.failures().count(), 1);
}

QString shownValue(CResStat& page, CResStat::Value value) {
    return page.value(value) ? page.value(value)->text() : QString();
}

TEST_F(MatCarrierDialogTest, TheStatisticsPageShowsTheSharesAndCountsUpToNow) {
    carrier().setStatistics(true, true);
    run(101);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CResStat* page = dialog->GetResStatPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->statistics.GetCheckBox());
    // Working from 0 to 50 s and from 60 s on, 101 s in all.
    const struct {
        CResStat::Value value;
        const char* text;
    } cases[] = {
        {CResStat::working, "90.10%"}, {CResStat::waiting, "9.90%"}, {CResStat::failed, "0.00%"},
        {CResStat::entries, "2"},      {CResStat::exits, "1"},       {CResStat::contents, "1"},
        {CResStat::maxContents, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownValue(*page, c.value), c.text) << c.value;
    EXPECT_EQ(page->resourceType.list().currentText(), "Production");
}

TEST_F(MatCarrierDialogTest, StatisticsSwitchedOffAreAppliedAndHideTheValues) {
    carrier().setStatistics(true, true);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CResStat* page = dialog->GetResStatPage();
    page->statistics.checkBox().click();
    page->resourceType.list().setCurrentIndex(2);
    Q_EMIT page->resourceType.list().activated(2);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(carrier().statisticsOn());
    EXPECT_EQ(carrier().resourceType(), 3);
    EXPECT_FALSE(page->value(CResStat::working)->isVisibleTo(page));
}

TEST_F(MatCarrierDialogTest, TheSetUpPageShowsTheStationsSetUpSettings) {
    carrier().setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, true, true);
    carrier().setSetUpAfterParts(3, true);
    carrier().setSetUpAttributeName("Colour", true);
    carrier().setFlagSetting(MatCarrier::FlagSetting::setUpForType, true, true);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CSetup* page = dialog->GetSetupPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentSetUp()->text(), "-     (0 parts)");
    EXPECT_TRUE(page->automatic.GetCheckBox());
    EXPECT_FALSE(page->onlyWhenEmpty.GetCheckBox());
    EXPECT_TRUE(page->after()->isChecked());
    EXPECT_EQ(page->partsCount.text(), "3");
    EXPECT_TRUE(page->partsCount.isEnabled());
    EXPECT_EQ(page->dependsOn.GetCurSel(), CSetup::entryWithName);
    EXPECT_EQ(page->dependsOnName.text(), "Colour");
    EXPECT_FALSE(page->dependsOnName.isHidden());
}

TEST_F(MatCarrierDialogTest, TheSetUpPageIsAppliedAndCancelKeepsTheStationsSettings) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CSetup* page = dialog->GetSetupPage();
    page->onlyWhenEmpty.checkBox().click();
    page->after()->click();
    page->partsCount.setText("5");
    page->dependsOn.list().setCurrentIndex(2);
    Q_EMIT page->dependsOn.list().activated(2);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty));
    EXPECT_EQ(carrier().setUpAfterParts(), 5);
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::setUpForType));

    const bool automatic = carrier().flagSetting(MatCarrier::FlagSetting::automaticSetUp);
    page->after()->click();
    page->automatic.checkBox().click();
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(carrier().setUpAfterParts(), 5);
    EXPECT_EQ(carrier().flagSetting(MatCarrier::FlagSetting::automaticSetUp), automatic);
}

TEST_F(MatCarrierDialogTest, AnInheritedPartsCountStaysInheritedThroughFillAndApply) {
    auto* origin = add<Place>("Origin");
    static_cast<SingleCarrier&>(*origin->getCarrier()).setSetUpAfterParts(4, true);
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto& followerCarrier = static_cast<SingleCarrier&>(*follower->getCarrier());
    ASSERT_FALSE(followerCarrier.owns(MatCarrier::ownNPartsSetUp));
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    follower->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*follower));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetSetupPage()->countInherit.GetChangeFlag());
    click(*dialog, CDefaultButtons::okId);
    EXPECT_FALSE(followerCarrier.owns(MatCarrier::ownNPartsSetUp));
    static_cast<SingleCarrier&>(*origin->getCarrier()).setSetUpAfterParts(6, true);
    EXPECT_EQ(followerCarrier.setUpAfterParts(), 6) << "still following its origin";
}

TEST_F(MatCarrierDialogTest, TheDrainsDialogHasSevenTabsInOneRowAndNoExitLock) {
    auto* dialog = openByDoubleClick<CDrainDialog>(*drain);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tabTitles(*dialog),
              (std::vector<QString>{"Times", "Set-Up", "Failures", "Controls", "Statistics",
                                    "Type Statistics", "User-defined"}));
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(5), QColor(173, 190, 203));
    EXPECT_EQ(dialog->getPropSheet().stackedTabs(), nullptr);
    EXPECT_TRUE(dialog->isEntranceLockedVisible());
    EXPECT_FALSE(dialog->isExitLockedVisible());
    auto& drainCarrier = static_cast<SingleCarrier&>(*drain->getCarrier());
    drainCarrier.procTime().setConstant(5);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    dialog->OnCommand(3396);
    EXPECT_EQ(PhysTime(times->processingTime.field().text().toLatin1().constData()), 5.0);
    type(times->processingTime, "8");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(drainCarrier.procTime().getValue(), 8);
}

TEST_F(MatCarrierDialogTest, TheSourcesDialogOffersTheCreationTableOnItsStatisticsPage) {
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tabTitles(*dialog), (std::vector<QString>{"Attributes", "Failures", "Controls",
                                                        "Exit", "Statistics", "User-defined"}));
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    EXPECT_FALSE(dialog->isEntranceLockedVisible());
    EXPECT_TRUE(dialog->isExitLockedVisible());
    CResStat* statistics = dialog->GetResStatPage();
    ASSERT_NE(statistics, nullptr);
    EXPECT_FALSE(statistics->creationTable.isHidden());
    QAbstractButton* open = statistics->button(CResStat::openCreationTableId);
    EXPECT_FALSE(open->isHidden());
    EXPECT_FALSE(open->isEnabled());
    statistics->creationTable.checkBox().click();
    EXPECT_TRUE(open->isEnabled());
    ASSERT_NE(dialog->GetFailuresListPage(), nullptr);
    EXPECT_EQ(dialog->GetFailuresListPage()->grid.GetRowCount(),
              source->stationCarrier()->failures().count() + 1);
}

TEST_F(MatCarrierDialogTest, TheSourcesAttributesShowItsIntervalAndApplyAChangedOne) {
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    CSourceAttr* page = dialog->GetSourceAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PhysTime(page->interval.field().text().toLatin1().constData()), 60.0);
    EXPECT_EQ(page->timeOfCreation.GetCurSel(), CSourceAttr::byInterval);
    EXPECT_EQ(page->amount.GetEditFieldUtf8(), "-1");
    EXPECT_TRUE(page->isShown(CSourceAttr::startId));
    type(page->interval, "45");
    page->amount.SetEditField(u"-7");
    page->amount.SetChangeFlag(true);
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(source->interval().getValue(), 45);
    EXPECT_EQ(firstMessage(console), "Value is out of allowed range.");
    EXPECT_EQ(source->number(), -1) << "a bad amount changes nothing";
    EXPECT_EQ(page->amount.GetEditFieldUtf8(), "-1");
}

// The unit field shows the class the source makes; another class typed there is what the
// source makes once the dialog is applied, and the table field, in the same place, is hidden.
TEST_F(MatCarrierDialogTest, TheSourcesUnitFieldShowsItsClassAndAppliesAnotherOne) {
    auto* other = new LoggedPart(log);
    other->setName("OtherPart", 4);
    ASSERT_TRUE(root->adopt(other, false));
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    CSourceAttr* page = dialog->GetSourceAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShown(CSourceAttr::unitId));
    EXPECT_FALSE(page->isShown(CSourceAttr::tableId));
    EXPECT_FALSE(page->isShown(CSourceAttr::batchId));
    EXPECT_EQ(page->unit.GetEditFieldUtf8(), source->path().getPath().value_or("(none)"));
    const std::string typed = "  " + other->getPath().value_or("") + " ";
    DialogDriving::retype(page->unit, typed.c_str());
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(firstMessage(console), "");
    EXPECT_EQ(source->path().resolveObject(source), other);
    EXPECT_TRUE(source->owns(SourceBase::ownPath));
    EXPECT_EQ(page->unit.GetEditFieldUtf8(), other->getPath().value_or("(none)"));
}

// An amount applied during the run takes effect at once: the source starts its creations anew
// from the settings applied.
TEST_F(MatCarrierDialogTest, AnAmountAppliedDuringTheRunRebuildsTheSourcesSchedule) {
    run(125);
    ASSERT_EQ(log.created, (std::vector<double>{0, 60, 120}));
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    CSourceAttr* page = dialog->GetSourceAttrPage();
    ASSERT_NE(page, nullptr);
    page->amount.SetEditField(u"1");
    page->amount.SetChangeFlag(true);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(source->number(), 1);
    runOn(600);
    EXPECT_EQ(log.created, (std::vector<double>{0, 60, 120}));
}

// A derived source whose blocking box is set back to inherited takes its class's blocking again,
// and no longer owns it.
TEST_F(MatCarrierDialogTest, ABlockingBoxSetBackToInheritedTakesTheClasssBlocking) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    source->setBlocking(false);
    derived->setBlocking(true);
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*derived);
    ASSERT_NE(dialog, nullptr);
    CSourceAttr* page = dialog->GetSourceAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->blocking.GetCheckBox());
    page->blocking.SetChangeFlag(false);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(derived->blockingMode());
    EXPECT_FALSE(derived->ownsBlocking());
    EXPECT_FALSE(page->blocking.GetCheckBox()) << "the page shows the class's";
}

TEST_F(MatCarrierDialogTest, TheSourcesCreationTableIsShownAndApplied) {
    auto* dialog = openByDoubleClick<CNwSourceDialog>(*source);
    ASSERT_NE(dialog, nullptr);
    CResStat* statistics = dialog->GetResStatPage();
    EXPECT_FALSE(statistics->creationTable.GetCheckBox());
    statistics->creationTable.checkBox().click();
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_NE(source->generationTable(), nullptr);
    EXPECT_TRUE(statistics->creationTable.GetCheckBox());
    EXPECT_TRUE(statistics->button(CResStat::openCreationTableId)->isEnabled());
}

TEST_F(MatCarrierDialogTest,
       AMachinesDialogCouplesAfterToOnlyWhenEmptyAndOffersPlaceDependentTimes) {
    auto* machine = add<Machine>("Machine");
    auto& machineCarrier = dynamic_cast<MatCarrier&>(*machine->getCarrier());
    machineCarrier.setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true);
    machineCarrier.setSetUpAfterParts(2, true);
    auto* dialog = openByDoubleClick<CMachineDialog>(*machine);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tabTitles(*dialog).size(), 10u);
    CSetup* setUp = dialog->GetSetupPage();
    ASSERT_NE(setUp, nullptr);
    ASSERT_TRUE(setUp->after()->isChecked());
    setUp->onlyWhenEmpty.checkBox().click();
    EXPECT_FALSE(setUp->after()->isChecked());
    EXPECT_FALSE(setUp->after()->isEnabled());
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(machineCarrier.setUpAfterParts(), 0);
    EXPECT_GE(dialog->GetTimesPage()->processingTime.list().findText("PlaceDependent"), 0);
}

TEST_F(MatCarrierDialogTest, TheBuffersTimesPageShowsAndAppliesItsDwellTime) {
    auto* buffer = add<Buffer>("Buffer");
    static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().setConstant(20);
    auto* dialog = openByDoubleClick<CBufferDialog>(*buffer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getPropSheet().stackedTabs(), nullptr);
    EXPECT_EQ(tabTitles(*dialog).front(), "Attributes");
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(times->processingTime.isHidden());
    EXPECT_TRUE(times->setupTime.isHidden());
    EXPECT_FALSE(times->dwellTime.isHidden());
    EXPECT_FALSE(times->dwellTime.GetComboBoxWindowVisible());
    EXPECT_EQ(PhysTime(times->dwellTime.field().text().toLatin1().constData()), 20.0);
    type(times->dwellTime, "25");
    click(*dialog, CDefaultButtons::okId);
    EXPECT_EQ(static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().getValue(), 25);
}

TEST_F(MatCarrierDialogTest, TheExitPageLearnsWhatDataTheStationsStrategyUses) {
    MatCarrierSelection* strategy = carrier().exitStrategy();
    ASSERT_NE(strategy, nullptr);
    ObjLink* link = station->getObjLink();
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    const struct {
        std::uint8_t kind;
        int data;
    } cases[] = {{1, 0}, {3, 1}, {6, 1}, {7, 3}, {23, 2}, {9, 0}};
    for (const auto& c : cases) {
        strategy->setKind(c.kind);
        EXPECT_EQ(facade.GetTypeOfAdditionalDataOfExitStrategy(link), c.data) << int(c.kind);
    }
    link->forgetIt();
    strategy->setKind(23);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CExitBehavior* page = dialog->GetExitBehaviorPage();
    ASSERT_NE(page, nullptr);
    page->OnToggleTargetDefine();
    EXPECT_TRUE(page->isShown(CExitBehavior::defaultSuccessorId));
}

TEST_F(MatCarrierDialogTest, EachControlsPageShowsTheRowsOfItsBlock) {
    auto* machine = add<Machine>("Machine");
    auto* buffer = add<Buffer>("Buffer");
    const struct {
        const char* name;
        NwObj* block;
        bool exitRow;
        bool setUpRow;
        bool pullRow;
    } cases[] = {
        {"Place", station, true, true, true},   {"Machine", machine, true, true, true},
        {"Buffer", buffer, true, false, true},  {"Drain", drain, false, true, true},
        {"Source", source, true, false, false},
    };
    for (const auto& c : cases) {
        auto* dialog = openByDoubleClick<BlockDialog>(*c.block);
        ASSERT_NE(dialog, nullptr) << c.name;
        CControls* page = dialog->GetControlsPage();
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->isShown(CControls::beforeActionsId), c.name != std::string("Source"))
            << c.name;
        for (int id : {CControls::exitLabelId, CControls::exitId, CControls::exitFrontId,
                       CControls::exitRearId, CControls::exitControlOnceId})
            EXPECT_EQ(page->isShown(id), c.exitRow) << c.name << " " << id;
        EXPECT_EQ(page->isShown(CControls::setUpId), c.setUpRow) << c.name;
        EXPECT_EQ(page->isShown(CControls::pullId), c.pullRow) << c.name;
        for (int id : {CControls::sensorsId, CControls::backwardEntranceId,
                       CControls::backwardExitId, CControls::speedId, CControls::targetId})
            EXPECT_FALSE(page->isShown(id)) << c.name << " " << id;
        EXPECT_TRUE(page->isShown(CControls::entranceId)) << c.name;
    }
}

TEST_F(MatCarrierDialogTest, TheControlsPageShowsAndAppliesThePathsAndTriggers) {
    PathVar entrance;
    entrance.assignText("Entered");
    carrier().setControl(MatCarrier::Control::entry, &entrance, true);
    carrier().setFlagSetting(MatCarrier::FlagSetting::entryEndTrigger, true, true);
    carrier().setFlagSetting(MatCarrier::FlagSetting::entryBeginTrigger, false, true);
    carrier().setFlagSetting(MatCarrier::FlagSetting::exitBeginTrigger, false, true);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CControls* page = dialog->GetControlsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entrance.field().text(), "Entered");
    EXPECT_TRUE(page->entrance.GetChangeFlag());
    EXPECT_EQ(page->exit.field().text(), "");
    EXPECT_TRUE(page->entranceRear.GetCheckBox());
    EXPECT_FALSE(page->button(CControls::entranceFrontId)->isChecked());
    EXPECT_FALSE(page->exitRear.GetCheckBox());

    page->entrance.field().setText("");
    page->exit.field().setText(" Leaving ");
    page->exit.SetChangeFlag(true);
    page->button(CControls::exitFrontId)->click();
    page->exitControlOnce.WriteChBox(true, true);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().control(MatCarrier::Control::entry), nullptr);
    const PathVar* exit = carrier().control(MatCarrier::Control::exit);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getPath(), "Leaving");
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::exitBeginTrigger));
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::exitControlOnce));
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::entryEndTrigger));
    EXPECT_EQ(page->exit.field().text(), "Leaving") << "the page shows what the station took";

    page->exit.field().setText("Other");
    page->button(CControls::exitFrontId)->click();
    click(*dialog, CDefaultButtons::cancelId);
    ASSERT_NE(carrier().control(MatCarrier::Control::exit), nullptr);
    EXPECT_EQ(carrier().control(MatCarrier::Control::exit)->getPath(), "Leaving");
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::exitBeginTrigger));
}

TEST_F(MatCarrierDialogTest, TheControlsPageShowsAndAppliesTheShiftCalendar) {
    auto* day = add<NwShift>("Day");
    auto* night = add<NwShift>("Night");
    PathVar dayPath;
    dayPath.assignText("Day");
    carrier().shiftLink().setOwnCalendar(dayPath);
    auto* follower = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto& followerCarrier = static_cast<SingleCarrier&>(*follower->getCarrier());
    ASSERT_EQ(followerCarrier.shiftLink().shiftCalendar(), day);

    CPlaceDialog* dialog = openByDoubleClick<CPlaceDialog>(*follower);
    ASSERT_NE(dialog, nullptr);
    CControls* page = dialog->GetControlsPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isShown(CControls::shiftCalendarId));
    EXPECT_EQ(page->shiftCalendar.field().text(), "Day");
    EXPECT_FALSE(page->shiftCalendar.GetChangeFlag()) << "the class's calendar";

    page->shiftCalendar.field().clear();
    QTest::keyClicks(&page->shiftCalendar.field(), "Night");
    ASSERT_TRUE(page->shiftCalendar.GetChangeFlag()) << "typed, the calendar is the station's";
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(followerCarrier.shiftLink().shiftCalendar(), night);
    EXPECT_TRUE(followerCarrier.shiftLink().ownsCalendar());
    EXPECT_EQ(night->controlledObjects(), (std::vector<Node*>{follower}));
    EXPECT_EQ(page->shiftCalendar.field().text(), "Night");

    // Back to inherited: the station follows its class's calendar again.
    page->shiftCalendar.SetChangeFlag(false);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(followerCarrier.shiftLink().ownsCalendar());
    EXPECT_EQ(followerCarrier.shiftLink().shiftCalendar(), day);
    EXPECT_TRUE(night->controlledObjects().empty());
    EXPECT_EQ(page->shiftCalendar.field().text(), "Day");
    ObjectDialogs::close(*follower);
}

TEST_F(MatCarrierDialogTest, ApplyWarnsOfAnEntranceControlThatSetsTheTimeAfterTheActions) {
    auto* control = add<Method>("Control");
    control->core().setSource("@.ProcTime := 5\n");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CControls* page = dialog->GetControlsPage();
    ASSERT_NE(page, nullptr);
    page->entrance.field().clear();
    QTest::keyClicks(&page->entrance.field(), "Control");
    {
        ConsoleRecorder console;
        click(*dialog, CDefaultButtons::applyId);
        EXPECT_EQ(firstMessage(console),
                  "The entrance control seems to change the processing time or the setup time. "
                  "If this is to affect the active MU, you must activate the check box 'Before "
                  "actions'.");
    }
    ASSERT_NE(carrier().control(MatCarrier::Control::entry), nullptr);
    page->beforeActions.checkBox().click();
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_TRUE(console.lines().empty()) << "before the actions the unit takes the new time";
}

TEST_F(MatCarrierDialogTest, FrontMarksItsRowChangedWithoutTouchingRear) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CControls* page = dialog->GetControlsPage();
    ASSERT_NE(page, nullptr);
    page->entranceRear.SetChangeFlag(false);
    page->exitRear.SetChangeFlag(false);
    QAbstractButton* front = page->button(CControls::entranceFrontId);
    ASSERT_NE(front, nullptr);
    front->click();
    EXPECT_TRUE(page->entranceRear.GetChangeFlag());
    EXPECT_FALSE(page->exitRear.GetChangeFlag());
}

TEST(StationEnergyWindows, TheConsumptionIsShownInKWhMWhOrGWhByItsSize) {
    const struct {
        double kWh;
        const char* value;
        const char* unit;
    } cases[] = {
        {0, "0.000", "kWh"},
        {12.3456, "12.346", "kWh"},
        {99999, "99999.000", "kWh"},
        {100000, "100.000", "MWh"},
        {99999999, "99999.999", "MWh"},
        {100000000, "100.000", "GWh"},
        {2.5e12, "2500000.000", "GWh"},
    };
    for (const auto& c : cases) {
        const StationEnergyWindows::Consumption shown =
            StationEnergyWindows::consumptionText(c.kWh);
        EXPECT_EQ(shown.value, c.value) << c.kWh;
        EXPECT_STREQ(shown.unit, c.unit) << c.kWh;
    }
}

TEST_F(MatCarrierDialogTest, TheEnergyStatisticsWindowShowsTheConsumptionUpToNow) {
    // A station without parts stays operational; every state draws the same power.
    auto* idle = add<Place>("Idle");
    auto& idleCarrier = *static_cast<MatCarrier*>(idle->getCarrier());
    idleCarrier.setEnergy(true, true);
    ASSERT_NE(idleCarrier.energy(), nullptr);
    const struct {
        double kW;
        const char* value;
        const char* unit;
    } cases[] = {{99999, "99999.000", "kWh"}, {100000, "100.000", "MWh"}};
    for (const auto& c : cases) {
        for (int setting = StationEnergy::offPower; setting <= StationEnergy::failedPower;
             ++setting)
            idleCarrier.energy()->setSetting(static_cast<StationEnergy::Setting>(setting), c.kW);
        run(3600);
        auto* dialog = openByDoubleClick<CPlaceDialog>(*idle);
        ASSERT_NE(dialog, nullptr);
        CResStat* page = dialog->GetResStatPage();
        ASSERT_NE(page, nullptr);
        QAbstractButton* energyButton = page->button(CResStat::energyStatisticsId);
        ASSERT_NE(energyButton, nullptr);
        ASSERT_TRUE(energyButton->isVisibleTo(page));
        energyButton->click();
        CEnergyStatisticDialog* window = StationEnergyWindows::statisticsOf(*idle);
        ASSERT_NE(window, nullptr) << c.kW;
        EXPECT_EQ(window->text(CEnergyStatisticDialog::totalId)->text(), c.value);
        EXPECT_EQ(window->text(CEnergyStatisticDialog::unitId)->text(), c.unit);
        EXPECT_EQ(window->text(CEnergyStatisticDialog::operational)->text(), "100.00%");
        EXPECT_EQ(window->text(CEnergyStatisticDialog::working)->text(), "0.00%");
        energyButton->click();
        EXPECT_EQ(StationEnergyWindows::statisticsOf(*idle), window) << "brought to the front";
        click(*dialog, CDefaultButtons::cancelId);
        EXPECT_EQ(StationEnergyWindows::statisticsOf(*idle), nullptr) << "closed with the dialog";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MatCarrierDialogTest, AClosedEnergyStatisticsWindowIsForgottenAndOpensAfresh) {
    carrier().setEnergy(true, true);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* energyButton = dialog->GetResStatPage()->button(CResStat::energyStatisticsId);
    ASSERT_NE(energyButton, nullptr);
    const struct {
        const char* way;
        void (*close)(CEnergyStatisticDialog&);
    } closings[] = {
        {"caption button", [](CEnergyStatisticDialog& window) { window.close(); }},
        {"Escape",
         [](CEnergyStatisticDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    for (const auto& closing : closings) {
        energyButton->click();
        QPointer<CEnergyStatisticDialog> first = StationEnergyWindows::statisticsOf(*station);
        ASSERT_FALSE(first.isNull()) << closing.way;
        closing.close(*first);
        EXPECT_EQ(StationEnergyWindows::statisticsOf(*station), nullptr) << closing.way;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull()) << "the window deletes itself: " << closing.way;
        energyButton->click();
        QPointer<CEnergyStatisticDialog> next = StationEnergyWindows::statisticsOf(*station);
        ASSERT_FALSE(next.isNull()) << closing.way;
        next->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MatCarrierDialogTest, TheExitPageShowsAndAppliesTheStationsStrategy) {
    MatCarrierSelection* strategy = carrier().exitStrategy();
    ASSERT_NE(strategy, nullptr);
    strategy->setKind(MatCarrierSelection::linear);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CExitBehavior* page = dialog->GetExitBehaviorPage();
    ASSERT_NE(page, nullptr);
    const QString linear = MatCarrierSelection::kindName(MatCarrierSelection::linear);
    const QString random = MatCarrierSelection::kindName(MatCarrierSelection::random);
    const QString ratio = MatCarrierSelection::kindName(MatCarrierSelection::absRatio);
    EXPECT_EQ(page->strategy.list().currentText(), linear);
    EXPECT_FALSE(page->isShown(CExitBehavior::openListId)) << "the linear rule has no list";

    const auto pickKind = [&](const QString& name) {
        const int row = page->strategy.list().findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        page->strategy.list().setCurrentIndex(row);
        page->strategy.SetChangeFlag(true);
    };
    pickKind(random);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(strategy->kind(), MatCarrierSelection::random);
    EXPECT_EQ(page->strategy.list().currentText(), random);
    EXPECT_TRUE(page->isShown(CExitBehavior::openListId)) << "the random rule's weights";

    page->button(CExitBehavior::openListId)->click();
    EXPECT_NE(strategy->editTable(MatCarrierSelection::EditTable::weights), nullptr);

    pickKind(ratio);
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(strategy->kind(), MatCarrierSelection::random);
    EXPECT_EQ(strategy->editTable(MatCarrierSelection::EditTable::weights), nullptr)
        << "closing drops the table";
}

TEST_F(MatCarrierDialogTest, TheEnergyPageSwitchesEnergyOnAndAppliesAPowerInput) {
    ASSERT_FALSE(carrier().energyOn());
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CEnergy* page = dialog->GetEnergyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->active.GetCheckBox());
    EXPECT_FALSE(page->field(CEnergy::operational).field().isEnabled());
    // Without a record the page shows what switching energy on gives the station.
    const StationEnergy defaults;
    EXPECT_EQ(page->field(CEnergy::working).ReadBoxDouble(),
              defaults.setting(StationEnergy::workingPower));

    page->active.checkBox().click();
    EXPECT_TRUE(page->field(CEnergy::operational).field().isEnabled());
    page->field(CEnergy::operational).field().setText("12.5");
    page->field(CEnergy::operational).SetChangeFlag(true);
    click(*dialog, CDefaultButtons::applyId);
    ASSERT_TRUE(carrier().energyOn());
    EXPECT_EQ(carrier().energy()->setting(StationEnergy::operationalPower), 12.5);
    EXPECT_EQ(page->field(CEnergy::operational).ReadBoxDouble(), 12.5);

    // Declining the question keeps energy on with its data; without boxes it is declined.
    page->active.checkBox().click();
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(firstMessage(console).rfind("When you deactivate the energy", 0), 0u)
        << firstMessage(console);
    ASSERT_TRUE(carrier().energyOn());
    EXPECT_EQ(carrier().energy()->setting(StationEnergy::operationalPower), 12.5);
    EXPECT_TRUE(page->active.GetCheckBox());
}

std::vector<QString> entriesOf(const QComboBox& list) {
    std::vector<QString> entries;
    for (int index = 0; index < list.count(); ++index)
        entries.push_back(list.itemText(index));
    return entries;
}

TEST_F(MatCarrierDialogTest, TheStateListOffersTheStatesTheStationMayGoToAndGoesThere) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CEnergy* page = dialog->GetEnergyPage();
    ASSERT_NE(page, nullptr);
    QComboBox* list = page->state();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Operational");
    EXPECT_FALSE(list->isEnabled()) << "an operational station without energy keeps its state";

    carrier().setEnergy(true, true);
    carrier().applyEnergySetting(StationEnergy::operationalToOff, 10, true);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(entriesOf(*list), (std::vector<QString>{"Operational", "Standby", "Off"}));
    EXPECT_EQ(list->currentText(), "Operational");
    auto* label = qobject_cast<QLabel*>(DialogTemplates::findControl(*page, CEnergy::stateLabelId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "State:");

    list->setCurrentIndex(list->findText("Off"));
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().energyState(), StationEnergy::off);
    EXPECT_TRUE(carrier().isPoweringUpDown()) << "the station powers down over 10 s";
    EXPECT_EQ(label->text(), QString::fromUtf16(u"Operational \u2192"));
    EXPECT_EQ(list->currentText(), "Off");
    EXPECT_EQ(entriesOf(*list), (std::vector<QString>{"Operational", "Standby", "Off"}));

    // "Failed" in the header decides the state: the list's choice goes and Apply keeps the
    // station's energy state.
    list->setCurrentIndex(list->findText("Standby"));
    dialog->failedButton()->click();
    EXPECT_EQ(list->currentIndex(), -1);
    dialog->failedButton()->click();
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().energyState(), StationEnergy::off);
}

TEST_F(MatCarrierDialogTest, StateTransitionOpensOneWindowWhoseOkAppliesAndCancelKeeps) {
    carrier().setEnergy(true, true);
    const StationEnergy& record = *carrier().energy();
    const std::uint8_t pauseEnd = record.pauseState(StationEnergy::pauseEndState);
    const bool unplannedEarly = record.powerUpEarly(StationEnergy::unplannedPowerUpEarly);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CEnergy* page = dialog->GetEnergyPage();
    ASSERT_NE(page, nullptr);
    click(*page, CEnergy::stateTransitionId);
    QPointer<CEnergyStateTransitionDialog> window = StationEnergyWindows::transitionsOf(*station);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Energy State Transition");
    click(*page, CEnergy::stateTransitionId);
    EXPECT_EQ(StationEnergyWindows::transitionsOf(*station), window) << "one window a station";

    EXPECT_EQ(entriesOf(window->pauseStart.list()),
              (std::vector<QString>{"Operational", "Standby", "Off"}));
    EXPECT_EQ(entriesOf(window->unplannedEnd.list()),
              (std::vector<QString>{"PreviousState", "Operational", "Standby", "Off"}));
    EXPECT_EQ(window->pauseEnd.list().currentData().toInt(), pauseEnd);
    EXPECT_EQ(window->unplannedPowerUpEarly.GetCheckBox(), unplannedEarly);

    // Cancel keeps what the station had.
    window->pauseStart.list().setCurrentIndex(window->pauseStart.list().findText("Off"));
    click(*window, CEnergyStateTransitionDialog::cancelId);
    EXPECT_TRUE(StationEnergyWindows::transitionsOf(*station) == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window deletes itself";
    EXPECT_NE(record.pauseState(StationEnergy::pauseStartState), StationEnergy::off);

    // OK applies each choice as the station's own.
    click(*page, CEnergy::stateTransitionId);
    window = StationEnergyWindows::transitionsOf(*station);
    ASSERT_FALSE(window.isNull());
    window->pauseStart.list().setCurrentIndex(window->pauseStart.list().findText("Off"));
    window->unplannedPowerUpEarly.checkBox().click();
    click(*window, CEnergyStateTransitionDialog::okId);
    EXPECT_TRUE(StationEnergyWindows::transitionsOf(*station) == nullptr);
    EXPECT_EQ(record.pauseState(StationEnergy::pauseStartState), StationEnergy::off);
    EXPECT_EQ(record.powerUpEarly(StationEnergy::unplannedPowerUpEarly), !unplannedEarly);
    EXPECT_EQ(record.pauseState(StationEnergy::pauseEndState), pauseEnd);

    // The station's dialog takes an open window with it.
    click(*page, CEnergy::stateTransitionId);
    window = StationEnergyWindows::transitionsOf(*station);
    ASSERT_FALSE(window.isNull());
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_TRUE(StationEnergyWindows::transitionsOf(*station) == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(MatCarrierDialogTest, FailedInTheHeaderBeginsAndEndsTheStationsFailure) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* failed = dialog->failedButton();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->isCheckable());
    EXPECT_FALSE(failed->isChecked());
    failed->click();
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_TRUE(carrier().failures().inFailure());
    EXPECT_TRUE(failed->isChecked());
    failed->click();
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_TRUE(carrier().failures().inFailure()) << "Cancel keeps the failure";

    dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->failedButton()->isChecked());
    dialog->failedButton()->click();
    click(*dialog, CDefaultButtons::okId);
    EXPECT_FALSE(carrier().failures().inFailure());
}

TEST_F(MatCarrierDialogTest, TheLocksInTheHeaderAreShownAndApplied) {
    carrier().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->entranceLocked(), nullptr);
    ASSERT_NE(dialog->exitLocked(), nullptr);
    EXPECT_FALSE(dialog->entranceLocked()->GetCheckBox());
    EXPECT_TRUE(dialog->exitLocked()->GetCheckBox());
    dialog->entranceLocked()->checkBox().click();
    dialog->exitLocked()->checkBox().click();
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::entranceLocked));
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::exitLocked));
    dialog->entranceLocked()->checkBox().click();
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_TRUE(carrier().flagSetting(MatCarrier::FlagSetting::entranceLocked));
}

TEST_F(MatCarrierDialogTest, APageThatClosesItsDialogOutlivesItsOwnAction) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    QPointer<CTimes> page = dialog->GetTimesPage();
    CBasePropertyPage::invokeOwnerAttribute(page, ObjectDialogs::actionClose, false);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
    // The page's handler is still running when the core closed its dialog.
    EXPECT_FALSE(page.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
}

} // namespace
