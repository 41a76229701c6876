// The broker's record of one importer's request: the importer it serves (which points back to
// it), the unit it is made for, the controller of the station's run, the set-up type it serves,
// when it began, which of the importer's alternatives was chosen and what it still has to
// obtain. The broker creates and destroys it; destroying it clears the importer's reference.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ImporterService.h"
#include "KorvantCore/broker/ServiceWithWaitingTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BrokerExporter;
class EventCtl;
class KeywordTable;
class MatToken;
class Node;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class ResImporter;
class ServiceAlternative;

class KORVANT_CORE_API ServiceRequestList {
public:
    // The keys of the "brokerImporter" block.
    static KeywordTable keywords;
    // Records of destroyed requests are kept for new ones, process-wide, up to this many.
    static constexpr std::size_t maxFreeRecords = 10000;
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size);
    static std::size_t freeRecordCount();
    // The emptied buffers of ended requests' exporters and waiting records, kept for new
    // requests, up to maxFreeRecords of each.
    static std::size_t spareBufferCount();
    // An emptied buffer of exporter records goes back for new requests.
    static void recycle(std::vector<BrokerExporter*>&& exporters);

    // Links the importer both ways; the start is the controller's absolute time (0 without).
    ServiceRequestList(ResImporter& importer, MatToken* unit, const char* settingUpFor,
                       EventCtl* controller);
    // Every exporter record it holds takes back its grants.
    ~ServiceRequestList();
    ServiceRequestList(const ServiceRequestList&) = delete;
    ServiceRequestList& operator=(const ServiceRequestList&) = delete;

    // The "brokerImporter" block: the record's and its importer's numbers, the exporters that
    // granted it, its waiting times, its unit and controller, its start, its choice and set-up
    // type.
    void writeTo(ObjFileWriter& writer) const;
    // The block after its keyword; null when a count does not match the text, which is then
    // refused. The record is known by its number until its references are resolved.
    static std::unique_ptr<ServiceRequestList> readFrom(ObjFileReader& reader);
    // After loading: the importer, unit and controller by their numbers; the importer is linked
    // back and to the broker node, and the waiting records learn the largest amounts again.
    // False when the importer is not found: the record is void.
    bool relocate(Node& brokerNode);

    ResImporter& importer() const { return *importer_; }
    // False only for a record read from a file until its importer is found.
    bool hasImporter() const { return importer_ != nullptr; }
    // The unit the request is made for; null when none or gone.
    MatToken* unit() const;
    // The request without a unit takes the one given.
    void setUnit(MatToken* unit);
    void setController(EventCtl* controller);
    // The controller of the station's run; null when none or gone.
    EventCtl* controller() const;
    const std::optional<std::string>& settingUpFor() const { return settingUpFor_; }
    void setSettingUpFor(const char* type) {
        settingUpFor_ = type ? std::optional<std::string>(type) : std::nullopt;
    }
    double statTime() const { return statTime_; }
    void setStatTime(double time) { statTime_ = time; }

    // The alternative chosen for the request; -1 while none is.
    std::int32_t chosenIndex() const { return chosenIndex_; }
    bool hasValidChoice() const;
    // The sum of the chosen alternative's amounts; 0 while no valid one is chosen.
    std::int32_t chosenAlternativeAmount() const;
    // The largest sum of amounts among the importer's alternatives.
    std::int32_t maxAlternativeAmount() const;
    void setChosenIndex(std::int32_t index) { chosenIndex_ = index; }
    // The records of the exporters that granted the request something, each once.
    const std::vector<BrokerExporter*>& mediatedExporters() const { return mediated_; }
    void addMediatedExporter(BrokerExporter& record);
    // Every record takes back its grants; the records, for the broker to offer them anew.
    std::vector<BrokerExporter*> takeMediatedExporters();
    // The record takes back its grants and leaves the request.
    void removeMediatedExporter(BrokerExporter& record);
    // The units each granting exporter gave the request begin to serve a job of the usage
    // kind (1 set-up, 2 processing, 3 repair), or end the job they serve; each job once.
    void accumulateUsage(int kind);
    // The units used for the set-up go on working for the processing (usage kind 4).
    void continueUsageForProcessing();
    void releaseUsage();
    // The least efficiency of the granting exporters over 100; 1 without any. The station
    // divides its times by it.
    double efficiencyFactor() const;
    // The same with an exporter that has just left the request still counted: a set-up it
    // served ran at that efficiency.
    double efficiencyFactorWith(const BrokerExporter& left) const;
    // Services taken back from the request that it still has to obtain.
    const std::vector<ImporterService>& requestedServices() const { return requestedServices_; }

    // One record per service any of the importer's alternatives names, first named first.
    const std::vector<ServiceWithWaitingTime>& waitTimes() const { return waitTimes_; }
    // Every service of the alternatives has its record, holding the largest amount asked.
    void initWaitTimes();
    // What a check of an alternative found of the service: short of its amount, its record
    // waits; with all of it, the wait ends when that is the largest amount asked.
    void noteAvailable(const ImporterService& service, std::int32_t available);
    // The request got one of its alternatives: each record holds what the alternatives ask and
    // no wait goes on.
    void noteCommitted();

private:
    // The numbers a record read from a file refers to, until they are resolved.
    struct Saved {
        std::uint32_t importer = 0;
        std::uint32_t unit = 0;
        std::uint32_t controller = 0;
    };

    // For the reader: no importer yet.
    ServiceRequestList() = default;
    // The controller's absolute time; 0 without one.
    double now() const;
    ServiceWithWaitingTime* waitRecordOf(const ZYQ_TableString& service);
    // Units of the service the request loses: its record waits again.
    void noteTakenBack(const ZYQ_TableString& service, std::int32_t amount);
    // One "serv_waitTimes" block after its keyword.
    void readWaitTime(ObjFileReader& reader);

    ResImporter* importer_ = nullptr;
    // The usage kind of the job the granted units serve; 0 while they serve none.
    int usage_ = 0;
    ObjLink* unit_ = nullptr;
    // A link, not a pointer: a model torn down destroys its controller before the stations
    // whose requests lose their exporters.
    ObjLink* controller_ = nullptr;
    std::optional<std::string> settingUpFor_;
    double statTime_ = 0;
    std::int32_t chosenIndex_ = -1;
    std::vector<ImporterService> requestedServices_;
    std::vector<ServiceWithWaitingTime> waitTimes_;
    std::vector<BrokerExporter*> mediated_;
    std::unique_ptr<Saved> saved_;
    // The number a record read from a file is known by to the grants that name it.
    int savedNumber_ = 0;
};
