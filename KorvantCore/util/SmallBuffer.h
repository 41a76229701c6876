// Byte buffer with 512 bytes in place, in which the core assembles its UTF-8 texts.
#pragma once

#include "KorvantCore/util/InlineStorageBuffer.h"

class SmallBuffer : public InlineStorageBuffer<char> {
public:
    using InlineStorageBuffer::InlineStorageBuffer;
};
