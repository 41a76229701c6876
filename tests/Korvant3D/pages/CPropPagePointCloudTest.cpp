// The point cloud page of a frame: the record it shows and writes on OK, the letter case of the
// path that changes nothing, the path cut to its longest, the axis presets, and opening a cloud
// that is missing or that no library here can read.
#include "Korvant3D/pages/CPropPagePointCloud.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <string>

namespace {

using CloudPage = CPropPagePointCloud;

class CPropPagePointCloudTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        // With message boxes off, the messages appear in the console output that the recorder
        // collects, and no modal box can hold up the test. The switch is global, so TearDown turns
        // it back on for other tests.
        CommandLineOptions::setNoMessageBox(true);
        frame = GraphObject::create<Network3D>(root, nullptr, 4);
        stored.path = u"/scans/Hall.pod";
        stored.position = {1, 2, 3};
        stored.rotation = {{0, 1, 0}, 0.5};
        cloud().set(stored);
    }
    void TearDown() override {
        PageTestFixture::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // The cast relies on the attribute index alone for the type. The reference leads to the
    // frame's live attribute, so a value read through it after ok() is the one the page wrote.
    Attr<PointCloudConfigurationData>& cloud() const {
        return *static_cast<Attr<PointCloudConfigurationData>*>(
            frame->attribute(Network3D::pointCloudConfigurationAttribute));
    }

    ConsoleRecorder console;
    GraphObject* frame = nullptr;
    // This is the test's own copy of the record. A test that changes it must also set it on the
    // attribute again, or the later comparisons run against something the page never saw.
    PointCloudConfigurationData stored;
};

TEST_F(CPropPagePointCloudTest, TheRecordShowsAndAnEditDisablesMoveToZero) {
    CloudPage* page = openPage<CloudPage>(frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Point Cloud"));
    EXPECT_EQ(page->GetTabColor(), 0x5A5A5Au);
    EXPECT_EQ(page->pathEdit().text(), QStringLiteral("/scans/Hall.pod"));
    EXPECT_EQ(page->positionEdit(2).GetValue(), 3);
    // The record keeps the angle in radians and the page shows degrees: 0.5 * 180 / pi = 28.6479.
    EXPECT_NEAR(page->angleEdit().GetValue(), 28.64788975654116, 1e-9);
    EXPECT_EQ(page->axisEdit(1).GetValue(), 1);
    // The frame's record was set on the frame itself and is not inherited, so the page opens with
    // its change flag on.
    EXPECT_TRUE(page->group().GetChangeFlag());
    QAbstractButton* zero = page->button(CloudPage::moveToZeroId);
    EXPECT_TRUE(zero->isEnabled()) << "a path is named";
    page->positionEdit(0).setText(QStringLiteral("4"));
    // One edit is enough to switch the button off, although the path is still named; it depends on
    // the page having no unsaved change as well as on the path.
    EXPECT_FALSE(zero->isEnabled());

    // The preset replaces the whole axis: the 1 in Y goes back to 0 and Z becomes -1. It leaves
    // the angle alone, which is why 0.5 is still expected after OK.
    page->button(CloudPage::axisButtonIds[2])->click();
    EXPECT_EQ(page->axisEdit(2).GetValue(), -1) << "the Z preset points down";
    EXPECT_EQ(page->axisEdit(1).GetValue(), 0);
    ok();
    EXPECT_EQ(cloud().value().position, (DCoordinate3d{4, 2, 3}));
    EXPECT_EQ(cloud().value().rotation.axis, (DCoordinate3d{0, 0, -1}));
    // The angle has gone from radians to degrees and back, so it is compared with a tolerance and
    // not for equality.
    EXPECT_NEAR(cloud().value().rotation.angle, 0.5, 1e-12);
}

TEST_F(CPropPagePointCloudTest, AnotherLetterCaseOfThePathCountsAsUnchangedAndALongPathIsCut) {
    // An angle that comes back from degrees exactly.
    stored.rotation.angle = 0;
    cloud().set(stored);
    CloudPage* page = openPage<CloudPage>(frame);
    ASSERT_NE(page, nullptr);
    page->pathEdit().setText(QStringLiteral("/SCANS/hall.POD"));
    ok();
    // The stored spelling "/scans/Hall.pod" survives and the typed one is dropped, and OK prints
    // no message. A path that differs in letter case alone is not treated as a new cloud.
    EXPECT_EQ(cloud().value(), stored);
    EXPECT_TRUE(console.output.empty()) << console.output;

    page = openPage<CloudPage>(frame);
    ASSERT_NE(page, nullptr);
    // 300 characters are more than longestPath, so the expected text is the same letter repeated
    // exactly longestPath times. Too long a path is shortened and written, not refused.
    page->pathEdit().setText(QString(300, QLatin1Char('a')));
    ok();
    EXPECT_EQ(cloud().value().path, std::u16string(CloudPage::longestPath, u'a'));
}

TEST_F(CPropPagePointCloudTest, AMissingCloudIsNotFoundAndAPresentOneCannotBeRead) {
    PointCloudConfigurationData missing;
    missing.path = u"/nowhere/Hall.pod";
    EXPECT_FALSE(CloudPage::openPointCloud(missing));
    EXPECT_NE(console.output.find("The point cloud you specified could not be found."),
              std::string::npos)
        << console.output;

    QTemporaryFile file;
    // A QTemporaryFile has a file on disk and a name once it is opened, so this must come before
    // fileName() is read. The file is empty and is removed when the object goes.
    ASSERT_TRUE(file.open());
    PointCloudConfigurationData present;
    present.path = file.fileName().toStdU16String();
    // The recorder keeps adding to its output. Emptying it makes sure that the message looked for
    // next belongs to the second call.
    console.output.clear();
    EXPECT_FALSE(CloudPage::openPointCloud(present));
    EXPECT_NE(console.output.find("no point-cloud library"), std::string::npos) << console.output;
}

TEST_F(CPropPagePointCloudTest, AClearedChangeFlagTakesTheClasssRecord) {
    // The heir is derived from the frame and has no record of its own, so it starts with the
    // values in stored and with the change flag off.
    GraphObject* heir = GraphObject::create<Network3D>(root, frame, 0);
    CloudPage* page = openPage<CloudPage>(heir);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->group().GetChangeFlag());
    page->positionEdit(0).setText(QStringLiteral("9"));
    EXPECT_TRUE(page->group().GetChangeFlag());
    // Typing 9 turned the flag on. Clearing it afterwards wins over the typed text: OK writes
    // nothing of the 9, and the heir goes on inheriting from the frame.
    page->group().SetChangeFlag(false);
    ok();
    const auto* own = static_cast<Attr<PointCloudConfigurationData>*>(
        heir->attribute(Network3D::pointCloudConfigurationAttribute));
    EXPECT_EQ(own->value(), stored);
    EXPECT_FALSE(own->hasFlag(Attribute::owned));
}

} // namespace
