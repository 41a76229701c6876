// The eight rotating buffers behind the text conversions. Used on the user-interface thread
// only; a conversion takes the next buffer and may grow or shrink it.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstddef>

class KORVANT_BASE_API ConversionBuffers {
public:
    struct Buffer {
        char* data;
        std::size_t capacity; // bytes
        void resize(std::size_t bytes);
    };

    static constexpr int count = 8;
    // Advances the rotation by one and returns that buffer.
    static Buffer& next();
    static Buffer& at(int index);
};
