/*
 * Counts object blocks and sends the count, scaled down by a shift, to the core's progress bar;
 * start resets the count but not the block depth.
 */
#include "Korvant3D/model/ObjectBlockProgress.h"

#include "KorvantCore/util/Progress.h"

namespace {

std::uint64_t progressBlockCount = 0;
int progressScaleShift = 0;
// No scaled count is -1, so the first counted step always sends.
std::int64_t progressLastSent = -1;
int progressBlockDepth = 0;

} // namespace

void ObjectBlockProgress::start(std::uint64_t objectTotal) {
    progressBlockCount = 0;
    progressLastSent = -1;
    progressScaleShift = initProgressScale(objectTotal);
}

void ObjectBlockProgress::step() {
    if (blocked())
        return;
    ++progressBlockCount;
    // With a shift of 2, blocks 1 to 3 give 0 and block 4 gives 1, so only blocks 1 and 4 send.
    const auto scaled = static_cast<std::int64_t>(progressBlockCount >> progressScaleShift);
    if (scaled != progressLastSent) {
        progressLastSent = scaled;
        setProgressPercent(static_cast<std::uint8_t>(scaled > 255 ? 255 : scaled));
    }
}

void ObjectBlockProgress::block(bool on) {
    if (on)
        ++progressBlockDepth;
    else if (progressBlockDepth > 0)
        --progressBlockDepth;
}

bool ObjectBlockProgress::blocked() {
    return progressBlockDepth > 0;
}

std::uint64_t ObjectBlockProgress::count() {
    return progressBlockCount;
}
