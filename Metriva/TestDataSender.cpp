/*
 * Unpacks gzip records and passes them as text to one callback that all senders share through an
 * atomic pointer; connecting calls it with null instead of text.
 */
#include "TestDataSender.h"

#include "GzipReader.h"

#include <atomic>

namespace Metriva {
namespace {
std::atomic<TestCallback> installedCallback{nullptr};
} // namespace

void TestDataSender::setCallback(TestCallback callback) {
    installedCallback = callback;
}

TestCallback TestDataSender::callback() {
    return installedCallback.load();
}

int TestDataSender::connect() {
    const TestCallback call = callback();
    return call == nullptr ? 0 : call(nullptr);
}

int TestDataSender::send(const std::uint8_t* data, std::size_t length, bool) {
    // One read of the pointer serves both check and call, so a concurrent setCallback cannot slip
    // null in between.
    const TestCallback call = callback();
    if (length == 0 || call == nullptr)
        return 0;
    std::string text;
    GzipReader reader;
    reader.inflate(data, length, text);
    return call(text.c_str());
}

} // namespace Metriva
