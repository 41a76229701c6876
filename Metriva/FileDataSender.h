#pragma once

#include "DataSender.h"

#include <cstdio>

namespace Metriva {

// Writes each record's JSON text as one line of a local file, and reads settings from one.
class FileDataSender : public DataSender {
public:
    // The path is the address after "file://", up to a "?".
    explicit FileDataSender(const std::string& address);
    ~FileDataSender() override;

    int send(const std::uint8_t* data, std::size_t length, bool lastRequest) override;
    std::string fetchSettings() override;

    // Settings files larger than this are not read.
    static constexpr long largestSettingsFile = 1L << 20;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool openAttempted_ = false;
};

} // namespace Metriva
