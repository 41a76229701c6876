// UTF-16 buffer with 512 characters in place, for texts handed to the user interface.
#pragma once

#include "KorvantCore/util/InlineStorageBuffer.h"

class WideBuffer : public InlineStorageBuffer<char16_t> {
public:
    using InlineStorageBuffer::InlineStorageBuffer;
};
