// The engine's recorder: it tells the user, as information messages, that the recorded window
// must keep its size, that the file has been saved, that the recording was cancelled and that
// it ended with the file full; as an error, that a write failed.
#pragma once

#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"

class KORVANT_3D_API AVIWindowCapture : public ZYQ_AVIWindowCapture {
public:
    static constexpr std::uint32_t resizedText = 5779;
    static constexpr std::uint32_t savedText = 5780;
    static constexpr std::uint32_t canceledText = 5781;
    static constexpr std::uint32_t fileFullText = 6086;
    static constexpr std::uint32_t writeFailedText = 6087;

    void notify(int kind) override;
};
