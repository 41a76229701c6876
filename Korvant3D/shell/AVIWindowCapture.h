// The engine's recorder: it tells the user, as information messages, that the recorded window
// must keep its size, that the file has been saved and that the recording was cancelled.
#pragma once

#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"

class KORVANT_3D_API AVIWindowCapture : public ZYQ_AVIWindowCapture {
public:
    static constexpr std::uint32_t resizedText = 5779;
    static constexpr std::uint32_t savedText = 5780;
    static constexpr std::uint32_t canceledText = 5781;

    void notify(int kind) override;
};
