/*
 * Installs a recording player for a scope, beeps three times and expects the sounds in that order,
 * the call without an argument counting as the standard one; afterwards no player is installed.
 */
#include "platform/ui/SoundPlayer.h"

#include "platform/ui/UiApplication.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoundPlayer, HearsTheSoundsInTheirOrderWhileItIsInstalled) {
    {
        RecordedSounds heard;
        EXPECT_EQ(SoundPlayer::installed(), &heard);
        UiApplication::beep();
        UiApplication::beep(UiSound::error);
        UiApplication::beep(UiSound::warning);
        EXPECT_EQ(heard.sounds,
                  (std::vector<UiSound>{UiSound::standard, UiSound::error, UiSound::warning}));
    }
    EXPECT_EQ(SoundPlayer::installed(), nullptr) << "the desktop's bell again";
}

} // namespace
