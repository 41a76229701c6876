// The video settings: the capture's values shown and written back, the installed compressors
// that take a test picture listed (at most 30, failing ones named in the output window), and
// one dialog at a time.
#include "Korvant3D/dialogs/DlgAVIRecordSettings.h"

#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/shell/FakeVideoCompressors.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Entry = FakeVideoCompressors::Entry;

constexpr std::uint32_t xvid = ZYQ_AVIWindowCapture::xvidHandler;
constexpr std::uint32_t mjpg = fourCharacterCode('M', 'J', 'P', 'G');

// Builds on BoxesOff, whose SetUp has to run before this one and whose TearDown runs after it. The
// console output that the tests search is inherited too.
class DlgAVIRecordSettingsTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage | consoleDebug);
    }
    void TearDown() override {
        // A copy again, since cancelling may change the list of open dialogs.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }
    // A modeless dialog on the capture.
    static DlgAVIRecordSettings* open(ZYQ_AVIWindowCapture& capture) {
        auto* dialog = new DlgAVIRecordSettings(capture);
        // A dialog that was never created has no window whose closing would delete it, so it is
        // deleted here. Callers get null and must check it.
        if (!dialog->Create()) {
            delete dialog;
            return nullptr;
        }
        dialog->show();
        return dialog;
    }
    // Runs the pending deletion right after the click. After OK or Cancel the dialog is therefore
    // gone and its pointer must not be used; Apply leaves it open.
    static void press(DlgBase& dialog, int button) {
        QTest::mouseClick(dialog.control(button), Qt::LeftButton);
        deleteClosedDialogs();
    }
    // Gives the names in the order of the list, so a test can check order and selection together.
    static std::vector<std::string> listed(DlgAVIRecordSettings& dialog) {
        std::vector<std::string> names;
        for (int index = 0; index < dialog.compressorList()->count(); ++index)
            names.push_back(dialog.compressorList()->itemText(index).toStdString());
        return names;
    }

    RecordingFacade facade;
};

TEST_F(DlgAVIRecordSettingsTest, TheDefaultsShowAsTheCaptureHasThem) {
    ZYQ_AVIWindowCapture capture;
    DlgAVIRecordSettings* dialog = open(capture);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Video Settings");
    EXPECT_EQ(dialog->recordingRateEdit()->text().toStdString(), "25");
    EXPECT_EQ(dialog->playbackRateEdit()->text().toStdString(), "25");
    EXPECT_EQ(dialog->stopTimeEdit()->text().toStdString(), "0");
    EXPECT_TRUE(dialog->clientAreaBox()->isChecked());
    EXPECT_EQ(dialog->fileEdit()->text().toStdString(), "default.avi");
    // The list stays empty because this test installs no compressors.
    EXPECT_EQ(dialog->compressorList()->count(), 0) << "no compressor manager installed";
}

TEST_F(DlgAVIRecordSettingsTest, ApplyWritesTheRatesTheStopTimeTheFlagAndTheFile) {
    ZYQ_AVIWindowCapture capture;
    DlgAVIRecordSettings* dialog = open(capture);
    ASSERT_NE(dialog, nullptr);
    dialog->recordingRateEdit()->setText("10");
    dialog->playbackRateEdit()->setText("30");
    dialog->stopTimeEdit()->setText("1:30");
    dialog->clientAreaBox()->setChecked(false);
    dialog->fileEdit()->setText("run.avi");
    press(*dialog, DlgBase::applyButtonId);
    // The dialog shows pictures per second, but the capture keeps the seconds between two: 10
    // becomes 1 / 10 = 0.1. The playback rate is kept as it is typed.
    EXPECT_DOUBLE_EQ(capture.recordingInterval, 0.1);
    EXPECT_EQ(capture.playbackRate, 30u);
    // The stop time is kept in seconds: "1:30" is 60 + 30 = 90.
    EXPECT_EQ(capture.stopTime, 90.0);
    EXPECT_EQ(dialog->stopTimeEdit()->text().toStdString(), "1:30") << "in normal form";
    EXPECT_FALSE(capture.clientAreaOnly);
    EXPECT_EQ(capture.outputFile, u"run.avi");

    // Two entries that cannot be used are confirmed with OK: each leaves the value from the Apply
    // before it.
    dialog->fileEdit()->clear();
    dialog->recordingRateEdit()->setText("0");
    press(*dialog, DlgBase::okButtonId);
    EXPECT_EQ(capture.outputFile, u"run.avi") << "an empty file keeps the previous one";
    EXPECT_DOUBLE_EQ(capture.recordingInterval, 0.1) << "a rate of 0 is ignored";

    DlgAVIRecordSettings* again = open(capture);
    ASSERT_NE(again, nullptr);
    // A new dialog turns the stored interval back into a rate: 1 / 0.1 = 10.
    EXPECT_EQ(again->recordingRateEdit()->text().toStdString(), "10");
}

TEST_F(DlgAVIRecordSettingsTest, ListsTheCompressorsThatTakeTheTestPictureAndSelectsTheCurrent) {
    // Four of the six have a flag that departs from the defaults, each at another place, and none
    // of the four is listed. The two usable ones stand first and last, so the listing has to get
    // past all the failures between them.
    FakeVideoCompressors compressors({
        {mjpg, u"Motion JPEG"},
        {fourCharacterCode('N', 'O', 'P', 'E'), u"Refuses", true, false},
        {fourCharacterCode('S', 'H', 'U', 'T'), u"Closed", false},
        {fourCharacterCode('M', 'U', 'T', 'E'), u"Silent", true, true, false},
        {fourCharacterCode('B', 'O', 'O', 'M'), u"Crashing", true, true, true, true},
        {xvid, u"Xvid"},
    });
    // The capture comes after the compressors because it selects its preset while it is
    // constructed; without a manager its options stay at their defaults.
    ZYQ_AVIWindowCapture capture;
    EXPECT_EQ(capture.compression.handler, xvid) << "XVID preset when it opens";
    EXPECT_EQ(capture.compression.type, ZYQ_AVIWindowCapture::videoStreamType);
    EXPECT_EQ(capture.compression.keyFrameEvery, -1);
    EXPECT_EQ(capture.compression.flags, 12u);
    DlgAVIRecordSettings* dialog = open(capture);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"Motion JPEG", "Xvid"}));
    // The index counts the listed names, not the installed compressors: Xvid is the sixth
    // installed but the second listed.
    EXPECT_EQ(dialog->compressorList()->currentIndex(), 1);
    EXPECT_NE(console.output.find("A crash occured in video codec 'Crashing' (driverCrashing)."),
              std::string::npos);

    // Choosing an entry changes nothing in the capture until Apply, which takes over the
    // compressor's handler together with its state bytes.
    dialog->compressorList()->setCurrentIndex(0);
    press(*dialog, DlgBase::applyButtonId);
    EXPECT_EQ(capture.compression.handler, mjpg);
    EXPECT_EQ(capture.compression.state, (std::vector<std::uint8_t>{7, 7}));
}

TEST_F(DlgAVIRecordSettingsTest, AtMostThirtyCompressorsAreListed) {
    std::vector<Entry> many;
    // Gives 35 different codes, five more than the list takes, with the last letter running on
    // past 'Z'.
    for (char c = 'A'; c < 'A' + 35; ++c)
        many.push_back({fourCharacterCode('C', 'O', 'D', c), u"Codec " + std::u16string(1, c)});
    FakeVideoCompressors compressors(many);
    ZYQ_AVIWindowCapture capture;
    DlgAVIRecordSettings* dialog = open(capture);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->compressorList()->count(), 30);
    // None of these is the XVID preset, so there is no current compressor to select.
    EXPECT_EQ(dialog->compressorList()->currentIndex(), 0) << "no current one: the first";
}

TEST_F(DlgAVIRecordSettingsTest, ACompressorThatDoesNotOpenLeavesTheOptions) {
    ZYQ_AVIWindowCapture capture;
    EXPECT_FALSE(capture.selectCodec(xvid)) << "no manager";
    // A failed selection leaves every option at its default, with no half-set handler.
    EXPECT_EQ(capture.compression, ZYQ_AVIWindowCapture::CompressOptions{});
}

TEST_F(DlgAVIRecordSettingsTest, TheVideoSettingsOpenOnce) {
    DlgAVIRecordSettings* dialog = DlgAVIRecordSettings::openVideoSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DlgAVIRecordSettings::openVideoSettings(), dialog);
    press(*dialog, DlgBase::cancelButtonId);
    // The click also ran the deletion, so no instance is left and the next call could open a new
    // dialog.
    EXPECT_EQ(DlgAVIRecordSettings::openInstance(), nullptr);
}

} // namespace
