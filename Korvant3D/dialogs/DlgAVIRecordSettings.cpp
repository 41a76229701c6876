/*
 * Shows the settings of the application's video capture in one dialog and writes them back on
 * request. OnInitDialog puts edit fields in place of the template's placeholders and then calls
 * LoadValues, which copies capture_ into the controls; ApplyValues goes the other way.
 * listCompressors fills the combo box and compressors_ side by side, so an item's index also finds
 * its codec. openDialog remembers the open window, so that a second one is not created.
 */
#include "Korvant3D/dialogs/DlgAVIRecordSettings.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/util/Console.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>

#include <array>
#include <cstdio>
#include <exception>

namespace {

constexpr std::uint32_t fileFilterText = 5041;
// Lower rates are not taken over, which keeps 1 / rate finite and rules out a division by zero.
constexpr double leastRate = 1e-6;

// Placeholder rows reserve the place and id of the edit fields that OnInitDialog creates.
constexpr std::array<DialogControlRow, 17> videoSettingsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 8, u"Recording rate:"},
    {DlgAVIRecordSettings::recordingRateId, DialogControlKind::placeholder, 0, 90, 7, 50, 13},
    {0, DialogControlKind::staticText, 0, 145, 9, 70, 8, u"frames per second"},
    {0, DialogControlKind::staticText, 0, 7, 26, 80, 8, u"Playback rate:"},
    {DlgAVIRecordSettings::playbackRateId, DialogControlKind::placeholder, 0, 90, 24, 50, 13},
    {0, DialogControlKind::staticText, 0, 145, 26, 70, 8, u"frames per second"},
    {0, DialogControlKind::staticText, 0, 7, 43, 80, 8, u"Stop at simulation time:"},
    {DlgAVIRecordSettings::stopTimeId, DialogControlKind::placeholder, 0, 90, 41, 80, 13},
    {DlgAVIRecordSettings::clientAreaId, DialogControlKind::checkBox, 0, 7, 60, 150, 10,
     u"Record client area only"},
    {0, DialogControlKind::staticText, 0, 7, 77, 80, 8, u"File:"},
    {DlgAVIRecordSettings::fileId, DialogControlKind::placeholder, 0, 90, 75, 130, 13},
    {0, DialogControlKind::staticText, 0, 7, 94, 80, 8, u"Video compression:"},
    {DlgAVIRecordSettings::compressorId, DialogControlKind::comboBox, 0, 90, 92, 130, 14},
    {0, DialogControlKind::staticText, 0, 30, 112, 170, 16,
     u"During the recording session\nthe captured window must not be resized."},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 56, 134, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 113, 134, 50, 14, u"Cancel"},
    {DlgBase::applyButtonId, DialogControlKind::button, 0, 170, 134, 50, 14, u"Apply"},
}};
constexpr DialogTemplate videoSettingsLayout{DlgAVIRecordSettings::templateId, 0, 227, 155,
                                             videoSettingsRows};

// Set once Create has succeeded and cleared by the destructor, so it does not outlive the dialog.
DlgAVIRecordSettings* openDialog = nullptr;

QString numberText(double value) {
    char text[32];
    // Fifteen significant digits hide the rounding left by turning a rate into an interval and
    // back: an interval of 0.04 reads 25.
    std::snprintf(text, sizeof text, "%.15g", value);
    return QString::fromLatin1(text);
}

// The field's file dialog takes the descriptions of a "Description|pattern|...||" filter, each
// naming its patterns.
QString fileDialogFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList descriptions;
    // Descriptions stand at the even places. "Video|*.avi||" splits into "Video", "*.avi" and two
    // empty parts; index 0 is taken and the empty one at index 2 is skipped.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        if (!parts[index].isEmpty())
            descriptions.push_back(parts[index]);
    return descriptions.join(QStringLiteral(";;"));
}

// A compressor that failed inside is named in the output window, and the listing goes on.
void reportCrash(const VideoCompressors::Info& info) {
    char text[512];
    // Long codec names are cut to fit the buffer.
    std::snprintf(text, sizeof text, "A crash occured in video codec '%s' (%s).",
                  QString::fromStdU16String(info.description).toUtf8().constData(),
                  QString::fromStdU16String(info.driver).toUtf8().constData());
    consoleWriteLine(text, consoleDebug);
}

} // namespace

DlgAVIRecordSettings::DlgAVIRecordSettings(ZYQ_AVIWindowCapture& capture, QWidget* parent)
    : DlgBase(templateId, false, parent), capture_(capture) {
    DialogTemplates::add(videoSettingsLayout);
    setWindowTitle(QStringLiteral("Video Settings"));
}

DlgAVIRecordSettings::~DlgAVIRecordSettings() {
    if (openDialog == this)
        openDialog = nullptr;
}

DlgAVIRecordSettings* DlgAVIRecordSettings::openVideoSettings() {
    // An open dialog is returned as it is, with its unsaved input; the values are not loaded
    // again.
    if (openDialog)
        return openDialog;
    auto* dialog = new DlgAVIRecordSettings(ZYQ_AVIWindowCapture::application());
    // A dialog that could not be created is deleted before openDialog is set, so the next call can
    // try afresh.
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    openDialog = dialog;
    dialog->show();
    return dialog;
}

DlgAVIRecordSettings* DlgAVIRecordSettings::openInstance() {
    return openDialog;
}

// Null if the control is missing or of another class; callers test for that.
QCheckBox* DlgAVIRecordSettings::clientAreaBox() const {
    return qobject_cast<QCheckBox*>(control(clientAreaId));
}

QComboBox* DlgAVIRecordSettings::compressorList() const {
    return qobject_cast<QComboBox*>(control(compressorId));
}

void DlgAVIRecordSettings::OnInitDialog() {
    DlgBase::OnInitDialog();
    recordingRate_ = placeControl(*this, recordingRateId, new CBaseEdit);
    recordingRate_->setCharSet(ValidSyntax::nonNegativeFloat);
    playbackRate_ = placeControl(*this, playbackRateId, new CBaseEdit);
    playbackRate_->setCharSet(ValidSyntax::unsignedDecimal);
    stopTime_ = placeControl(*this, stopTimeId, new CBaseEdit);
    stopTime_->setCharSet(ValidSyntax::time);
    file_ = placeControl(*this, fileId, new CBaseEdit);
    file_->EnableFileBrowseButton(QStringLiteral("avi"),
                                  fileDialogFilter(DialogMessage::caption(fileFilterText)));
    // Must come last, since it writes through the field pointers set above.
    LoadValues();
}

void DlgAVIRecordSettings::LoadValues() {
    file_->setText(QString::fromStdU16String(capture_.outputFile));
    if (QCheckBox* box = clientAreaBox())
        box->setChecked(capture_.clientAreaOnly);
    // The capture stores the time between frames, while the field shows frames per second.
    recordingRate_->setText(numberText(1 / capture_.recordingInterval));
    playbackRate_->setText(QString::number(capture_.playbackRate));
    stopTime_->setText(QString::fromUtf16(PhysTime(capture_.stopTime).printExactTimeW()));
    listCompressors();
}

void DlgAVIRecordSettings::listCompressors() {
    QComboBox* list = compressorList();
    VideoCompressors* manager = VideoCompressors::installed();
    compressors_.clear();
    if (!list)
        return;
    list->clear();
    int selected = -1;
    // The index counts the codecs the manager lists, the size just those accepted, so refused
    // codecs do not use up the limit. The loop also ends without a manager or when info has no
    // further entry.
    for (int index = 0; manager && compressors_.size() < maxCompressors; ++index) {
        VideoCompressors::Info listed;
        if (!manager->info(VideoCompressors::videoCompressorType, index, listed))
            break;
        // The try block sits inside the loop, so an exception from one codec costs that codec
        // alone. A refused one is released by its unique_ptr at the continue.
        try {
            std::unique_ptr<VideoCompressors::Compressor> compressor =
                manager->open(listed.type, listed.handler);
            VideoCompressors::Info own;
            if (!compressor ||
                !compressor->acceptsFrame(testFrameSide, testFrameSide, testFrameBits) ||
                !compressor->getInfo(own))
                continue;
            // The count before addItem is the index the new item is about to get.
            if (own.handler == capture_.compression.handler)
                selected = list->count();
            list->addItem(QString::fromStdU16String(own.description));
            // Added right after the combo box item, and for accepted codecs alone, to keep both
            // lists aligned.
            compressors_.push_back(listed);
        } catch (...) {
            reportCrash(listed);
        }
    }
    // If the capture's codec is not offered, the first one is selected and ApplyValues will take
    // it over. An empty list has no selection.
    list->setCurrentIndex(selected >= 0 ? selected : (list->count() > 0 ? 0 : -1));
}

// Each setting is handled by itself: input that is empty or cannot be read leaves its old value,
// while the others are still applied.
void DlgAVIRecordSettings::ApplyValues() {
    QComboBox* list = compressorList();
    // Without a selection the index is -1 and the capture keeps its codec.
    if (list && list->currentIndex() >= 0 &&
        static_cast<std::size_t>(list->currentIndex()) < compressors_.size())
        capture_.selectCodec(compressors_[static_cast<std::size_t>(list->currentIndex())].handler);
    if (!file_->text().isEmpty())
        capture_.outputFile = file_->text().toStdU16String();
    bool read = false;
    const double rate = recordingRate_->text().toDouble(&read);
    // A rate of 25 gives an interval of 0.04; a rate of 0 is refused.
    if (read && rate >= leastRate)
        capture_.recordingInterval = 1 / rate;
    // Overwrites read, so the recording rate has to be dealt with before this.
    const unsigned playback = playbackRate_->text().toUInt(&read);
    if (read)
        capture_.playbackRate = playback;
    // Validates the current text first, so that IsValid below speaks of this input and not of an
    // earlier one.
    stopTime_->DoValidation(false);
    if (!stopTime_->text().trimmed().isEmpty() && stopTime_->IsValid()) {
        capture_.stopTime = PhysTime(stopTime_->text().toUtf8().constData());
        // Shows the time as it was understood, in the same format LoadValues uses.
        stopTime_->setText(QString::fromUtf16(PhysTime(capture_.stopTime).printExactTimeW()));
    }
    if (QCheckBox* box = clientAreaBox())
        capture_.clientAreaOnly = box->isChecked();
}
