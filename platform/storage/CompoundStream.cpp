#include "platform/storage/CompoundStream.h"

#include "platform/storage/CompoundNode.h"

#include <algorithm>
#include <cstring>
#include <new>

std::uint64_t CompoundStream::size() const {
    return node_->size();
}

bool CompoundStream::seek(std::uint64_t position) {
    if (position > size())
        return false;
    position_ = position;
    return true;
}

std::size_t CompoundStream::read(void* buffer, std::size_t count) {
    std::uint64_t total = size();
    if (position_ >= total || count == 0)
        return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, total - position_));
    if (node_->rewritten || !node_->source) {
        std::memcpy(buffer, node_->data.data() + position_, count);
    } else if (gsf_input_seek(node_->source, static_cast<gsf_off_t>(position_), G_SEEK_SET) ||
               !gsf_input_read(node_->source, count, static_cast<guint8*>(buffer))) {
        failed_ = true;
        return 0;
    }
    position_ += count;
    return count;
}

bool CompoundStream::write(const void* bytes, std::size_t count) {
    if (!writable_) {
        failed_ = true;
        return false;
    }
    if (count == 0)
        return true;
    auto& data = node_->data;
    try {
        if (position_ + count > data.size())
            data.resize(position_ + count);
    } catch (const std::bad_alloc&) {
        failed_ = true;
        return false;
    }
    std::memcpy(data.data() + position_, bytes, count);
    position_ += count;
    return true;
}
