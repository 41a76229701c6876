// A variable's dialog: its value page shows the variable's name, type and value, offers every
// type but "method", and applies what the user changed to the variable, whose derived
// variables and observers follow.
#include "KorvantCore/infoflow/ui/NwDataDialog.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/objectdialogs/CNwDataDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts with one integer variable, Count, holding 5, and the dialogs it opens are
// closed before the model is torn down.
class NwDataDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        variable = add<NwData>("Count");
        TransientObject five;
        five.setInteger(5);
        ASSERT_TRUE(variable->assignValue(five));
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Both pages are checked here because the tests dereference the page pointers without testing
    // them again.
    CNwDataDialog& openDialog(NwData& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwDataDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        EXPECT_NE(dialog->GetValuePage(), nullptr);
        EXPECT_NE(dialog->GetStatisticsPage(), nullptr);
        return *dialog;
    }
    // Reads the value through the variable's record, passing the variable itself along. It returns
    // the integer part only, so it suits variables that hold an integer.
    static std::int32_t valueOf(NwData& of) {
        TransientObject value;
        of.valueRecord().getValue(value, &of);
        return value.getInteger();
    }

    NwData* variable = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwDataDialogTest, TheValuePageShowsTheVariableAndOffersNoMethodType) {
    CValue& page = *openDialog(*variable).GetValuePage();
    EXPECT_EQ(page.name.GetEditFieldUtf8(), "Count");
    EXPECT_EQ(page.selectedType(), FreeAttr::typeInteger);
    EXPECT_EQ(page.value.GetEditFieldUtf8(), "5");
    EXPECT_EQ(page.type.GetCount(), 18);
    // The fixed count catches a type that is added or lost, while the loop makes sure that
    // "method" is not among the 18 entries.
    for (long entry = 0; entry < page.type.GetCount(); ++entry)
        EXPECT_NE(page.type.list().itemText(static_cast<int>(entry)), QStringLiteral("method"));
}

TEST_F(NwDataDialogTest, ApplyingTheValuePageChangesTheVariableAndItsDerivedOnes) {
    variable->setClass(true);
    auto* derived = static_cast<NwData*>(variable->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // Confirms that the derived variable begins with the inherited 5, so that the 7 found later is
    // known to come from the apply.
    ASSERT_EQ(valueOf(*derived), 5);
    CValue& page = *openDialog(*variable).GetValuePage();
    page.value.SetEditField(u"7");
    page.name.SetEditField(u"Total");
    ObjectDialogs::invoke(*variable, NwDataDialog::actionApply);
    EXPECT_EQ(valueOf(*variable), 7);
    EXPECT_EQ(valueOf(*derived), 7) << "the derived variable inherits the value";
    EXPECT_STREQ(variable->getName(), "Total");
    // findChild looks up a name's table entry, not its text, so the new name is turned into an
    // entry first. This checks the frame's lookup as well as the variable's own name.
    ZYQ_TableString total("Total");
    EXPECT_EQ(frame->findChild(total.getEntry()), variable) << "the frame knows the new name";
}

TEST_F(NwDataDialogTest, ANameTakenInTheFrameIsRefusedAndTheVariableKeepsItsOwn) {
    add<Place>("Station");
    CNwDataDialog& dialog = openDialog(*variable);
    CValue& page = *dialog.GetValuePage();
    for (const char16_t* refused : {u"Station", u"1st"}) {
        page.name.SetEditField(refused);
        ConsoleRecorder console;
        // Called directly instead of through the dialog's apply action, because the test needs the
        // returned flags. They are masked with applyFailed, so other bits in the result do not
        // disturb the check.
        const int applied = FreeAttrDialogPages::applyPages(variable->valueRecord(), page,
                                                            dialog.GetStatisticsPage(), *variable);
        EXPECT_EQ(applied & FreeAttrDialogPages::applyFailed, FreeAttrDialogPages::applyFailed)
            << QString::fromStdU16String(refused).toStdString();
        EXPECT_STREQ(variable->getName(), "Count");
    }
    // This case comes last because it succeeds and renames the variable, whereas the loop above
    // relies on the name still being Count. Station is refused as taken by the Place, and 1st
    // although nothing bears that name.
    page.name.SetEditField(u"");
    EXPECT_EQ(FreeAttrDialogPages::applyPages(variable->valueRecord(), page,
                                              dialog.GetStatisticsPage(), *variable) &
                  FreeAttrDialogPages::applyFailed,
              0);
    EXPECT_STREQ(variable->getName(), "a") << "an empty name becomes \"a\"";
}

TEST_F(NwDataDialogTest, TheStatisticsPageBelongsToTheVariablesValue) {
    CNwDataDialog& dialog = openDialog(*variable);
    // Compares addresses: the page has to lead back to this variable's own record, not to one with
    // equal content.
    EXPECT_EQ(FreeAttrDialogPages::pageAttribute(*dialog.GetStatisticsPage(), *variable),
              &variable->valueRecord());
    EXPECT_TRUE(dialog.GetStatisticsPage()->isPageEnabled()) << "an integer keeps statistics";
}

} // namespace
