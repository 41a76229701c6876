#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace meshvert {

yy_scan_buffer::yy_scan_buffer(VrmlParseContext& context, const char* text, int size)
    : VrmlScan(context, size), text_(text), length_(static_cast<long>(std::strlen(text))) {}

int yy_scan_buffer::readChar() {
    // The text's terminating NUL ends the input; bytes above 127 are characters like the rest.
    if (position_ >= length_)
        return -1;
    return static_cast<unsigned char>(text_[position_++]);
}

void yy_scan_buffer::seek(long offset, int origin) {
    long target = offset;
    if (origin == SEEK_CUR)
        target = position_ + offset;
    else if (origin == SEEK_END)
        target = length_ + offset;
    position_ = std::clamp(target, 0L, length_);
}

} // namespace meshvert
