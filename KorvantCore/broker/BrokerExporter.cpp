#include "KorvantCore/broker/BrokerExporter.h"

#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/ResExporter.h"

#include <algorithm>

BrokerExporter::BrokerExporter(ResExporter& exporter) : exporter_(&exporter) {
    exporter.setRecord(this);
}

BrokerExporter::~BrokerExporter() {
    BrokerMatching::context().forget(*this);
    if (exporter_)
        exporter_->setRecord(nullptr);
}

std::int32_t BrokerExporter::freeCapacity() const {
    return std::max(0, exporter_->capacity() - mediated_);
}

bool BrokerExporter::grantsService(const ZYQ_TableString& service) const {
    return std::any_of(grants_.begin(), grants_.end(),
                       [&](const Grant& grant) { return grant.service == service; });
}

void BrokerExporter::commit(ServiceRequestList& request, const ZYQ_TableString& service,
                            std::int32_t amount) {
    hold(request, service, amount);
    exporter().unitsGranted(amount);
}

void BrokerExporter::hold(ServiceRequestList& request, const ZYQ_TableString& service,
                          std::int32_t amount) {
    grants_.push_back({&request, service, amount});
    mediated_ += amount;
}

std::int32_t BrokerExporter::removeTask(const ServiceRequestList& request) {
    std::int32_t returned = 0;
    std::erase_if(grants_, [&](const Grant& grant) {
        if (grant.request != &request)
            return false;
        returned += grant.amount;
        return true;
    });
    mediated_ -= returned;
    return returned;
}
