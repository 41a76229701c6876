// Number fields of a station's dialog whose text the station cannot take: OK shows why, changes
// nothing and closes the dialog as always; the corrected text typed into the reopened dialog is
// then taken.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CImporter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each table row runs through one test: build the station, open its dialog, put the row's text
// into one field through the clipboard, press OK, and compare the message and the station's value.
// The dialog is then opened again for the corrected text. A row pairs a function that finds the
// field in the dialog with one that reads the same quantity from the model, so the test body does
// not need to know the page. This type picks the block: capacity rows need a buffer, the other
// rows a machine.
enum class Station { buffer, machine };

MatCarrier& carrierOf(Node& station) {
    return static_cast<MatCarrier&>(*station.getCarrier());
}

// A missing page gives null here, which the test reports through its assertion before it touches
// the field.
EditChCtrl* capacityField(BlockDialog& dialog) {
    CMatFlowPropertyPage* page = dialog.GetMatFlowPropPage();
    return page ? page->capacity() : nullptr;
}
double capacityOf(Node& station) {
    return carrierOf(station).capacity();
}

EditChCtrl* columnsField(BlockDialog& dialog) {
    CMatFlowPropertyPage* page = dialog.GetMatFlowPropPage();
    return page ? page->xDimension() : nullptr;
}
// The cast is valid only where the carrier is an ArrayCarrier, so the rows using it must name the
// machine. The count becomes a double to fit the signature shared by the value readers.
double columnsOf(Node& station) {
    return static_cast<double>(static_cast<ArrayCarrier&>(carrierOf(station)).xDim());
}

// The result points into the page itself and is good only while that dialog lives.
EditChCtrl* priorityField(BlockDialog& dialog) {
    CImporter* page = dialog.GetImporterPage();
    return page ? &page->priority : nullptr;
}
double priorityOf(Node& station) {
    return station.importers()->processingImporter()->priority();
}

EditChCtrl* workingPowerField(BlockDialog& dialog) {
    CEnergy* page = dialog.GetEnergyPage();
    return page ? &page->field(CEnergy::working) : nullptr;
}
double workingPowerOf(Node& station) {
    return carrierOf(station).energy()->setting(StationEnergy::workingPower);
}

struct Case {
    const char* name;
    const char* what;
    Station station;
    EditChCtrl* (*field)(BlockDialog&);
    double (*value)(Node&);
    const char* typed;
    const char* message;
    const char* corrected;
    double correctedValue;
};

constexpr const char* outOfRange = "Value is out of allowed range.";
constexpr const char* negative = "Negative values are not allowed.";

// Two limits are crossed separately: 99999999999999999999 exceeds even an unsigned 64-bit number,
// while 3000000000 fits in 64 bits but lies above 2147483647, the largest signed 32-bit one. The
// corrected values, 2.5 included, are exact as doubles, so the test can compare them with plain
// equality.
const Case cases[] = {
    {"EmptyCapacity", "an empty capacity", Station::buffer, capacityField, capacityOf, "",
     outOfRange, "6", 6},
    {"CapacityBeyond64Bits", "a capacity beyond 64 bits", Station::buffer, capacityField,
     capacityOf, "99999999999999999999", outOfRange, "6", 6},
    {"CapacityBeyond32Bits", "a capacity beyond 32 bits", Station::buffer, capacityField,
     capacityOf, "3000000000", outOfRange, "6", 6},
    {"EmptyColumns", "an empty number of columns", Station::machine, columnsField, columnsOf, "",
     outOfRange, "3", 3},
    {"EmptyPriority", "an empty priority", Station::machine, priorityField, priorityOf, "",
     outOfRange, "7", 7},
    {"PriorityBeyond32Bits", "a priority beyond 32 bits", Station::machine, priorityField,
     priorityOf, "3000000000", outOfRange, "7", 7},
    {"NegativePowerInput", "a negative power input", Station::machine, workingPowerField,
     workingPowerOf, "-5", negative, "2.5", 2.5},
};

class RefusedFieldTest : public ModelTest, public ::testing::WithParamInterface<Case> {
protected:
    // The dialogs close first, so none is still open on a station while the base fixture tears
    // down.
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    Node* addStation(Station station) {
        if (station == Station::buffer)
            return add<Buffer>("Buffer");
        return add<Machine>("Machine");
    }
    // A failed assertion leaves only this helper, not the calling test; the checks after the click
    // still run.
    static void clickOk(QWidget& dialog) {
        auto* ok = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(dialog, CDefaultButtons::okId));
        ASSERT_NE(ok, nullptr);
        ok->click();
    }

    OpenedDialogs dialogs;
};

TEST_P(RefusedFieldTest, OkShowsWhyTakesNothingAndTheCorrectedTextIsTakenNextTime) {
    const Case& c = GetParam();
    Node* station = addStation(c.station);
    carrierOf(*station).setEnergy(true, true);
    auto* dialog = dialogs.open<BlockDialog>(*station);
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* field = c.field(*dialog);
    ASSERT_NE(field, nullptr);
    // Read from the station instead of written into the table, so a row does not depend on the
    // default of a new block.
    const double before = c.value(*station);

    // Pasted over the whole text, or the text cut: typing takes neither an empty text nor a
    // leading minus sign.
    field->field().selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
    if (*c.typed == '\0')
        field->field().cut();
    else
        field->field().paste();
    {
        // The recorder covers the first OK only; the lines are copied out before it goes out of
        // scope.
        ConsoleRecorder console;
        clickOk(*dialog);
        const std::vector<std::string> lines = console.lines();
        ASSERT_FALSE(lines.empty()) << c.what << " is refused with a message";
        EXPECT_EQ(lines.front(), c.message) << c.what;
    }
    EXPECT_EQ(c.value(*station), before) << c.what << " changes nothing";
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr) << "OK closes after the message";

    dialog = dialogs.open<BlockDialog>(*station);
    ASSERT_NE(dialog, nullptr);
    // The old pointer belonged to the closed dialog, so the field has to be looked up again in the
    // new one.
    field = c.field(*dialog);
    ASSERT_NE(field, nullptr);
    DialogDriving::retype(*field, c.corrected);
    clickOk(*dialog);
    EXPECT_EQ(c.value(*station), c.correctedValue);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StationDialogs, RefusedFieldTest, ::testing::ValuesIn(cases),
                         ParamName<&Case::name>());

} // namespace
