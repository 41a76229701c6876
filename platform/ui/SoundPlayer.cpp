#include "platform/ui/SoundPlayer.h"

namespace {

SoundPlayer* current = nullptr;

} // namespace

void SoundPlayer::install(SoundPlayer* player) {
    current = player;
}

SoundPlayer* SoundPlayer::installed() {
    return current;
}
