// A broker mediates resources between the stations that need them (through their importers) and
// the exporters that offer them. It keeps the waiting requests and the satisfied ones, each list
// in descending order of the importers' priorities, first come first served among equals, and
// one record per exporter it administers. A request is satisfied from the free capacity of the
// exporters as soon as one of its alternatives can be had whole; capacity that comes free is
// offered to the waiting requests, highest priority first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ImporterService.h"
#include "KorvantCore/broker/ServiceSupplier.h"
#include "KorvantCore/util/PathVar.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BrokerExporter;
class BrokerStatistics;
class EventCtl;
class MatToken;
class List;
class Node;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class ResExporter;
class ResImporter;
class ServiceRequestList;

class KORVANT_CORE_API ResBroker {
public:
    static constexpr std::uint32_t importControlText = 8473;
    static constexpr std::uint32_t exportControlText = 8482;

    // The values set on this broker rather than followed from the broker its node derives
    // from.
    enum OwnValue : std::uint32_t {
        ownImportControl = 0x1,
        ownExportControl = 0x2,
        ownStatisticsSwitch = 0x4,
    };
    static constexpr std::uint32_t everyOwnValue = 0x7;

    // A new broker sets every value itself; the reader's broker, made with none, takes what its
    // block says.
    explicit ResBroker(Node& node, std::uint32_t ownValues = everyOwnValue);
    // A broker for a node made from the template's node in the construction mode: the template's
    // controls and, when it gathers statistics, a record of its own. A derived node's broker
    // follows the template's values, a copy's sets them itself, a duplicate's as the template.
    ResBroker(Node& node, const ResBroker& templateBroker, int mode);
    // Each importer that still has a request loses it and its link to this broker; each
    // exporter leaves it.
    ~ResBroker();
    ResBroker(const ResBroker&) = delete;
    ResBroker& operator=(const ResBroker&) = delete;

    Node& node() const { return *node_; }
    // The broker node the path names from the object's frame; null when it names none.
    static Node* brokerNodeAt(const PathVar& path, const NwObj& from);

    // This broker and, nearest first and each once, the brokers its connectors lead to
    // (forward: whose exporters its requests may use) or come from (whose requests may use its
    // exporters).
    void collectGraph(bool forward, std::vector<ResBroker*>& into);
    // Whether the broker is this one or one its connectors lead to.
    bool reaches(ResBroker& broker);

    // The importer asks for its services: a new request is made, or an existing one that has
    // services still to obtain is taken up again; one that waits for its services as first
    // asked changes nothing. True when it is satisfied at once, the importer told so.
    // Otherwise it waits in the open list. A request made while a mediation or an offer runs is
    // held back and made when that is done.
    bool requestImport(EventCtl* controller, MatToken* unit, const char* setupType,
                       ResImporter& importer);
    // The importer's waiting request at this broker is mediated now; nothing for another.
    void doStandardImport(ResImporter& importer);
    // The importer's waiting request at this broker goes; a satisfied one stays.
    void forgetOpenRequest(ResImporter& importer);
    // The request gives back what it holds and is destroyed; what came free is offered.
    void releaseRequest(ServiceRequestList& request);
    // The importer's request, waiting or satisfied, goes.
    void withdrawRequest(ResImporter& importer);
    // The importer's priority changed: its request takes its place anew.
    void reorderRequest(ServiceRequestList& request);
    // The importer's alternatives changed: its waiting request keeps the waits of the new
    // services too and is mediated again at once while the run hands out capacity; a matching
    // that runs offers it what comes free. A satisfied request keeps what it holds.
    void resubmitRequest(ServiceRequestList& request);
    // The exporter leaves the request, taking back its grants; the request waits again.
    void releaseExporterFromRequest(ServiceRequestList& request, BrokerExporter& record);

    // A new record for the exporter, filed under each of its services.
    void addExporter(ResExporter& exporter);
    // Its grants go back to their requests, which are matched again, and its record goes.
    void removeExporter(ResExporter& exporter);
    // The exporter's services changed: it is filed anew and offered.
    void refileExporter(BrokerExporter& record);
    // The exporter's services or priority changed where it may not be offered yet: it is filed
    // anew, and offered when it is freed next.
    void fileAnew(BrokerExporter& record);
    // The exporter's priority changed: it takes its place anew among the exporters of each of
    // its services, after those of higher or equal priority.
    void reorderExporter(BrokerExporter& record);
    // The exporter has capacity to give: the waiting requests get it, highest priority first.
    // With the export request control set, and allowed, that control decides instead. While a
    // mediation or an offer runs, the exporter is offered when that is done.
    void exporterFreed(BrokerExporter& record, bool allowControl = true);
    // The exporter may no longer be mediated: every request it serves loses it, and one that
    // still waits for what it lost is matched again at once.
    void withdrawExporter(BrokerExporter& record);
    // The exporter gives back what it holds for the station's requests, which wait again, and
    // is offered to the waiting requests in their order before those requests are matched
    // again.
    void returnGrantsFor(BrokerExporter& record, const Node& station);
    // The waiting request, short of services an exporter took back, is matched again: at once,
    // or when the running matching is done. Nothing for any other request.
    void rematch(ServiceRequestList& request);

    // The methods a model steers the mediation with: the import request control gets each
    // request (station, importer type) instead of the standard import, the export request
    // control each exporter that comes free (its object) instead of the standard export. Void
    // when unset; a path that names no method is reported and the broker goes on without.
    const PathVar& importRequestControl() const { return importControl_; }
    const PathVar& exportRequestControl() const { return exportControl_; }
    // Set here, the value becomes this broker's own; not set here, the broker follows the
    // origin's value again (without an origin broker it keeps the value as its own). The
    // derived brokers that follow this one take it, down the tree.
    void setImportRequestControl(const PathVar& value, bool setHere);
    void setExportRequestControl(const PathVar& value, bool setHere);

    bool ownsValue(OwnValue value) const { return (ownValues_ & value) != 0; }
    std::uint32_t ownValues() const { return ownValues_; }
    // The origin's broker changed its values or the node has a new origin: each control this
    // broker follows becomes the origin's.
    void followOrigin(const ResBroker& origin);
    // After loading: a control that follows no origin broker is this broker's own, void.
    void ownControlsWithoutOrigin();
    // The member values of the source's broker: copied, each control this broker follows that
    // differs becomes its own with the source's value; along the origins up to the source, a
    // control that an origin between set itself becomes this broker's own, as it is now.
    void copyControlsFrom(NwObj* source, bool copy);

    // Switched on, a fresh record counting from now; switched off, the record goes. Set here,
    // the switch is this broker's own; not set here, it follows the origin's broker. A change
    // reaches the derived brokers that follow this one, each with a record of its own.
    void setStatisticsOn(bool on, bool setHere = true);
    BrokerStatistics* statistics() const { return statistics_.get(); }
    // The record counts from the controller's time anew.
    void resetStatistics();
    // The statistics' services become those offered here and by the brokers this one leads
    // to, each with nothing counted.
    void rebuildServiceStatistics();
    // The largest amount of each waiting request, summed; the amount of each satisfied
    // request's chosen alternative, summed.
    std::int32_t openCapacity() const;
    std::int32_t mediatedCapacity() const;
    // The completed samples' sums with what the waiting requests have waited and the satisfied
    // ones have held so far; only the completed samples without a controller.
    double mediationTimeSoFar() const;
    double stayTimeSoFar() const;
    // The broker's row of a statistics table of kind 6: its name, now, the counts of its
    // statistics and of its lists, and the times; nothing without statistics.
    static constexpr int statisticsTableKind = 6;
    void fillStatisticsRow(List& table, std::int32_t row) const;
    // "brokStatistics" read: a record, its keys read while they come.
    void readStatistics(ObjFileReader& reader);
    // "impReqCtl" and "expReqCtl" with each control set here, and "chBrStat" whether the
    // statistics switch is set here.
    void writeSettings(ObjFileWriter& writer) const;
    // A control read is set here; the switch's key tells whether it is.
    void readControl(ObjFileReader& reader, OwnValue which);
    void readStatisticsSwitch(ObjFileReader& reader);

    // "satImps", "openImps", "exporters" and "servs" of the broker's block, each with its
    // count and records.
    void writeRecords(ObjFileWriter& writer) const;
    // The records after their keyword, in the saved order; false when a count does not match
    // the text, which is then refused.
    bool readRequests(ObjFileReader& reader, bool satisfied);
    bool readExporters(ObjFileReader& reader);
    // The service list is filed anew from the exporters: the blocks that follow are passed
    // over. A count that does not match them loses nothing, so it only puts a line on the
    // console and the rest of the block reads on.
    void readServices(ObjFileReader& reader) const;
    // After loading: each request finds its importer and each exporter record its exporter; a
    // record whose one is not found goes. The services are filed anew.
    void relocate();
    // Once every broker is relocated: the grants go to the requests they name.
    void linkLoadedGrants();

    const std::vector<ServiceRequestList*>& openRequests() const { return open_; }
    const std::vector<ServiceRequestList*>& satisfiedRequests() const { return satisfied_; }
    // Whether the request is in the satisfied list: granted whole, even with nothing to hold.
    bool holdsSatisfied(const ServiceRequestList& request) const;
    // Whether the request is in the open list: it waits for a grant.
    bool holdsOpen(const ServiceRequestList& request) const;
    const std::vector<std::unique_ptr<BrokerExporter>>& exporters() const { return exporters_; }
    // In the order of the names' identities, which lookups use; tables and files take
    // servicesByName.
    const std::vector<ServiceSupplier>& offeredServices() const { return services_; }
    std::vector<const ServiceSupplier*> servicesByName() const;
    // The exporters that offer the service, may be mediated and have capacity free.
    std::vector<ResExporter*> exportersForService(std::string_view service) const;
    const ServiceSupplier* supplierOf(const ZYQ_TableStringEntry& service) const;

    // What an exporter's record would grant of a service.
    struct TrialGrant {
        BrokerExporter* record;
        ZYQ_TableString service;
        std::int32_t amount;
    };
    // Whether the free capacity of the brokers' exporters that may be mediated would cover one
    // of the importer's alternatives whole; the grants of the first such alternative, nearest
    // exporters first. Nobody is granted anything.
    static bool tryImport(const ResImporter& importer, const std::vector<ResBroker*>& brokers,
                          std::vector<TrialGrant>& grants);
    // So many units of the service asked of the exporter.
    struct Engagement {
        ResExporter* exporter;
        ZYQ_TableString service;
        std::int32_t amount;
    };
    // The importer's request gets exactly the units named, from the free capacity of the named
    // exporters that offer the service and may be mediated, when they cover one of its
    // alternatives whole: true, the importer told. Otherwise nothing is granted and a request
    // made here goes again. An importer whose request holds exporters already gets nothing;
    // nothing named asks nothing (true).
    bool engage(ResImporter& importer, const std::vector<Engagement>& engagements);

private:
    // Grants the request the first of its importer's alternatives that the free capacity of
    // this broker's exporters and those of the brokers reached from it covers whole, nearest
    // exporters first; false, granting nothing, when none is.
    bool mediate(ServiceRequestList& request);
    // Mediates the waiting request, told at once when granted, then serves the requests made
    // meanwhile; true when it was granted. A request that still waits is counted as opened
    // when asked. Under a restricted exporter set a request made here (`isNew`) that was not
    // granted is dropped.
    bool mediateNow(ServiceRequestList& request, bool countWaiting, bool isNew = false);
    // The broker of the node this broker's node derives from; null without one.
    ResBroker* originBroker() const;
    // Each broker of a node derived from this one's that follows the value takes it, down the
    // tree.
    template <class Take> void handDown(OwnValue value, const Take& take);
    void setControl(PathVar ResBroker::*control, OwnValue bit, const PathVar& value, bool setHere);
    void applyStatistics(bool on);
    // The controller's absolute time while it counts: none without a controller or while it
    // resets.
    std::optional<double> countingTime() const;
    void countOpened(const ServiceRequestList& request);
    // The satisfied request's stay ends now.
    void bookStay(const ServiceRequestList& request);
    // The services from the reached exporters, nearest first; when pre-empting, an exporter
    // short of capacity takes back what it granted to requests that yield to this one. False
    // when a service could not be had whole; what was taken stays with the request.
    bool take(ServiceRequestList& request, const std::vector<ImporterService>& services,
              bool preempting);
    // What the reached exporters of the service granted to requests that yield to a request
    // of the priority.
    std::int32_t preemptableFor(const ZYQ_TableString& service, std::int32_t priority) const;
    // An interruptible importer of lower priority gives its grants up.
    static bool yieldsTo(const ResImporter& holder, std::int32_t priority);
    // Grants of yielding requests go back, lowest priority first, until the record has the
    // capacity needed or none is left; each request's importer is told.
    void takeBack(BrokerExporter& record, std::int32_t priority, std::int32_t needed);
    // The free capacity for the service of the brokers' exporters that may be mediated.
    static std::int32_t freeCapacityFor(const ZYQ_TableString& service,
                                        const std::vector<ResBroker*>& brokers);
    // The request loses the exporter: its importer is told, and what the request still lacks
    // is matched again.
    void takeExporterOutOf(ServiceRequestList& request, BrokerExporter& record);
    // Outside a run, or while it is reset, nobody is given anything.
    bool handsOut() const;
    // Every waiting request in list order is tried; one satisfied leaves the list and is told.
    void offerToOpenRequests();
    // The exporters the request holds from `first` on are told of their grant, the request's
    // station and their owners kept until the innermost matching hold ends.
    static void tellGranted(ServiceRequestList& request, std::size_t first);
    void moveToSatisfied(ServiceRequestList& request);
    // The import request control queued for the request; false when none is set or found.
    bool queueImportControl(ServiceRequestList& request);
    bool queueExportControl(BrokerExporter& record);
    // Takes the request out of whichever list holds it; false when none does.
    bool takeOut(const ServiceRequestList& request);
    // Orders the service list by the names' entries, so a name is found without comparing text.
    static bool byNameId(const ServiceSupplier& supplier, const ZYQ_TableStringEntry* name) {
        return std::less<const ZYQ_TableStringEntry*>()(supplier.name.getEntry(), name);
    }
    void fileExporter(BrokerExporter& record);
    void unfileExporter(const BrokerExporter& record);

    Node* node_;
    // The brokers a mediation draws on; kept to spare the walk its allocations.
    std::vector<ResBroker*> reach_;
    std::vector<ServiceRequestList*> open_;
    std::vector<ServiceRequestList*> satisfied_;
    std::vector<std::unique_ptr<BrokerExporter>> exporters_;
    std::vector<ServiceSupplier> services_;
    PathVar importControl_;
    PathVar exportControl_;
    std::unique_ptr<BrokerStatistics> statistics_;
    std::uint32_t ownValues_;
};
