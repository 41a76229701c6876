#include "platform/dde/DdeManagement.h"

#include <unistd.h>

std::uint32_t DdeManagement::initialize(bool) {
    return 0;
}

std::uint32_t DdeManagement::lastError(std::uint32_t) {
    return notInitializedError;
}

std::uint32_t DdeManagement::processId() {
    return static_cast<std::uint32_t>(::getpid());
}
