#include "platform/jt/JtByteStream.h"

JtByteStream::~JtByteStream() = default;

bool JtByteStream::lock() {
    user_.lock();
    return true;
}

bool JtByteStream::unlock() {
    user_.unlock();
    return true;
}
