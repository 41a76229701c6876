// The broker's record of one exporter it administers: the capacity it may still hand out and
// the grants it committed, each to one request.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KeywordTable;
class ObjFileReader;
class ObjFileWriter;
class ResBroker;
class ResExporter;
class ServiceRequestList;

class KORVANT_CORE_API BrokerExporter {
public:
    // The keys of the "brokerExporter" block.
    static KeywordTable keywords;

    struct Grant {
        ServiceRequestList* request;
        ZYQ_TableString service;
        std::int32_t amount;
    };

    // Links the exporter both ways.
    explicit BrokerExporter(ResExporter& exporter);
    ~BrokerExporter();
    BrokerExporter(const BrokerExporter&) = delete;
    BrokerExporter& operator=(const BrokerExporter&) = delete;

    // The "brokerExporter" block: the record's number, its capacities, its exporter's number,
    // the requests it serves and its grants, each naming its request.
    void writeTo(ObjFileWriter& writer) const;
    // The block after its keyword; null when a count does not match the text, which is then
    // refused.
    static std::unique_ptr<BrokerExporter> readFrom(ObjFileReader& reader);
    // After loading: the exporter by its number, linked to the record and the broker. False
    // when it is not found or has a record already: the record is void.
    bool relocate(ResBroker& broker);
    // Once every record is relocated: each grant goes to the request it names, which lists
    // this record; a grant naming no request is dropped.
    void linkGrants();

    ResExporter& exporter() const { return *exporter_; }
    // False only for a record read from a file until its exporter is found.
    bool hasExporter() const { return exporter_ != nullptr; }
    std::int32_t mediatedCapacity() const { return mediated_; }
    // The exporter's capacity less what is granted; never below 0.
    std::int32_t freeCapacity() const;
    const std::vector<Grant>& grants() const { return grants_; }
    bool hasGrants() const { return !grants_.empty(); }
    bool grantsService(const ZYQ_TableString& service) const;

    // The grant is made: the exporter's statistics book it.
    void commit(ServiceRequestList& request, const ZYQ_TableString& service, std::int32_t amount);
    // Every grant of the request goes back; the amount given back.
    std::int32_t removeTask(const ServiceRequestList& request);

private:
    // A grant read from a file, until its request is found.
    struct SavedGrant {
        std::uint32_t request;
        ZYQ_TableString service;
        std::int32_t amount;
    };

    // For the reader: no exporter yet.
    BrokerExporter() = default;
    // One "expd_serv" block after its keyword; false when the text breaks off.
    bool readGrant(ObjFileReader& reader);
    // The grant held, without booking it: one read back was booked when it was made.
    void hold(ServiceRequestList& request, const ZYQ_TableString& service, std::int32_t amount);

    ResExporter* exporter_ = nullptr;
    std::uint32_t savedExporter_ = 0;
    std::vector<SavedGrant> savedGrants_;
    std::vector<Grant> grants_;
    std::int32_t mediated_ = 0;
};
