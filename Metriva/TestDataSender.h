#pragma once

#include "DataSender.h"

namespace Metriva {

using TestCallback = int (*)(const char* text);

// Hands every record, unpacked, to the test program's callback, whose result is the send's.
class TestDataSender : public DataSender {
public:
    int send(const std::uint8_t* data, std::size_t length, bool lastRequest) override;
    int connect() override;

    // Library-wide; survives termination.
    static void setCallback(TestCallback callback);
    static TestCallback callback();
};

} // namespace Metriva
