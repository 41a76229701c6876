// The dialogs that ask for a new path: the kinds of an animation path, the names an object may
// bear, and a new extrusion profile of the default shape appended under a free name.
#include "Korvant3D/dialogs/DlgCreateAnimationPath.h"
#include "Korvant3D/dialogs/DlgCreateExtrusionConfiguration.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The name typed into the field and OK pressed; Cancel when the dialog stays open. Whether it
// stayed open.
bool confirmName(DlgBase& dialog, int nameId, const char* name) {
    // The cast gives null when the id belongs to another kind of control, and the next line uses
    // the pointer unchecked, so nameId must be that of a line edit.
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(nameId));
    edit->setText(QString::fromUtf8(name));
    QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
    // An accepted dialog is hidden by the time the click returns, so still being visible means
    // that the name was refused.
    const bool open = dialog.isVisible();
    // Without this Cancel a refused name would keep the modal loop going, and run() would not
    // return to the test.
    if (open)
        QTest::mouseClick(dialog.control(DlgBase::cancelButtonId), Qt::LeftButton);
    return open;
}

// Refusals are read as text from console.output, which comes with BoxesOff, so no message box has
// to be clicked away.
class PathCreationDialogsTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
    }
    void TearDown() override {
        // The objects and dialogs go before the base class is torn down, the reverse of the order
        // in SetUp.
        root->deleteObject();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }
    // The modal dialog worked by the steps once it shows.
    static int run(DlgBase& dialog, const std::function<void(DlgBase&)>& steps) {
        // The timer is set before DoModal and fires once its event loop runs. Capturing by
        // reference is valid because this function stays on the stack until DoModal returns.
        QTimer::singleShot(0, [&] { steps(dialog); });
        return dialog.DoModal();
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
};

TEST_F(PathCreationDialogsTest, AnAnimationPathIsOfOneOfFourKindsLinesFirst) {
    DlgCreateAnimationPath dialog;
    dialog.SetGraphObject(object);
    std::vector<std::string> kinds;
    const int result = run(dialog, [&kinds](DlgBase& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Create Animation Path");
        auto* list = qobject_cast<QComboBox*>(shown.control(DlgCreateAnimationPath::kindId));
        for (int index = 0; index < list->count(); ++index)
            kinds.push_back(list->itemText(index).toStdString());
        // The enumerators are used directly as list indexes, so the order of the entries and that
        // of the enum must change together.
        EXPECT_EQ(list->currentIndex(), DlgCreateAnimationPath::lines);
        list->setCurrentIndex(DlgCreateAnimationPath::spline);
        confirmName(shown, DlgCreateAnimationPath::nameId, "Conveyor_1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"Lines", "Polycurve", "Spline", "Rotation path (Lines)"}));
    // The answers are read after the window has closed: the dialog object lives on the stack and
    // keeps them.
    EXPECT_EQ(dialog.name().toStdString(), "Conveyor_1");
    EXPECT_EQ(dialog.kind(), DlgCreateAnimationPath::spline);
}

TEST_F(PathCreationDialogsTest, APathNameMustBeAValidObjectName) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A leading digit, a space and an empty name are refused, while an underscore or # may come
    // first.
    const Case cases[] = {{"1path", false}, {"my path", false}, {"", false},
                          {"_path2", true}, {"#p1", true},      {"Path", true}};
    for (const Case& c : cases) {
        // Without clearing, the message left by "1path" would still be found when "_path2" is
        // checked, and a valid name would look refused.
        console.output.clear();
        DlgCreateAnimationPath dialog;
        bool stayed = false;
        run(dialog, [&](DlgBase& shown) {
            stayed = confirmName(shown, DlgCreateAnimationPath::nameId, c.name);
        });
        EXPECT_EQ(stayed, !c.valid) << c.name;
        EXPECT_EQ(console.output.find("Invalid path name") != std::string::npos, !c.valid)
            << c.name;
    }
}

TEST_F(PathCreationDialogsTest, ANewExtrusionProfileTakesTheDefaultShapeUnderAFreeName) {
    ExtrusionConfigurationList profiles(1);
    profiles[0].name = "Rail";
    DlgCreateExtrusionConfiguration dialog(profiles);
    dialog.SetGraphObject(object);
    // Starts as the opposite of what is expected, so the test fails if the steps never ran. The
    // refusal test below starts from false for the same reason.
    bool stayed = true;
    run(dialog, [&stayed](DlgBase& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Create Extrusion Profile");
        stayed = confirmName(shown, DlgCreateExtrusionConfiguration::nameId, "Belt");
    });
    EXPECT_FALSE(stayed);
    // The dialog works on the caller's list and adds at its end, so the new profile is at index 1.
    // ASSERT guards the indexing that follows.
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].name, std::optional<std::string>("Belt"));
    EXPECT_EQ(profiles[1].configurationType, 2);
    // The expected shape comes from a default-constructed configuration, so a changed default
    // needs no change here.
    EXPECT_EQ(profiles[1].profile, ExtrusionConfiguration().profile);
    EXPECT_TRUE(ExtrusionConfiguration::isValidProfile(profiles[1].profile));
    EXPECT_EQ(profiles[1].material, ExtrusionConfiguration::notOwnMaterial());
}

TEST_F(PathCreationDialogsTest, AProfileNameOfTheListOrAnInvalidOneIsRefused) {
    struct Case {
        const char* name;
        const char* message;
    };
    // "Rail" is a well-formed name that is merely taken, and its message repeats it. "2nd" is free
    // but begins with a digit, so each row meets a different check.
    const Case cases[] = {{"Rail", "A path named 'Rail' already exists."},
                          {"2nd", "Invalid path name"}};
    for (const Case& c : cases) {
        console.output.clear();
        ExtrusionConfigurationList profiles(1);
        profiles[0].name = "Rail";
        DlgCreateExtrusionConfiguration dialog(profiles);
        bool stayed = false;
        run(dialog, [&](DlgBase& shown) {
            stayed = confirmName(shown, DlgCreateExtrusionConfiguration::nameId, c.name);
        });
        EXPECT_TRUE(stayed) << c.name;
        EXPECT_NE(console.output.find(c.message), std::string::npos) << c.name;
        // A refused name must leave the list as it was, with "Rail" alone in it.
        EXPECT_EQ(profiles.size(), 1u) << c.name;
    }
}

TEST_F(PathCreationDialogsTest, AHostWithoutObjectMakesNoProfile) {
    ExtrusionConfigurationList profiles;
    // The host is never given a graph object. No steps are queued either, so the call has to
    // return false without waiting in a modal dialog.
    DlgCreateAnimationPath host;
    EXPECT_FALSE(DlgCreateExtrusionConfiguration::createExtrusionProfile(host, profiles));
    EXPECT_TRUE(profiles.empty());
}

} // namespace
