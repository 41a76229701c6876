/*
 * Keeps one pointer to the manager for the whole program, without owning it.
 */
#include "Korvant3D/shell/VideoCompressors.h"

namespace {

VideoCompressors* manager = nullptr;

} // namespace

VideoCompressors* VideoCompressors::installed() {
    return manager;
}

void VideoCompressors::install(VideoCompressors* installed) {
    manager = installed;
}
