// How long a request has waited for one of its services. While it waits, the start is moved
// back by the time it waited before, so that now less the start is always the whole wait; -1
// while it does not wait. The amount is what the request can have of the service now; the
// largest amount is the most any of its importer's alternatives asks.
#pragma once

#include "KorvantCore/broker/ImporterService.h"

class ServiceWithWaitingTime : public ImporterService {
public:
    ServiceWithWaitingTime() = default;
    ServiceWithWaitingTime(const ZYQ_TableString& interned, std::int32_t largest)
        : ImporterService(interned, 0), maxAmount(largest) {}

    bool isWaiting() const { return waitStart != -1; }
    void startWaiting(double now) {
        if (!isWaiting())
            waitStart = now - waitTime;
    }
    void endWaiting(double now) {
        if (!isWaiting())
            return;
        waitTime = now - waitStart;
        waitStart = -1;
    }

    double waitStart = -1;
    double waitTime = 0;
    std::int32_t maxAmount = 0;
};
