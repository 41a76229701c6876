// The pages of the genetic-algorithm codings' dialogs: which operator rows the chosen kinds
// show, the characters their number fields take, and the codes their buttons hand to the core.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A sheet holding one coding page, as the coding's dialog holds it.
class OnePageSheet : public CVtxd_PropertySheetDlg {
public:
    // The base constructor, Create and the layout all take this id, so the sheet finds its
    // template only while the three agree.
    static constexpr int templateId = 64001;

    // The layout goes into DialogTemplates on each construction, before Create asks for the
    // template by id. A test that opens several pages therefore adds the same static layout again
    // for each sheet.
    OnePageSheet(ObjLink* link, CBasePropertyPage* page)
        : CVtxd_PropertySheetDlg(templateId, link) {
        DialogTemplates::add(layout);
        AddPage(page);
    }
    // Create's result is reduced to 1 or 0, since open() compares the return value with exactly 1.
    int CreateDlg() override { return Create(templateId, 1745) ? 1 : 0; }

private:
    static constexpr std::array<DialogControlRow, 2> rows = {{
        {sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
        {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
    }};
    static constexpr DialogTemplate layout{templateId, 0, 298, 183, rows};
};

// Each test calls open() for the page it needs, drives the controls directly, and then reads
// either the visibility of the rows or the calls the facade recorded.
class GaCodingPagesTest : public testing::Test {
protected:
    // Qt needs an application object before a widget is constructed. A failed assertion here keeps
    // the test body from running, so no page is built without one.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
    // Builds the page, wraps it in a new sheet, creates and shows the sheet, then creates the
    // page's controls and makes it the active page. Assigning the sheet destroys the one from an
    // earlier call, so finish with a returned page before opening the next. The checks are EXPECT
    // because gtest's ASSERT macros only work in functions returning void.
    template <class Page> Page& open() {
        auto* page = new Page;
        facade.installInLibrary();
        sheet = std::make_unique<OnePageSheet>(coding.getObjLink(), page);
        EXPECT_EQ(sheet->CreateDlg(), 1);
        sheet->show();
        EXPECT_TRUE(page->createPage());
        sheet->SetActivePage(page);
        // Whatever the opening itself recorded is dropped, so a test compares only the calls
        // caused by its own clicks.
        facade.clearCalls();
        return *page;
    }
    // Gives the list three known entries, replacing what it held, and selects one in code. The
    // tests call showControls() afterwards, as this is not a user's pick. One case passes -1 for
    // no entry chosen.
    static void fillAndChoose(ComboChCtrl& list, int index) {
        list.ResetContent();
        for (const char16_t* entry : {u"first", u"second", u"third"})
            list.AddString(entry);
        list.SetCurSel(index);
    }
    // The user picks the entry.
    static void pick(ComboChCtrl& list, int index) {
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand once the index is in place.
        list.list().setCurrentIndex(index);
        Q_EMIT list.list().activated(index);
    }
    // Builds the expected record, one InvokeAttribute call per code in the order given. It uses
    // the link of the sheet open at that moment, so call it after open() and before another page
    // replaces the sheet.
    std::vector<RecordingFacade::Call> invoked(std::initializer_list<int> codes) const {
        std::vector<RecordingFacade::Call> calls;
        for (int code : codes)
            calls.push_back({"InvokeAttribute", sheet->getObjLink(), code});
        return calls;
    }

    // Members are destroyed in reverse order: the sheet goes first, while the object it is linked
    // to and the facade still exist.
    RecordingFacade facade;
    OLObject coding;
    std::unique_ptr<OnePageSheet> sheet;
};

TEST_F(GaCodingPagesTest, TheInversionKindAndTheMutationTypeChooseTheSequenceOperatorRows) {
    auto& page = open<GaSequenceOperators>();
    using P = GaSequenceOperators;
    // An inversion above 0 shows its own pair and hides all mutation rows, whatever the type: 2/2
    // shows neither the type nor the plan. With inversion 0 the type decides: 0/0 shows the start
    // and delta pair, 0/1 and 0/2 the plan. No selection, -1/-1, counts as 0/0.
    const struct {
        int inversion, type;
        bool inversionPair, mutationType, mutationPair, plan;
    } cases[] = {
        {1, 0, true, false, false, false}, {2, 2, true, false, false, false},
        {0, 0, false, true, true, false},  {-1, -1, false, true, true, false},
        {0, 1, false, true, false, true},  {0, 2, false, true, false, true},
    };
    for (const auto& row : cases) {
        fillAndChoose(page.inversionKind, row.inversion);
        fillAndChoose(page.mutationType, row.type);
        // Both lists were set in code, so the page is told to work out its rows from the two
        // selections.
        page.showControls();
        const auto where = testing::Message() << row.inversion << "/" << row.type;
        EXPECT_EQ(page.isShown(P::inversionStartId), row.inversionPair) << where;
        EXPECT_EQ(page.isShown(P::inversionDeltaId), row.inversionPair) << where;
        EXPECT_EQ(page.isShown(P::mutationTypeId), row.mutationType) << where;
        EXPECT_EQ(page.isShown(P::mutationTypeLabelId), row.mutationType) << where;
        EXPECT_EQ(page.isShown(P::mutationStartId), row.mutationPair) << where;
        EXPECT_EQ(page.isShown(P::mutationDeltaId), row.mutationPair) << where;
        EXPECT_EQ(page.isShown(P::planId), row.plan) << where;
        EXPECT_EQ(page.isShown(P::planInheritId), row.plan) << where;
        // The crossover row depends on neither list and must stay in all six cases.
        EXPECT_TRUE(page.isShown(P::crossoverStartId)) << where;
    }
}

TEST_F(GaCodingPagesTest, PickingBackTheFirstInversionShowsTheRowsOfTheMutationTypeChosen) {
    auto& page = open<GaSequenceOperators>();
    using P = GaSequenceOperators;
    fillAndChoose(page.inversionKind, 0);
    fillAndChoose(page.mutationType, 0);
    // Starts from 0/0, where the mutation pair shows, so the picks that follow each change
    // something visible.
    page.showControls();
    pick(page.mutationType, 1);
    EXPECT_TRUE(page.isShown(P::planId));
    EXPECT_FALSE(page.isShown(P::mutationStartId));
    // The mutation type stays at 1 while its rows are hidden. Going back to inversion 0 must
    // therefore bring up the plan, not the pair of type 0.
    pick(page.inversionKind, 1);
    EXPECT_FALSE(page.isShown(P::mutationTypeId));
    EXPECT_FALSE(page.isShown(P::planId));
    EXPECT_TRUE(page.isShown(P::inversionStartId));
    pick(page.inversionKind, 0);
    EXPECT_TRUE(page.isShown(P::mutationTypeId));
    EXPECT_TRUE(page.isShown(P::planId));
    EXPECT_FALSE(page.isShown(P::inversionStartId));
    pick(page.mutationType, 0);
    EXPECT_FALSE(page.isShown(P::planId));
    EXPECT_TRUE(page.isShown(P::mutationStartId));
}

TEST_F(GaCodingPagesTest, TheSecondOperatorChoosesWhichPairOfTheSelectionOperatorsShows) {
    auto& page = open<GaSelectionOperators>();
    using P = GaSelectionOperators;
    fillAndChoose(page.secondKind, 0);
    page.showControls();
    // The order covers leaving entry 0, moving between the two other entries, and coming back. At
    // 2 the second operator's pair shows and the first entry's pair is hidden; at 0 it is the
    // other way round.
    for (int index : {0, 2, 1, 0}) {
        pick(page.secondKind, index);
        const bool other = index > 0;
        EXPECT_EQ(page.isShown(P::secondStartId), other) << index;
        EXPECT_EQ(page.isShown(P::secondDeltaId), other) << index;
        EXPECT_EQ(page.isShown(P::firstEntryStartId), !other) << index;
        EXPECT_EQ(page.isShown(P::firstEntryDeltaId), !other) << index;
        EXPECT_TRUE(page.isShown(P::crossoverStartId)) << index;
    }
}

TEST_F(GaCodingPagesTest, TheNumberFieldsTakeTheCharactersOfTheirKind) {
    constexpr auto real = ValidSyntax::floatingPoint;
    constexpr auto count = ValidSyntax::unsignedDecimal;
    // Each open() below replaces the sheet, so a page's fields are all checked before the next
    // page is opened.
    auto& sequence = open<GaSequenceAttributes>();
    EXPECT_EQ(sequence.initialRate.field().GetValidSet(), real);
    EXPECT_EQ(sequence.samples.field().GetValidSet(), count);
    EXPECT_EQ(sequence.crossoverTrials.field().GetValidSet(), count);
    EXPECT_EQ(sequence.mutationTrials.field().GetValidSet(), count);
    EXPECT_EQ(sequence.mutationCorrection.field().GetValidSet(), real);
    auto& selection = open<GaSelectionAttributes>();
    EXPECT_EQ(selection.initialRate.field().GetValidSet(), real);
    EXPECT_EQ(selection.quantity.field().GetValidSet(), count);
    auto& range = open<GaRangeAllocAttributes>();
    for (EditChCtrl* field : {&range.initialRate, &range.minimum, &range.maximum, &range.interval})
        EXPECT_EQ(field->field().GetValidSet(), real);
    auto& operators = open<GaAllocationOperators>();
    for (EditChCtrl* field : {&operators.crossoverStart, &operators.crossoverDelta,
                              &operators.mutationStart, &operators.mutationDelta})
        EXPECT_EQ(field->field().GetValidSet(), real);
}

TEST_F(GaCodingPagesTest, ThePlanAndDefaultSetButtonsHandTheirCodesToTheCore) {
    auto& sequence = open<GaSequenceOperators>();
    // Type 1 is one of the types that show the plan row, so the buttons are pressed in a state
    // where the user can see them.
    fillAndChoose(sequence.mutationType, 1);
    sequence.showControls();
    sequence.button(GaSequenceOperators::planId)->click();
    sequence.planInherit.click();
    EXPECT_EQ(facade.calls(), invoked({GaSequenceOperators::actionOpenPlan,
                                       GaSequenceOperators::actionPlanInherit}));

    // Opening the second page also clears the two plan calls, and invoked() now uses the new
    // sheet's link.
    auto& set = open<GaSetAllocAttributes>();
    set.button(GaSetAllocAttributes::defaultSetId)->click();
    set.defaultSetInherit.click();
    // Two clicks, one expected call: a code sent by the inherit button would make the recorded
    // list longer and fail the comparison.
    EXPECT_EQ(facade.calls(), invoked({GaSetAllocAttributes::actionOpenDefaultSet}))
        << "the inherit button is read, not sent";
}

TEST_F(GaCodingPagesTest, EachPageCarriesItsTabTitle) {
    EXPECT_EQ(open<GaSequenceAttributes>().windowTitle().toStdString(), "Attributes");
    EXPECT_EQ(open<GaSequenceOperators>().windowTitle().toStdString(), "Genetic Operators");
    EXPECT_EQ(open<GaSelectionOperators>().windowTitle().toStdString(), "Genetic Operators");
    EXPECT_EQ(open<GaAllocationOperators>().windowTitle().toStdString(), "Genetic Operators");
    EXPECT_EQ(open<GaSetAllocAttributes>().windowTitle().toStdString(), "Attributes");
}

} // namespace
