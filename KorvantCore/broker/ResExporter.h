// The object through which a resource pool offers its capacity to a broker: a number of
// identical units that each can perform any of the exporter's services. The broker hands the
// units to the requests of importers; the exporter only says what it has and whether it may be
// mediated now.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ExporterService.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BrokerExporter;
class DocumentationPrinter;
class EventCtl;
class FailureManager;
class Node;
class NwObj;
class ResBroker;
class MemberList;
class ObjFileReader;
class ObjFileWriter;
class ServiceRequestList;
class ShiftManager;
class TransientObject;
class ZYQ_TableStringEntry;
struct MemberAccess;

class KORVANT_CORE_API ResExporter {
public:
    static constexpr std::uint32_t capacityBelowMediatedMessage = 8629;
    static constexpr std::uint32_t serviceInUseMessage = 8697;
    static constexpr std::uint32_t brokerPathInUseMessage = 8676;
    static constexpr std::uint32_t notABrokerMessage = 8742;
    static constexpr std::uint32_t notGatheredMessage = 8749;
    static constexpr std::uint32_t orderControlText = 8356;
    static constexpr std::uint32_t releaseControlText = 8357;
    // The members its owner answers for it.
    static MemberTable members;
    // The row of "AvailableForMediation", whose observers the owner keeps.
    static constexpr std::int32_t availabilityRow = 15;
    // The values the exporter of a derived object takes from its origin's exporter, and each
    // change of them after, until it is given its own.
    enum OwnValue : std::uint8_t {
        ownCapacity = 0x1,
        ownPriority = 0x2,
        ownServices = 0x4,
        ownStatistics = 0x8,
        ownOrderControl = 0x10,
        ownReleaseControl = 0x20,
        ownFailServices = 0x40,
        ownBrokerPath = 0x80,
    };
    static constexpr std::uint8_t everyOwnValue = 0xff;

    // Capacity 1, no services, priority 0, available.
    explicit ResExporter(Node& owner) : owner_(&owner) {}
    // Leaves its broker, which takes back every grant.
    virtual ~ResExporter();
    ResExporter(const ResExporter&) = delete;
    ResExporter& operator=(const ResExporter&) = delete;

    Node& owner() const { return *owner_; }
    bool ownsValue(OwnValue value) const { return (ownValues_ & value) != 0; }
    // Every value it does not hold itself becomes the origin's exporter's; the broker files it
    // anew under the services and priority so taken, without offering it. A broker path so
    // changed registers it with the broker that path names.
    void inheritValuesFrom(const ResExporter& origin);
    // The value is the origin's exporter's again and follows it from now on, as it does in the
    // exporters that follow this one.
    void followOrigin(OwnValue value, const ResExporter& origin);
    // Each setter below makes the value the exporter's own and passes it on to the exporters of
    // derived objects that do not hold it.
    std::int32_t capacity() const { return capacity_; }
    // 0 on success, else the message that refuses the value: a negative capacity, or one below
    // what the broker has granted of it here or to an exporter that would follow.
    std::uint32_t setCapacity(std::int32_t capacity);
    std::int32_t priority() const { return priority_; }
    // The broker offers it in its new place among the exporters of its services.
    void setPriority(std::int32_t priority);
    const std::vector<ExporterService>& services() const { return services_; }
    bool offers(const ZYQ_TableString& service) const;
    // 0 on success; a service dropped while the broker has granted it, here or to an exporter
    // that would follow, is refused.
    std::uint32_t setServices(std::vector<ExporterService> services);

    // Failures and shift pauses make an exporter unavailable; the broker then offers it to
    // nobody, and the requests it serves lose it unless it keeps them. Becoming available again
    // lets the broker offer it to the waiting requests. The broker's own matching asks as
    // automatic, which an exporter the user keeps out of it refuses; its reports ask without.
    virtual bool isAvailableForMediation(bool automatic) const {
        return available_ && (!automatic || automaticMediation_);
    }
    bool isAvailableForMediation() const { return isAvailableForMediation(true); }
    bool automaticMediation() const { return automaticMediation_; }
    // Let in again while available, it is offered at once to the requests waiting meanwhile.
    void setAutomaticMediation(bool on);
    // A failure also takes back what the exporter has granted, and failures count in the
    // usage statistics, which start anew when the switch is set.
    bool failServices() const { return failServices_; }
    void setFailServices(bool on);
    const PathVar& orderControl() const { return orderControl_; }
    const PathVar& releaseControl() const { return releaseControl_; }
    // A path from the owner's frame to the method; an empty text sets none.
    void setOrderControl(const char* path);
    void setReleaseControl(const char* path);
    void setOrderControl(const PathVar& path);
    void setReleaseControl(const PathVar& path);
    // Asks the broker to look for a request that the exporter can serve now.
    void findNewImporter();
    void setAvailableForMediation(bool available, bool takeBack = true);
    // Neither failed nor paused nor in unplanned time.
    virtual bool isOperational() const { return available_; }
    // Every request the exporter serves loses it and waits again.
    void takeBackGrants();
    // While a calendar's switch passes its objects, an available exporter it reaches through
    // its owner's pool is withdrawn: unavailable, its grants kept. The owner's shift change
    // ends the withdrawal; the exporter is available again without telling the broker, as the
    // change that follows decides.
    void withdrawForShift();
    void endShiftWithdrawal();
    bool withdrawnByShift() const { return withdrawnByShift_; }
    // Observers of "AvailableForMediation", which the owner keeps, hear that it may have changed.
    void notifyAvailabilityObservers();
    // The id the owner keeps them under: the owner's class number with the row.
    virtual std::int32_t availabilityMemberId() const = 0;
    // The id the owner keeps the observers of the name under: "AvailableForMediation", or an
    // observable member of the failures or of the shift link, which tell the owner of their
    // changes; 0 for any other name.
    std::int32_t observableMemberId(const ZYQ_TableStringEntry* name) const;
    // Whether a granted unit is at the station; a pool's units are at once.
    virtual bool isReady() const { return true; }
    // How fast a granted unit works, in percent; a station's times shrink with it.
    virtual double efficiency() const { return 100.0; }
    // The broker granted the request units of this exporter, or the request gave them back.
    virtual void assign(ServiceRequestList&) {}
    virtual void release(ServiceRequestList&) {}
    // The hover text's lines of the owner: while registered, each offered service with grants
    // and under it a line per grant with the importer's station (and the amount above 1).
    virtual void appendTooltip(std::string& text) const;

    const PathVar& brokerPath() const { return brokerPath_; }
    // Registers with the broker the path names from the owner's frame, leaving the one it had;
    // a path that names no broker leaves it only. The exporters that follow the path register
    // in the same way. 0, or the message that refuses the path: one leading to another broker
    // while this one or one that would follow holds grants, which would be lost; or the one
    // reported for a path, kept, that names no broker.
    std::uint32_t setBrokerPath(const char* text);
    // Whether setBrokerPath would take the path rather than refuse it for the grants held.
    bool mayTakeBrokerPath(const char* text) const;
    // Registers with the broker (leaving the previous one); none leaves it only.
    void registerWith(ResBroker* broker);
    // Registers with the broker the path names now, unless it is the one it has. 0, or the
    // message reported when a path is set and names no broker.
    std::uint32_t registerAtPath();
    // Usage statistics: switched on, the exporter keeps a record of its usage from now on;
    // off, it drops it.
    void setStatistics(bool on);
    const ExporterStatistics* statistics() const { return statistics_.get(); }
    // The record starts anew at the owner's controller time.
    void resetStatistics();
    // Units of this exporter granted to a request, and given back by one.
    void unitsGranted(std::int32_t units);
    void unitsReturned(std::int32_t units);
    // A step of the owner's walks, booked in the usage statistics at the owner's time.
    void walkBooked(ExporterStatistics::WalkStep step);
    // A step of the owner's carrying, booked in the same way.
    void carryingBooked(ExporterStatistics::CarryStep step);
    // Granted units begin or end to serve a job of the usage kind.
    void usageBegins(int kind, std::int32_t units);
    void usageEnds(int kind, std::int32_t units);
    // What the broker has mediated of the capacity and what is free of it; all free while the
    // exporter is registered nowhere.
    ExporterStatistics::Capacity currentCapacity() const;
    ResBroker* broker() const { return broker_; }
    BrokerExporter* record() const { return record_; }
    // Kept by the broker's record, which links itself here.
    void setRecord(BrokerExporter* record) { record_ = record; }
    // A record read with its broker takes the exporter: it is registered there already.
    void attachLoadedRecord(ResBroker& broker, BrokerExporter& record) {
        broker_ = &broker;
        record_ = &record;
    }

    // The "Exp." lines of the owner's printed description: availability, capacity, priority,
    // the services offered, the controls and the broker.
    void printDocumentation(DocumentationPrinter& printer) const;

    // Carrying and walking are a worker's: other exporters list none of those values.
    static void leaveOutWorkerRows(MemberList& list);
    // The text of the broker path's refusal, naming the object whose exporter holds grants.
    static std::string brokerPathInUseText(const NwObj& exporting);
    // A member of the exporter's table; false for any other name. A worker's exporter adds its
    // own.
    virtual bool accessMember(MemberAccess& request);

protected:
    // The lines of the exporter's own controls, between its services and its broker.
    virtual void printControlDocumentation(DocumentationPrinter&) const {}
    // The exporter of an object derived from the owner that inherits from this one; none here.
    virtual ResExporter* derivedExporter(NwObj&) const { return nullptr; }
    // Each value is its own or, from now on, none is.
    void setOwnValues(std::uint8_t values) { ownValues_ = values; }
    std::uint8_t ownValues() const { return ownValues_; }
    // After each change of the availability, once the broker has been told.
    virtual void availabilityChanged() {}
    // What every exporter's block holds, read before the exporter takes it.
    struct ReadSettings {
        std::int32_t capacity;
        std::int32_t priority;
        std::vector<ExporterService> services;
        bool available;
    };
    // The lines every exporter's block opens with: the number the broker's record names it by,
    // the availability, priority, capacity and services.
    void writeSharedLines(ObjFileWriter& writer) const;
    // "brokPath" and the path, when one of its own is set.
    void writeBrokerPathLine(ObjFileWriter& writer) const;
    // The order and release controls of its own that are set, and whether failures fail the
    // services when that is its own.
    void writeControlLines(ObjFileWriter& writer) const;
    // "unAvailByUser" while the user keeps the exporter out of the broker's matching.
    void writeUnavailableByUserLine(ObjFileWriter& writer) const;
    // The order control runs with the requesting station and its importer's kind; the release
    // control likewise, but not while the run resets nor for a deleted owner.
    void callOrderControl(const ServiceRequestList& request);
    void callReleaseControl(const ServiceRequestList& request);
    // "statistics" and the usage statistics' keys, while they are kept.
    void writeStatisticsLines(ObjFileWriter& writer) const;
    ReadSettings currentSettings() const;
    // Takes the pending keyword when it is one of the shared lines (older broker references
    // are read past) or the usage statistics, which are then kept; each value read is the
    // exporter's own. False, nothing consumed, for any other.
    bool readSharedLine(std::string_view keyword, ObjFileReader& reader, ReadSettings& settings);
    // The availability and every value as the other exporter has them, as a new exporter made
    // from it starts.
    void takeSettingsFrom(const ResExporter& other);
    // The values read from a file, without asking the broker.
    void loadSettings(std::int32_t capacity, std::int32_t priority,
                      std::vector<ExporterService> services, bool available);
    PathVar& brokerPathValue() { return brokerPath_; }
    // The statistics of the exporter's own states at the owner's time: a period of a failure,
    // a pause or unplanned time begins or ends; the free units stop waiting for an importer
    // while the exporter is unavailable and wait again once it is available.
    void statePeriodBegins(ExporterStatistics::Period which);
    void statePeriodEnds(ExporterStatistics::Period which);
    void freezeWaitingUnits();
    void resumeWaitingUnits();
    // The shift calendar's pause ends: the failures run on, the pause ends and with it the
    // unplanned time the link still shows; unless a failure holds the exporter its free units
    // wait again and it may be mediated. False while a failure holds it.
    bool endPause(FailureManager& failures, const ShiftManager& shiftLink, EventCtl* controller);
    // A failure begins: its period opens and an exporter that was mediated is so no longer, its
    // free units stop waiting and, unless a transport holds them, its granted units go back.
    // False when it was not available anyway.
    bool beginFailure();

private:
    // Each exporter of a derived object that does not hold the value takes it, down the tree.
    // Makes the value this exporter's own and hands it down to those following it.
    template <class Take> void takeOwn(OwnValue value, const Take& take);
    template <class Take> void handDown(OwnValue value, const Take& take);
    // Whether the test holds for this exporter or one down the tree that follows its value.
    template <class Test> bool anyFollowing(OwnValue value, const Test& test) const;
    // The exporters following this one in the value take what they inherit from it anew.
    void passOnInherited(OwnValue value);
    // The values named in `which` (OwnValue bits) as the other exporter has them, without telling
    // the broker; statistics switched on are counted anew here.
    void takeSettingsFrom(const ResExporter& other, std::uint8_t which);
    // The value taken, with what the broker and the statistics must hear of it.
    void applyCapacity(std::int32_t capacity);
    void applyPriority(std::int32_t priority);
    void applyServices(std::vector<ExporterService> services);
    void applyStatistics(bool on);
    void applyFailServices(bool on);
    // A path value of the file; one that is set is the exporter's own.
    void readOwnPath(ObjFileReader& reader, PathVar& path, OwnValue value);
    // Whether a broker the path names from the owner's frame is another than the one the
    // exporter holds grants of.
    bool wouldLoseGrantsAt(const PathVar& path) const;
    // Registers with the broker the path names, unless it is the one it has; the broker found.
    ResBroker* followBrokerPath();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // A path text or an object names the broker; a refusal becomes the result's error.
    void assignBrokerPathMember(const TransientObject& value, TransientObject& result);
    // Fills the table argument with the station and kind of each importer served.
    void importersTableMember(MemberAccess& request) const;
    // Fills the table argument with the service names, or sets the services from it.
    void servicesTableMember(bool setting, MemberAccess& request);
    // The service names as an array of texts; an array written sets them, duplicates and
    // empty names dropped.
    void serviceNamesMember(MemberAccess& request);
    // Fills the table argument with one table per service granted, naming each grant.
    void exportedServicesMember(MemberAccess& request) const;
    // Appends the statistics row to the table argument; true when one was appended.
    bool appendStatisticsRow(MemberAccess& request) const;
    // Queues the control's method for the request's station.
    void callControl(const PathVar& control, std::uint32_t kindText,
                     const ServiceRequestList& request);

    // The owner's controller time; 0 without one.
    double statisticsTime() const;

    Node* owner_;
    std::unique_ptr<ExporterStatistics> statistics_;
    ResBroker* broker_ = nullptr;
    BrokerExporter* record_ = nullptr;
    PathVar brokerPath_;
    // The methods the model runs when units are granted and when they are given back.
    PathVar orderControl_;
    PathVar releaseControl_;
    std::vector<ExporterService> services_;
    std::int32_t capacity_ = 1;
    std::int32_t priority_ = 0;
    bool available_ = true;
    bool failServices_ = false;
    bool automaticMediation_ = true;
    bool withdrawnByShift_ = false;
    std::uint8_t ownValues_ = everyOwnValue;
    // Set while the exporter is destroyed.
    bool leaving_ = false;
};
