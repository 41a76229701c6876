// The Attributes pages of the machine, the buffer and the input/output buffer through the core:
// filled from the station, applied to it, a refused value kept out with its message, and the
// input/output buffer's dialog with its pages and adjustments.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CBufferDialog.h"
#include "KorvantUI/objectdialogs/CIOBufferDialog.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CIOBufferAttr.h"
#include "KorvantUI/objectdialogs/pages/CMachineAttributes.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Each test builds one block, opens its dialog, compares the Attributes page with the station,
// then edits the fields, applies and reads the result back from the carrier. Applying leaves the
// dialog open, so the same page pointers serve afterwards to check what the page shows. Values are
// therefore checked on both sides, in the model and in the field. The fixture keeps the opened
// dialogs and closes them before the base teardown.
class StationAttributesPageTest : public ModelTest {
protected:
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    template <class Dialog> Dialog* open(NwObj& block) { return dialogs.open<Dialog>(block); }
    static MatCarrier& carrierOf(Node& block) {
        return static_cast<MatCarrier&>(*block.getCarrier());
    }

    OpenedDialogs dialogs;
};

TEST_F(StationAttributesPageTest, AMachineShowsAndTakesItsColumnsAndRows) {
    auto* machine = add<Machine>("Machine");
    auto* dialog = open<CMachineDialog>(*machine);
    ASSERT_NE(dialog, nullptr);
    // The getter returns the general page type; the cast yields null if the machine's dialog had
    // some other page, and the next assertion catches that.
    auto* page = dynamic_cast<CMachineAttributes*>(dialog->GetMatFlowPropPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->xDimension(), nullptr);
    ASSERT_NE(page->yDimension(), nullptr);
    EXPECT_EQ(page->xDimension()->GetEditFieldUtf8(), "2");
    EXPECT_EQ(page->yDimension()->GetEditFieldUtf8(), "2");
    ASSERT_NE(page->zDimension(), nullptr);
    // isHidden tells whether the control itself was hidden. A check for visibility would also fail
    // for a control that is merely on a page or window not being shown.
    EXPECT_TRUE(page->zDimension()->isHidden()) << "a machine's grid has no height to set";
    EXPECT_TRUE(
        DialogTemplates::findControl(*page, CMachineAttributes::zDimensionLabelId)->isHidden());

    // The two numbers differ from each other and from the initial 2 by 2, so swapped or untouched
    // dimensions would be noticed.
    retype(*page->xDimension(), "3");
    retype(*page->yDimension(), "1");
    apply(*dialog);
    auto& grid = static_cast<ArrayCarrier&>(carrierOf(*machine));
    EXPECT_EQ(grid.xDim(), 3u);
    EXPECT_EQ(grid.yDim(), 1u);
    EXPECT_EQ(page->xDimension()->GetEditFieldUtf8(), "3");
}

TEST_F(StationAttributesPageTest, ABufferTakesItsCapacityAndAccumulationAndRefusesANegativeOne) {
    auto* buffer = add<Buffer>("Buffer");
    auto* dialog = open<CBufferDialog>(*buffer);
    ASSERT_NE(dialog, nullptr);
    CMatFlowPropertyPage* page = dialog->GetMatFlowPropPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->capacity(), nullptr);
    ASSERT_NE(page->accumulating(), nullptr);
    MatCarrier& carrier = carrierOf(*buffer);
    // The initial setting is read, not assumed; the click on the check box below must turn it into
    // its opposite.
    const bool accumulating = carrier.flagSetting(MatCarrier::FlagSetting::accumulating);
    EXPECT_EQ(page->capacity()->GetEditFieldUtf8(), "4");
    EXPECT_EQ(page->accumulating()->GetCheckBox(), accumulating);

    retype(*page->capacity(), "6");
    page->accumulating()->checkBox().click();
    apply(*dialog);
    EXPECT_EQ(carrier.capacity(), 6);
    EXPECT_EQ(carrier.flagSetting(MatCarrier::FlagSetting::accumulating), !accumulating);

    // The value to be kept is now 6, not the initial 4. A refusal that fell back to the default
    // instead of the last accepted capacity would therefore fail.
    retype(*page->capacity(), "-5");
    // Created after the accepted apply, so a recorded line can only come from the refused one.
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_FALSE(console.lines().empty()) << "the refusal is shown";
    EXPECT_EQ(carrier.capacity(), 6);
    EXPECT_EQ(page->capacity()->GetEditFieldUtf8(), "6") << "the page shows the kept capacity";
}

// A buffer that takes no capacity but its own and gives no reason.
class CapacityKeepingBuffer : public PE_Buffer {
public:
    using PE_Buffer::PE_Buffer;
    // The second parameter is left unwritten, so the caller gets a refusal without any reason to
    // show.
    bool canSetCapacity(std::int32_t, std::uint32_t&) override { return false; }
};

TEST_F(StationAttributesPageTest, ACapacityRefusedWithoutAReasonSaysItCannotBeChanged) {
    auto* buffer = add<Buffer>("Buffer");
    auto& station = static_cast<SingleCarrier&>(carrierOf(*buffer));
    // The element has to be replaced before the dialog opens and the new capacity is applied. The
    // carrier takes ownership of it through the unique_ptr.
    station.setElement(std::make_unique<CapacityKeepingBuffer>(nullptr));
    auto* dialog = open<CBufferDialog>(*buffer);
    ASSERT_NE(dialog, nullptr);
    CMatFlowPropertyPage* page = dialog->GetMatFlowPropPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->capacity(), nullptr);

    retype(*page->capacity(), "6");
    ConsoleRecorder console;
    apply(*dialog);
    const std::vector<std::string> lines = console.lines();
    ASSERT_FALSE(lines.empty()) << "the refusal is shown";
    // The general text appears because the element supplied no reason of its own.
    EXPECT_EQ(lines.front(), "Cannot change capacity.");
    EXPECT_EQ(station.capacity(), 4);
}

TEST_F(StationAttributesPageTest, AnIOBufferOpensItsOwnDialogAndTakesItsAttributes) {
    auto* buffer = add<NwIOBuffer>("IOBuffer");
    auto* dialog = open<CIOBufferDialog>(*buffer);
    ASSERT_NE(dialog, nullptr);
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    // Comparing whole vectors checks the number and the order of the tabs as well as their titles.
    EXPECT_EQ(titles, (std::vector<QString>{"Attributes", "Times", "Failures", "Controls", "Exit",
                                            "Statistics", "Energy", "User-defined"}));
    // Index 0 is the Attributes tab, as the list compared above establishes.
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    auto* label =
        qobject_cast<QLabel*>(DialogTemplates::findControl(*times, CTimes::processingLabelId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Dwell time:");
    CEnergy* energy = dialog->GetEnergyPage();
    ASSERT_NE(energy, nullptr);
    // Both fields exist on the page but cannot be edited for this kind of block.
    for (CEnergy::Field field : {CEnergy::settingUp, CEnergy::working})
        EXPECT_FALSE(energy->field(field).field().isEnabled()) << field;

    CIOBufferAttr* page = dialog->GetIOBufferAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->capacity(), nullptr);
    EXPECT_EQ(page->capacity()->GetEditFieldUtf8(), "4");
    EXPECT_EQ(page->bufferType.GetCurSel(), 0) << "a new buffer is first in first out";
    EXPECT_TRUE(page->showFillLevel.GetCheckBox());

    retype(*page->capacity(), "2");
    // Qt emits activated only when a user picks an entry, not when the index is set from code. The
    // signal is therefore emitted by hand on the next line, so that the page receives the choice
    // as it would from a user.
    page->bufferType.list().setCurrentIndex(1);
    Q_EMIT page->bufferType.list().activated(1);
    // The box was checked when the page opened, so one click clears it.
    page->showFillLevel.checkBox().click();
    apply(*dialog);
    EXPECT_EQ(carrierOf(*buffer).capacity(), 2);
    auto* element = dynamic_cast<PE_IOBuffer*>(carrierOf(*buffer).getElement());
    ASSERT_NE(element, nullptr);
    // Entry 0 stood for first in first out; choosing entry 1 must leave the element no longer a
    // queue.
    EXPECT_FALSE(element->isQueue());
    EXPECT_FALSE(buffer->showsFillLevel());
    EXPECT_EQ(page->bufferType.GetCurSel(), 1);
}

} // namespace
