#include "BufferedFileInput.h"

#include <algorithm>
#include <cstring>

namespace Metriva {

bool BufferedFileInput::refill() {
    position_ = 0;
    filled_ = file_.read(buffer_.data(), buffer_.size());
    return filled_ > 0;
}

int BufferedFileInput::readByte() {
    if (position_ == filled_ && !refill())
        return -1;
    return static_cast<unsigned char>(buffer_[position_++]);
}

int BufferedFileInput::peekByte() {
    if (position_ == filled_ && !refill())
        return -1;
    return static_cast<unsigned char>(buffer_[position_]);
}

std::size_t BufferedFileInput::read(char* buffer, std::size_t count) {
    std::size_t copied = 0;
    while (copied < count) {
        if (position_ == filled_ && !refill())
            break;
        const std::size_t piece = std::min(count - copied, filled_ - position_);
        std::memcpy(buffer + copied, buffer_.data() + position_, piece);
        position_ += piece;
        copied += piece;
    }
    return copied;
}

} // namespace Metriva
