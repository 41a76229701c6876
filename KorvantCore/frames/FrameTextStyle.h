// The four display fonts in which frames show texts of their objects, and the colours of a
// selected text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>

class KORVANT_CORE_API FrameTextStyle {
public:
    static constexpr std::int32_t fontCount = 4;
    // 0x00BBGGRR: the system's highlight blue behind white text.
    static constexpr DeviceContext::Color selectionColor = 0xD77800;
    static constexpr DeviceContext::Color selectedTextColor = 0xFFFFFF;

    // Font 0 to 3, small to extra large; any other index the first.
    static void selectFont(DeviceContext& dc, std::int32_t index);
};
