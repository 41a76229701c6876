// A generator's dialog: its pages show the four times, Active and the controls, and applying
// them sets the generator, whose derived generators keep following what they did not change.
#include "KorvantCore/infoflow/ui/GeneratorDialog.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CGeneratorDialog.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorControls.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a class generator Gen whose interval is set from "10" and whose interval control
// is the method Tick. Derived generators are made only by the test that needs one.
class GeneratorDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<Method>("Tick");
        generator = add<Generator>("Gen");
        generator->setClass(true);
        // A result of 0 means the parameters were taken. A fatal failure in SetUp makes gtest skip
        // the test body, so no test runs on a generator without its interval.
        ASSERT_EQ(generator->time(Generator::interval).setKindAndParameters(1, "10"), 0);
        generator->setControl(true, "Tick");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CGeneratorDialog& openDialog(Generator& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CGeneratorDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Gives the control's path as text, with an empty string both for a generator without an
    // interval control and for a control that yields no path.
    static std::string controlOf(const Generator& of) {
        const PathVar* control = of.intervalControl();
        return control ? control->getPath().value_or("") : "";
    }

    Generator* generator = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(GeneratorDialogTest, ThePagesShowTheGeneratorAndApplyWhatTheUserChanged) {
    CGeneratorDialog& dialog = openDialog(*generator);
    CGeneratorTimes& times = *dialog.GetTimesPage();
    CGeneratorControls& controls = *dialog.GetControlsPage();
    EXPECT_TRUE(times.active.GetCheckBox());
    EXPECT_EQ(controls.intervalControl.GetEditFieldUtf8(), controlOf(*generator));
    EXPECT_FALSE(times.times[Generator::interval].GetEditField().empty());

    times.times[Generator::interval].SetEditField(u"5");
    times.times[Generator::interval].SetChangeFlag(true);
    times.active.SetCheckBox(false);
    // The bare name typed here should lead to the same method as the "Tick" that SetUp gave the
    // interval control, so the test below compares the two resulting paths instead of spelling one
    // out.
    controls.durationControl.SetEditField(u"Tick");
    controls.durationControl.SetChangeFlag(true);
    ObjectDialogs::invoke(*generator, GeneratorDialog::actionApply);
    EXPECT_EQ(generator->time(Generator::interval).getValue(), 5);
    EXPECT_FALSE(generator->isActive());
    ASSERT_NE(generator->durationControl(), nullptr);
    EXPECT_EQ(generator->durationControl()->getPath().value_or(""), controlOf(*generator));
}

TEST_F(GeneratorDialogTest, ADerivedGeneratorAppliedUnchangedKeepsFollowingItsOrigin) {
    auto* derived = static_cast<Generator*>(generator->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CGeneratorDialog& dialog = openDialog(*derived);
    EXPECT_FALSE(dialog.GetTimesPage()->times[Generator::interval].GetChangeFlag());
    EXPECT_FALSE(dialog.GetControlsPage()->intervalControl.GetChangeFlag());
    ObjectDialogs::invoke(*derived, GeneratorDialog::actionApply);
    EXPECT_FALSE(derived->time(Generator::interval).ownsGenerator());
    EXPECT_EQ(derived->ownFlags() & (Generator::ownActive | Generator::ownIntervalControl), 0);

    // The interval is changed on the time object itself, not through the generator, and
    // propagateToDerivatives then carries it to the derived one. setActive comes after that call,
    // so the derived generator's Active has to follow without it.
    ASSERT_EQ(generator->time(Generator::interval).setKindAndParameters(1, "7"), 0);
    generator->propagateToDerivatives();
    generator->setActive(false);
    EXPECT_EQ(derived->time(Generator::interval).getGenerator(),
              generator->time(Generator::interval).getGenerator());
    EXPECT_FALSE(derived->isActive());

    // Made own, the interval no longer follows.
    dialog.GetTimesPage()->times[Generator::interval].SetEditField(u"3");
    // The dialog has stayed open since the unchanged apply, and its flag for the interval is still
    // clear. Setting it is what turns the typed 3 into the derived generator's own interval.
    dialog.GetTimesPage()->times[Generator::interval].SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, GeneratorDialog::actionApply);
    EXPECT_TRUE(derived->time(Generator::interval).ownsGenerator());
    ASSERT_EQ(generator->time(Generator::interval).setKindAndParameters(1, "9"), 0);
    generator->propagateToDerivatives();
    EXPECT_NE(derived->time(Generator::interval).getGenerator(),
              generator->time(Generator::interval).getGenerator());
    std::string shown;
    // None of the origin's settings, 10, 7 and 9, contains a 3, so finding that digit shows that
    // the typed interval survived the propagation.
    derived->time(Generator::interval).describe(shown);
    EXPECT_NE(shown.find('3'), std::string::npos) << shown;
}

} // namespace
