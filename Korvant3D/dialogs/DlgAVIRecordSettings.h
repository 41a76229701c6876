// "Video Settings": the rates of recording and playback, when a recording stops, whether only
// the client area is captured, the output file and the compressor of the engine's capture.
// Modeless and one at a time; the compressors are listed once, when it opens.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/shell/VideoCompressors.h"

#include <vector>

class CBaseEdit;
class QCheckBox;
class QComboBox;
class ZYQ_AVIWindowCapture;

class KORVANT_3D_API DlgAVIRecordSettings : public DlgBase {
public:
    static constexpr int templateId = 5037;
    static constexpr int clientAreaId = 5253;
    static constexpr int recordingRateId = 5254;
    static constexpr int compressorId = 5255;
    static constexpr int playbackRateId = 5256;
    static constexpr int fileId = 5257;
    static constexpr int stopTimeId = 5258;
    static constexpr std::size_t maxCompressors = 30;
    // The picture a compressor must take to be listed.
    static constexpr int testFrameSide = 256;
    static constexpr int testFrameBits = 32;

    explicit DlgAVIRecordSettings(ZYQ_AVIWindowCapture& capture, QWidget* parent = nullptr);
    ~DlgAVIRecordSettings() override;

    // The one dialog shows, made when none is open.
    static DlgAVIRecordSettings* openVideoSettings();
    static DlgAVIRecordSettings* openInstance();

    void LoadValues() override;
    void ApplyValues() override;

    CBaseEdit* fileEdit() const { return file_; }
    CBaseEdit* stopTimeEdit() const { return stopTime_; }
    CBaseEdit* recordingRateEdit() const { return recordingRate_; }
    CBaseEdit* playbackRateEdit() const { return playbackRate_; }
    QCheckBox* clientAreaBox() const;
    QComboBox* compressorList() const;
    // The compressors listed, in list order.
    const std::vector<VideoCompressors::Info>& compressors() const { return compressors_; }

protected:
    void OnInitDialog() override;

private:
    void listCompressors();

    ZYQ_AVIWindowCapture& capture_;
    CBaseEdit* file_ = nullptr;
    CBaseEdit* stopTime_ = nullptr;
    CBaseEdit* recordingRate_ = nullptr;
    CBaseEdit* playbackRate_ = nullptr;
    std::vector<VideoCompressors::Info> compressors_;
};
