// Hears the user interface's sounds while it lives, in the order they sound.
#pragma once

#include "platform/ui/SoundPlayer.h"

#include <vector>

class RecordedSounds : public SoundPlayer {
public:
    RecordedSounds() { SoundPlayer::install(this); }
    ~RecordedSounds() override { SoundPlayer::install(nullptr); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    void play(UiSound sound) override { sounds.push_back(sound); }

    std::vector<UiSound> sounds;
};
