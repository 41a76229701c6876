// The pages that edit one user-defined attribute, filled from and applied to a station's
// attribute, and the attribute dialog run from the station's "User-defined" page.
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/attributes/ui/FAStatisticsWindows.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"
#include "KorvantUI/tooldialogs/CCustAttributesDialog.h"
#include "Plotwell/ChartWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string firstConsoleLine(const ConsoleRecorder& console) {
    const std::vector<std::string> lines = console.lines();
    return lines.empty() ? std::string() : lines.front();
}

std::vector<std::string> typeEntries(CValue& page) {
    std::vector<std::string> entries;
    for (long index = 0; index < page.type.GetCount(); ++index)
        entries.push_back(page.type.list().itemText(static_cast<int>(index)).toStdString());
    return entries;
}

// A value page and a statistics page beside it, made as a dialog makes them.
struct Pages {
    Pages() {
        value.setStatisticsPage(&statistics);
        value.createPage();
        statistics.createPage();
    }
    CValue value;
    CCustAttrStats statistics;
};

class FreeAttrDialogPagesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = add<Place>("Station");
    }
    void TearDown() override {
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    FreeAttr& addAttribute(const char* name, std::uint32_t type) {
        station->insertAttribute(station->newAttribute(name, type), -1);
        return *station->findAttribute(ZYQ_TableString(name).getEntry());
    }
    // The station's "User-defined" page in its dialog, closed with the test.
    CCustomAttr* userDefinedPage() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        station->executeCommand(doubleClick);
        opened.push_back(station);
        auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*station));
        return dialog ? dialog->GetCustomAttrPage() : nullptr;
    }
    // Runs `work` on the attribute dialog once it shows modally.
    static void whenAttributeDialogShows(std::function<void(CCustAttributesDialog&)> work) {
        QTimer::singleShot(0, [work = std::move(work)] {
            auto* dialog = dynamic_cast<CCustAttributesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
        });
    }
    static void pickType(CValue& page, std::uint32_t type) {
        page.type.list().setCurrentIndex(static_cast<int>(type) - 1);
        page.type.SetChangeFlag(true);
        FreeAttrDialogPages::onTypeSelected(page);
    }

    Place* station = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(FreeAttrDialogPagesTest, TheVariablePageOffersEveryTypeButMethod) {
    CValue attributePage(false);
    attributePage.createPage();
    CValue variablePage(true);
    variablePage.createPage();
    const std::vector<std::string> all = typeEntries(attributePage);
    const std::vector<std::string> variable = typeEntries(variablePage);
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front(), "boolean");
    EXPECT_EQ(all.back(), "method");
    ASSERT_EQ(variable.size(), 18u);
    EXPECT_EQ(variable, std::vector<std::string>(all.begin(), all.end() - 1));
    EXPECT_EQ(variablePage.type.GetCurSel(), 0);
    EXPECT_EQ(variablePage.boolean.list().currentText(), "true");
    EXPECT_EQ(variablePage.boolean.GetCount(), 2);
}

TEST_F(FreeAttrDialogPagesTest, ApplyingAnEmptyNameNamesTheAttributeA) {
    std::unique_ptr<FreeAttr> record = station->newAttribute("", FreeAttr::typeInteger);
    Pages pages;
    FreeAttrDialogPages::fillPages(*record, pages.value, &pages.statistics, false);
    EXPECT_TRUE(pages.value.name.GetEditField().empty());
    pages.value.value.SetEditField(u"5");
    const int applied =
        FreeAttrDialogPages::applyPages(*record, pages.value, &pages.statistics, *station);
    EXPECT_EQ(applied, FreeAttrDialogPages::nameChanged);
    EXPECT_STREQ(record->nameText(), "a");
    EXPECT_EQ(record->integerValue(), 5);
    EXPECT_EQ(pages.value.name.GetEditField(), u"a") << "the name is written back";
}

TEST_F(FreeAttrDialogPagesTest, ARefusedNameIsSaidAndKeepsTheOldName) {
    addAttribute("speed", FreeAttr::typeInteger);
    FreeAttr& record = addAttribute("batch", FreeAttr::typeInteger);
    struct Case {
        const char16_t* name;
        const char* message;
    };
    const Case cases[] = {
        {u"speed", "Invalid identifier or identifier already exists in the name scope of the "
                   "object or one of its instances."},
        {u"1st", "Illegal identifier \"1st\"."},
        {u"Name", "Invalid identifier or identifier already exists in the name scope of the "
                  "object or one of its instances."},
    };
    for (const Case& test : cases) {
        Pages pages;
        FreeAttrDialogPages::fillPages(record, pages.value, &pages.statistics, false);
        pages.value.name.SetEditField(test.name);
        ConsoleRecorder console;
        const int applied =
            FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station);
        EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, FreeAttrDialogPages::applyFailed)
            << test.message;
        EXPECT_EQ(firstConsoleLine(console), test.message);
        EXPECT_STREQ(record.nameText(), "batch");
    }
}

TEST_F(FreeAttrDialogPagesTest, ANameADerivedObjectHoldsIsRefused) {
    FreeAttr& record = addAttribute("count", FreeAttr::typeInteger);
    auto* follower = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto* grandchild = static_cast<Place*>(follower->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    grandchild->insertAttribute(grandchild->newAttribute("Batch", FreeAttr::typeString), -1);
    Pages pages;
    FreeAttrDialogPages::fillPages(record, pages.value, &pages.statistics, false);
    pages.value.name.SetEditField(u"Batch");
    ConsoleRecorder console;
    const int applied =
        FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station);
    EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, FreeAttrDialogPages::applyFailed);
    EXPECT_EQ(firstConsoleLine(console),
              "Invalid identifier or identifier already exists in the name scope of the object "
              "or one of its instances.");
    EXPECT_STREQ(record.nameText(), "count");
    pages.value.name.SetEditField(u"total");
    EXPECT_EQ(FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station),
              FreeAttrDialogPages::nameChanged);
    EXPECT_STREQ(record.nameText(), "total");
}

TEST_F(FreeAttrDialogPagesTest, AnObjectPathThatLeadsNowhereShowsWithAQuestionMark) {
    auto* other = add<Place>("Other");
    FreeAttr& target = addAttribute("target", FreeAttr::typeObject);
    const std::string otherPath = other->getPath().value_or("");
    struct Case {
        std::string path;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {otherPath, otherPath},
        {".Models.NoSuch", ".Models.NoSuch (?)"},
        {"", ""},
    };
    CCustomAttr* page = userDefinedPage();
    ASSERT_NE(page, nullptr);
    for (const Case& test : cases) {
        TransientObject path;
        if (test.path.empty())
            path.setVoid();
        else
            path.setString(test.path.c_str());
        ASSERT_TRUE(target.setValue(path));
        EXPECT_EQ(QString::fromStdU16String(FreeAttrDialogPages::listValueText(target, *station))
                      .toStdString(),
                  test.shown);
        ObjectDialogs::invoke(*station, ObjectDialogs::actionFill);
        ASSERT_EQ(page->list()->topLevelItemCount(), 1);
        EXPECT_EQ(page->list()->topLevelItem(0)->text(1).toStdString(), test.shown);
    }
}

TEST_F(FreeAttrDialogPagesTest, PickingATypeShowsItsValueControl) {
    struct Case {
        std::uint32_t type;
        bool boolean, value, object, button, statistics;
        const char* unit;
    };
    const std::string length = TransientObject::displayUnitText(TransientObject::kindLength);
    const Case cases[] = {
        {FreeAttr::typeBoolean, true, false, false, false, true, ""},
        {FreeAttr::typeInteger, false, true, false, false, true, ""},
        {FreeAttr::typeString, false, true, false, false, true, ""},
        {FreeAttr::typeReal, false, true, false, false, false, ""},
        {FreeAttr::typeObject, false, false, true, false, false, ""},
        {FreeAttr::typeList, false, false, false, true, false, ""},
        {FreeAttr::typeMethod, false, false, false, true, false, ""},
        {FreeAttr::typeLength, false, true, false, false, false, length.c_str()},
        {FreeAttr::typeDate, false, true, false, false, false, ""},
    };
    Pages pages;
    pages.value.name.SetEditField(u"x");
    for (const Case& test : cases) {
        pickType(pages.value, test.type);
        const char* name = FreeAttr::typeName(test.type);
        EXPECT_EQ(pages.value.boolean.isVisibleTo(&pages.value), test.boolean) << name;
        EXPECT_EQ(pages.value.value.isVisibleTo(&pages.value), test.value) << name;
        EXPECT_EQ(pages.value.object.isVisibleTo(&pages.value), test.object) << name;
        EXPECT_EQ(pages.value.listButton()->isVisibleTo(&pages.value), test.button) << name;
        EXPECT_EQ(pages.statistics.isPageEnabled(), test.statistics) << name;
        EXPECT_EQ(pages.value.unitLabel()->isVisibleTo(&pages.value), *test.unit != 0) << name;
        EXPECT_EQ(pages.value.unitLabel()->text().toStdString(), test.unit) << name;
    }
    // Without a name there is nothing to keep statistics of.
    pages.value.name.SetEditField(u"");
    pickType(pages.value, FreeAttr::typeInteger);
    EXPECT_FALSE(pages.statistics.isPageEnabled());
    // A list type whose variable holds no list cannot be opened.
    pages.value.setVoidList(true);
    pickType(pages.value, FreeAttr::typeTable);
    EXPECT_EQ(pages.value.listButton()->text(), "VOID");
    EXPECT_FALSE(pages.value.listButton()->isEnabled());
    pickType(pages.value, FreeAttr::typeMethod);
    EXPECT_EQ(pages.value.listButton()->text(), "Open...");
    EXPECT_TRUE(pages.value.listButton()->isEnabled());
}

TEST_F(FreeAttrDialogPagesTest, TheStatisticsPageEnablesItsButtonsOnlyWhenActive) {
    FreeAttr& record = addAttribute("count", FreeAttr::typeInteger);
    Pages pages;
    FreeAttrDialogPages::fillPages(record, pages.value, &pages.statistics, false);
    auto buttonEnabled = [&](int id) {
        QAbstractButton* button = pages.statistics.button(id);
        return button && button->isEnabled();
    };
    EXPECT_TRUE(pages.statistics.isPageEnabled());
    const int buttons[] = {CCustAttrStats::tableId, CCustAttrStats::chartsId,
                           CCustAttrStats::histogramId};
    for (int id : buttons)
        EXPECT_FALSE(buttonEnabled(id)) << id;
    pages.statistics.active.checkBox().click();
    for (int id : buttons)
        EXPECT_TRUE(buttonEnabled(id)) << id;
    const int applied =
        FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station);
    EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, 0);
    EXPECT_NE(record.statistics(), nullptr) << "statistics are collected from now on";
    EXPECT_NE(record.flags() & FreeAttr::ownStatistics, 0);
    pages.statistics.setPageEnabled(false);
    for (int id : buttons)
        EXPECT_FALSE(buttonEnabled(id)) << id;
    EXPECT_FALSE(pages.statistics.active.checkBox().isEnabled());
}

// The message of a text that names no date.
constexpr std::uint32_t invalidDateMessage = 9208;

// A text that names no date is said and keeps the date the attribute had.
TEST_F(FreeAttrDialogPagesTest, ADateThatDoesNotReadIsSaidAndKeepsTheDateBefore) {
    FreeAttr& record = addAttribute("due", FreeAttr::typeDate);
    ASSERT_TRUE(record.setFromText("15.3.2024"));
    TransientObject before;
    record.getValue(before, station);
    ASSERT_NE(before.getNumber(), 0.0);
    Pages pages;
    FreeAttrDialogPages::fillPages(record, pages.value, &pages.statistics, false);
    pages.value.value.SetEditField(u"no date");
    ConsoleRecorder console;
    const int applied =
        FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station);
    EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, FreeAttrDialogPages::applyFailed);
    EXPECT_EQ(firstConsoleLine(console), loadResourceStringUtf8(invalidDateMessage));
    TransientObject value;
    record.getValue(value, station);
    EXPECT_EQ(value.getNumber(), before.getNumber());
}

// Pages applied as they were filled leave the value as it was: the shown text reads back.
TEST_F(FreeAttrDialogPagesTest, PagesAppliedUnchangedKeepTheValue) {
    using T = TransientObject;
    ScopedSetting millimetres([](double factor) { T::setDisplayUnitFactor(T::kindLength, factor); },
                              0.001, T::displayUnitFactor(T::kindLength));
    struct Case {
        const char* name;
        std::uint32_t type;
        const char* text;
    };
    for (const Case& c : {Case{"due", FreeAttr::typeDate, "15.3.2024"},
                          Case{"stamp", FreeAttr::typeDateTime, "15.3.2024 10:45"},
                          Case{"reach", FreeAttr::typeLength, "1250"}}) {
        SCOPED_TRACE(c.name);
        FreeAttr& record = addAttribute(c.name, c.type);
        ASSERT_TRUE(record.setFromText(c.text));
        const double before = record.realValue();
        Pages pages;
        FreeAttrDialogPages::fillPages(record, pages.value, &pages.statistics, false);
        ConsoleRecorder console;
        const int applied =
            FreeAttrDialogPages::applyPages(record, pages.value, &pages.statistics, *station);
        EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, 0);
        EXPECT_EQ(console.lines(), std::vector<std::string>{});
        EXPECT_DOUBLE_EQ(record.realValue(), before);
    }
}

TEST_F(FreeAttrDialogPagesTest, ARenamedTableAttributeRenamesItsTable) {
    FreeAttr& plan = addAttribute("plan", FreeAttr::typeTable);
    const ListVar* table = plan.listVariable();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->name(), nullptr);
    EXPECT_EQ(std::string(table->name()), "plan");
    Pages pages;
    FreeAttrDialogPages::fillPages(plan, pages.value, &pages.statistics, false);
    pages.value.name.SetEditField(u"schedule");
    EXPECT_EQ(FreeAttrDialogPages::applyPages(plan, pages.value, &pages.statistics, *station),
              FreeAttrDialogPages::nameChanged);
    ASSERT_NE(table->name(), nullptr);
    EXPECT_EQ(std::string(table->name()), "schedule");
}

TEST_F(FreeAttrDialogPagesTest, ARandomTimeTakesTheDistributionPickedOnThePage) {
    FreeAttr& delay = addAttribute("delay", FreeAttr::typeRandTime);
    Pages pages;
    FreeAttrDialogPages::fillPages(delay, pages.value, &pages.statistics, false);
    EXPECT_TRUE(pages.value.distribution.isVisibleTo(&pages.value));
    EXPECT_FALSE(pages.value.value.isVisibleTo(&pages.value));
    const std::vector<int> kinds =
        DistributedTimeField::offeredKinds(DistributedTimeField::allButMatrixPlaceAndTypeDependent);
    ASSERT_EQ(pages.value.distribution.GetCount(), static_cast<long>(kinds.size()));
    const auto uniform = std::find(kinds.begin(), kinds.end(), 2);
    ASSERT_NE(uniform, kinds.end());
    pages.value.distribution.list().setCurrentIndex(static_cast<int>(uniform - kinds.begin()));
    pages.value.distribution.SetChangeFlag(true);
    pages.value.distribution.SetEditField(u"1, 4");
    const int applied =
        FreeAttrDialogPages::applyPages(delay, pages.value, &pages.statistics, *station);
    EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, 0);
    const DistributedTime& taken = delay.randomTime()->distribution();
    EXPECT_EQ(taken.getGenerator()->kindNumber(), 2);
    EXPECT_TRUE(taken.ownsGenerator());
    EXPECT_TRUE(delay.isValueOwn());
}

TEST_F(FreeAttrDialogPagesTest, NewOnTheUserDefinedPageAddsTheAttributeTheDialogNames) {
    addAttribute("speed", FreeAttr::typeInteger);
    CCustomAttr* page = userDefinedPage();
    ASSERT_NE(page, nullptr);
    QAbstractButton* add = page->button(CCustomAttr::newId);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    whenAttributeDialogShows([](CCustAttributesDialog& dialog) { dialog.reject(); });
    add->click();
    EXPECT_EQ(station->userAttributes().count(), 1) << "Cancel adds nothing";

    whenAttributeDialogShows([](CCustAttributesDialog& dialog) {
        EXPECT_FALSE(dialog.modifies());
        ASSERT_EQ(dialog.attributeList()->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.attributeList()->topLevelItem(0)->text(0), "speed");
        EXPECT_EQ(dialog.attributeList()->topLevelItem(0)->text(3), "*");
        CValue& value = dialog.valuePage();
        value.name.SetEditField(u"Batch");
        pickType(value, FreeAttr::typeString);
        value.value.SetEditField(u"abc");
        dialog.okButton()->click();
    });
    add->click();
    const FreeAttr* batch = station->findAttribute(ZYQ_TableString("Batch").getEntry());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->type(), FreeAttr::typeString);
    EXPECT_EQ(batch->textValue(), "abc");
    ASSERT_EQ(page->list()->topLevelItemCount(), 2);
    EXPECT_EQ(page->list()->topLevelItem(0)->text(0), "Batch");
    EXPECT_EQ(page->selectedRow(), 0) << "the new attribute is selected";
}

TEST_F(FreeAttrDialogPagesTest, EditChangesTheSelectedAttributeAndARefusalKeepsTheDialogOpen) {
    addAttribute("speed", FreeAttr::typeInteger);
    addAttribute("count", FreeAttr::typeInteger);
    CCustomAttr* page = userDefinedPage();
    ASSERT_NE(page, nullptr);
    page->list()->topLevelItem(0)->setSelected(true); // "count"
    QAbstractButton* edit = page->button(CCustomAttr::editId);
    ASSERT_TRUE(edit->isEnabled());
    bool refusedStaysOpen = false;
    whenAttributeDialogShows([&](CCustAttributesDialog& dialog) {
        EXPECT_TRUE(dialog.modifies());
        CValue& value = dialog.valuePage();
        EXPECT_EQ(value.name.GetEditField(), u"count");
        value.name.SetEditField(u"speed");
        dialog.okButton()->click();
        refusedStaysOpen = dialog.isVisible();
        value.name.SetEditField(u"total");
        value.value.SetEditField(u"12");
        dialog.okButton()->click();
    });
    edit->click();
    EXPECT_TRUE(refusedStaysOpen);
    const FreeAttr* total = station->findAttribute(ZYQ_TableString("total").getEntry());
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->integerValue(), 12);
    EXPECT_EQ(station->userAttributes().count(), 2);
}

// "Active" checked on the page is enough: the table makes the statistics, is made once for
// them, refreshes the page's lists, and goes with the statistics.
TEST_F(FreeAttrDialogPagesTest, StatisticsTableOpensTheAttributesStatisticsInATableWindow) {
    FreeAttr& count = addAttribute("count", FreeAttr::typeInteger);
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CCustomAttr* page = userDefinedPage();
    ASSERT_NE(page, nullptr);
    page->list()->topLevelItem(0)->setSelected(true);
    const std::size_t before = ListEditor::openCount();
    whenAttributeDialogShows([](CCustAttributesDialog& dialog) {
        CCustAttrStats& statistics = dialog.statisticsPage();
        statistics.active.checkBox().click();
        QAbstractButton* show = statistics.button(CCustAttrStats::tableId);
        ASSERT_NE(show, nullptr);
        ASSERT_TRUE(show->isEnabled());
        QTest::mouseClick(show, Qt::LeftButton);
        QTest::mouseClick(show, Qt::LeftButton);
        EXPECT_EQ(statistics.label(CCustAttrStats::frequencyValueIds[0])->text(), "0:");
        EXPECT_EQ(statistics.label(CCustAttrStats::frequencyShareIds[0])->text(), "100.00%");
        dialog.reject();
    });
    page->button(CCustomAttr::editId)->click();
    ASSERT_NE(count.statistics(), nullptr) << "made for the table";
    List* table = FAStatisticsWindows::instance().table(*count.statistics());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::string(table->name()), "count - Custom Attributes Statistics");
    EXPECT_EQ(table->editMode(), 0) << "read-only";
    EXPECT_EQ(table->lastUsedRow(), 1) << "the current value";
    EXPECT_NE(ListEditor::findForList(table), nullptr);
    EXPECT_EQ(ListEditor::openCount(), before + 1) << "one editor for both showings";
    ASSERT_TRUE(count.setStatisticsActive(false, station));
    EXPECT_EQ(ListEditor::openCount(), before) << "the table's editor closed with it";
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

TEST_F(FreeAttrDialogPagesTest, ChartsAndFrequencyHistogramOpenTheAttributesChartWindows) {
    FreeAttr& count = addAttribute("count", FreeAttr::typeInteger);
    ASSERT_TRUE(count.setStatisticsActive(true, station));
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    IFrameWindowViewers* viewers = IFrameWindowViewers::installed();
    DialogIF::setShellServices(&shell);
    IFrameWindowViewers::install(&shell);
    CCustomAttr* page = userDefinedPage();
    ASSERT_NE(page, nullptr);
    page->list()->topLevelItem(0)->setSelected(true);
    whenAttributeDialogShows([](CCustAttributesDialog& dialog) {
        for (int id : {CCustAttrStats::chartsId, CCustAttrStats::histogramId}) {
            QAbstractButton* show = dialog.statisticsPage().button(id);
            ASSERT_NE(show, nullptr);
            EXPECT_TRUE(show->isEnabled()) << id;
            QTest::mouseClick(show, Qt::LeftButton);
        }
        dialog.reject();
    });
    page->button(CCustomAttr::editId)->click();
    using Kind = FAStatisticsChart::Kind;
    for (Kind kind : {Kind::durationPie, Kind::frequencyPie, Kind::histogram}) {
        SCOPED_TRACE(FAStatisticsChart::captionOf(kind));
        ChartWindow* window =
            FAStatisticsWindows::instance().chartWindow(*count.statistics(), kind);
        ASSERT_NE(window, nullptr);
        QWidget* frame = window->getHWND_Wnd();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowTitle().toStdString(),
                  "count - " + FAStatisticsChart::captionOf(kind));
    }
    IFrameWindowViewers::install(viewers);
    DialogIF::setShellServices(services);
}

} // namespace
