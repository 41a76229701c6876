#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"

#include "platform/paths/SpecialFolders.h"

#include <filesystem>

ZYQ_AVIWindowCapture::ZYQ_AVIWindowCapture() {
    setCompressor(xvidHandler);
}

ZYQ_AVIWindowCapture& ZYQ_AVIWindowCapture::application() {
    static ZYQ_AVIWindowCapture capture;
    return capture;
}

bool ZYQ_AVIWindowCapture::setCompressor(std::uint32_t handler) {
    VideoCompressors* manager = VideoCompressors::installed();
    const std::unique_ptr<VideoCompressors::Compressor> compressor =
        manager ? manager->open(VideoCompressors::videoCompressorType, handler) : nullptr;
    VideoCompressors::Info info;
    if (!compressor || !compressor->getInfo(info))
        return false;
    compression.type = videoStreamType;
    compression.handler = info.handler;
    compression.keyFrameEvery = -1;
    compression.flags = compressionFlags;
    compression.state = compressor->state();
    return true;
}

void ZYQ_AVIWindowCapture::ensureDefaultOutputFile() {
    if (defaultFileSet_)
        return;
    defaultFileSet_ = true;
    constexpr std::int32_t desktopFolder = 0;
    const std::filesystem::path desktop = SpecialFolders::path(desktopFolder);
    outputFile = desktop.empty() ? u"default.avi" : (desktop / "default.avi").u16string();
}
