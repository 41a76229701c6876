// The broker's record of one exporter it administers: the capacity it may still hand out and
// the grants it committed, each to one request.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class ResExporter;
class ServiceRequestList;

class KORVANT_CORE_API BrokerExporter {
public:
    struct Grant {
        ServiceRequestList* request;
        std::string service;
        std::int32_t amount;
    };

    // Links the exporter both ways.
    explicit BrokerExporter(ResExporter& exporter);
    ~BrokerExporter();
    BrokerExporter(const BrokerExporter&) = delete;
    BrokerExporter& operator=(const BrokerExporter&) = delete;

    ResExporter& exporter() const { return *exporter_; }
    std::int32_t mediatedCapacity() const { return mediated_; }
    // The exporter's capacity less what is granted; never below 0.
    std::int32_t freeCapacity() const;
    const std::vector<Grant>& grants() const { return grants_; }
    bool hasGrants() const { return !grants_.empty(); }
    bool grantsService(const std::string& service) const;

    void commit(ServiceRequestList& request, const std::string& service, std::int32_t amount);
    // Every grant of the request goes back; the amount given back.
    std::int32_t removeTask(const ServiceRequestList& request);

private:
    ResExporter* exporter_;
    std::vector<Grant> grants_;
    std::int32_t mediated_ = 0;
};
