#pragma once

#include "DataSender.h"

namespace Metriva {

// Takes every record and keeps none.
class NullDataSender : public DataSender {
public:
    int send(const std::uint8_t*, std::size_t, bool) override { return 0; }
};

} // namespace Metriva
