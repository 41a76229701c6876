/*
 * Finds the frame whose structure lock stands in the way of a change and shows the message for it.
 */
#include "KorvantCore/frames/FrameStructureLock.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdint>

namespace {

constexpr std::uint32_t structureLockedMessage = 8625;

} // namespace

Network* FrameStructureLock::lockingFrame(const NwObj& object) {
    NwObj* location = object.location();
    if (!location || !location->isKindOf(Network::Class()))
        return nullptr;
    auto* frame = static_cast<Network*>(location);
    // modifyFlag is true while the structure may change. Frames further out are not asked.
    return frame->modifyFlag() ? nullptr : frame;
}

void FrameStructureLock::reportLocked() {
    ResMessage::loadUtf8(structureLockedMessage).showErrorUtf8();
}
