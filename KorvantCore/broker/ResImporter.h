// The object through which one station asks a broker for the services its jobs need (workers,
// tools, repair crews, transporters) and holds them while a job runs. A station has up to four,
// one per kind of job: repair of failures, set-up, processing and transport. An importer is
// reached from its station and never schedules events itself.
//
// Its settings (the alternative sets of services, the priority, the release switches and the
// broker path) are inherited from the class station's importer of the same kind: a setting
// whose own bit is clear is the origin's, shared, and a change is handed down to the derived
// stations' importers that follow it, depth first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BrokerExporter;
class DocumentationPrinter;
class EventCtl;
class KeywordTable;
class List;
class MemberTable;
struct MemberAccess;
class MatToken;
class Node;
class ObjLink;
class OLObject;
class ResBroker;
class ObjFileReader;
class ObjFileWriter;
class ServiceRequestList;
class TolvaneObject;

class KORVANT_CORE_API ResImporter {
public:
    // The kind is also the importer's slot in its station's collection.
    enum Kind : int { failureKind = 0, setupKind = 1, processingKind = 2, transportKind = 3 };
    // How an importer is made from an origin importer.
    enum Way : int { newWay = 0, copyWay = 2, readShellWay = 3, duplicateWay = 4 };

    enum Flag : std::uint32_t {
        releaseControlRunning = 0x1,
        requestControlRunning = 0x2,
        interruptible = 0x4,
        releaseAllServ = 0x8,
        commonResources = 0x10,
        ownPriority = 0x20,
        ownAlternatives = 0x40,
        ownInterruptible = 0x80,
        ownReleaseAll = 0x100,
        ownCommonResources = 0x200,
        ownBrokerPath = 0x400,
        ownRequestControl = 0x800,
        ownReceiveControl = 0x1000,
        ownReleaseControl = 0x2000,
        allOwnBits = 0x3de0,
    };

    static constexpr std::uint32_t invalidBrokerMessage = 8819;
    static constexpr std::uint32_t holdsExportersMessage = 8038;
    static constexpr std::uint32_t servicesImportedMessage = 8649;
    static constexpr std::uint32_t brokerPathImportingMessage = 8683;
    // The methods that may take over a job's steps: the request of its services, their
    // receipt and their release. The request control is queued with the importer's kind and
    // makes the request itself through the member "import".
    enum Control : int { requestControl = 0, receiveControl = 1, releaseControl = 2 };
    static constexpr std::uint32_t receiveControlText = 8470;
    static constexpr std::uint32_t releaseControlText = 8471;
    static constexpr std::uint32_t requestControlText = 8472;
    // The members the method language reaches as the station's "Imp", "SetupImp", "FailImp" or
    // "TransportImp" followed by a point and the member's name.
    static MemberTable members;
    // The keys of the importer's block.
    static KeywordTable keywords;

    using Alternatives = std::vector<ServiceAlternative>;

    // From an origin importer in the given way, or, without one, with every setting its own:
    // no services, no broker path, priority 0, releasing everything when one service goes.
    ResImporter(Node& owner, const ResImporter* origin, Way way);
    // The broker gives up the request.
    virtual ~ResImporter();
    ResImporter(const ResImporter&) = delete;
    ResImporter& operator=(const ResImporter&) = delete;

    // A new importer of the same class for the station, made from this one in the way.
    virtual std::unique_ptr<ResImporter> clone(Node& owner, Way way) const = 0;
    virtual Kind kind() const = 0;
    // The text that names the kind in messages.
    virtual std::uint32_t nameText() const = 0;
    // What the request's usage is booked as: 1 set-up, 2 processing, 3 repair, 5 transport.
    virtual int usageKind() const = 0;

    // Asks the broker for the services of the job: true when the station must wait for them.
    // An importer that already has a request with nothing left to obtain asks nothing more,
    // nor does one without services; without a broker the invalid broker is reported (8819)
    // and the station goes on as without resources.
    virtual bool requestServices(EventCtl* controller, MatToken* unit, const char* setupType,
                                 int mode, bool fromControl);
    // The station's job is done: true when the importer takes care of continuing the station.
    // Without granted services there is nothing to give back first.
    virtual bool finishJob(EventCtl* controller, MatToken* unit);
    // The job is over: its resources go back as `finishJob` gives them, and a request that
    // holds none, such as one whose resources were taken back, leaves the broker at once.
    void endJob(EventCtl* controller, MatToken* unit);

    // The broker granted the whole request: true when the work may start now. The importer of
    // a kind starts its station's work.
    virtual bool servicesComplete();
    // The exporter takes back what it gave the request (it failed, pauses or is taken by a
    // request of higher priority); the broker already put the request back among the waiting.
    virtual void serviceWithdrawn(BrokerExporter& record);

    // Whether every exporter granted to the request is ready; no request (or one that holds no
    // exporter yet) has nothing to wait for.
    bool allServicesReady() const;
    // The last exporter of the whole request has arrived: the receive control, when set,
    // decides when the work starts, as it does on a grant; otherwise the work starts now.
    void servicesArrived();
    // The request waits, gets its resources or ends: the station, whose state counts it waiting
    // while resources are missing, computes its state anew at its next booking.
    void markStationState() const;
    // Whether the importer still has a demand: it has services, and no request whose chosen
    // alternative asks for nothing.
    bool needsResources() const;
    // Everything granted goes back to the broker and the request ends.
    virtual void releaseExporters();
    // The member "stopProcessing": everything granted goes back (`endWork`) and the station
    // waits for its services again; false when the request holds no exporter.
    bool stopProcessing();
    // The member "startProcessing" outside a set-up: the granted job's work starts now; false
    // for a kind without such work, or while the request is not whole.
    virtual bool startMainWork() { return false; }
    // The member "startSetup": the set-up of the granted request starts now; false for a kind
    // without a set-up of its own, or while the request is not whole.
    virtual bool startSetupWork(bool) { return false; }
    // The work the request was made for starts now, its last exporter ready: the kind's main
    // work, or the set-up for an importer that serves one.
    virtual bool startServedWork() { return startMainWork(); }
    // The member "startProcessing": the set-up for an importer that serves one, else the main
    // work; `restart` forgets the time the request's unit had left of it. A fluid object
    // forgets what its processing had left in any case.
    virtual bool startGrantedWork(bool restart);
    // The reset of a run: the broker drops the request, and the broker is found anew.
    void reset();
    void clearControlMarks() { flags_ &= ~(releaseControlRunning | requestControlRunning); }

    Node& owner() const { return *owner_; }
    void setOwner(Node& owner) { owner_ = &owner; }
    ServiceRequestList* request() const { return request_; }
    // Kept by the request record, which links itself here.
    void setRequest(ServiceRequestList* request);
    // A request read with its broker belongs to the importer, which is linked to that broker.
    void restoreRequest(ServiceRequestList& request, Node& brokerNode);
    // The broker of the node the importer is linked to; none when the link is empty or the
    // node is gone.
    ResBroker* broker() const;
    // The broker is gone: the link becomes empty.
    void forgetBroker() { linkBrokerNode(nullptr); }
    std::uint32_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    bool hasServices() const;

    const Alternatives& alternatives() const { return *alternatives_; }
    // Sets equal to the current ones (and the own bit unchanged) change nothing. Other sets
    // are refused with 8649 while this importer, or a derived one that follows it in them,
    // holds exporters; 0 when taken.
    std::uint32_t setServiceSets(Alternatives sets, bool own);
    std::int32_t priority() const { return priority_; }
    void setPriority(std::int32_t priority, bool own);
    // Whether a request of higher priority may take the importer's grants.
    void setInterruptible(bool on, bool own);
    // Whether every service goes back when one of them fails.
    void setReleaseAll(bool on, bool own);
    const PathVar& brokerPath() const { return *brokerPath_; }
    // An importer with a request keeps its broker until the request ends. A path to another
    // broker is refused while this importer, or a derived one that follows it in the path,
    // has a request: the importer that has one, else null when the path is taken. Not own, the
    // path is the class station's importer's and the text is not used; without such an
    // importer the path stays the importer's own.
    const ResImporter* setBrokerPath(const char* text, bool own);
    // The broker the path names, relative to the station's frame; none when the path names no
    // broker node.
    void resolveBroker();
    static constexpr Flag ownControlBit(Control which) {
        return which == requestControl   ? ownRequestControl
               : which == receiveControl ? ownReceiveControl
                                         : ownReleaseControl;
    }
    // Void while unset.
    const PathVar& control(Control which) const { return *controls_[which]; }
    // Handed down to the derived stations' importers that follow this one in the control. Not
    // own, the control follows the class station's importer and the path is not used; without
    // such an importer the control stays the importer's own.
    void setControl(Control which, const PathVar& path, bool own);
    // The import a control or a method asks for, for the job of the phase (1 set-up, 2 the
    // kind's main work): the request is made now, the request control passed over. True when
    // the request holds exporters then.
    virtual bool importFor(MatToken* unit, EventCtl* controller, int phase);
    // The phase an import from the members asks for; 0 with `error` set when it cannot tell.
    // `sender` is the calling method's sending object, asked when no unit is given.
    virtual int importPhase(MatToken* unit, TolvaneObject* sender, std::uint32_t& error) const;

    // The station's path followed by the kind's suffix.
    std::string importerPath() const;
    // Whether the request holds at least one exporter.
    bool holdsExporters() const;
    // Whether the request holds exporters and has nothing taken back still to obtain.
    bool requestComplete() const;
    // Whether the broker granted the request whole: it is complete, or the broker keeps it
    // among the satisfied ones (as one whose alternative asks for nothing, which holds none).
    bool requestGranted() const;

    // The member values of the source station's importer of this kind, with its services
    // when this importer follows another's; or, not from the source, the values this importer
    // inherits taken from the nearest origin up to the source (all without one) that sets them, the
    // services becoming its own when an origin on the way has no importer of this kind or sets
    // them.
    void copyMemberValuesFrom(Node* source, bool fromSource);
    // One of the importer's members, its name and arguments in the request; false for a name
    // that is none of them.
    bool accessMember(MemberAccess& request);

    // The "Imp." lines of the station's printed description: priority, the services of each
    // set, the broker and the controls that are set.
    virtual void printDocumentation(DocumentationPrinter& printer) const;

    // Keyword text: the importer's block under its class keyword with the values it owns. The
    // reader takes the keys in any order, after the block keyword, to and with the closing
    // brace, and marks each value it reads as own.
    virtual const char* blockKeyword() const = 0;
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);
    // After loading: each value that is not own is taken, shared, from the class station's
    // importer; without one every value becomes own.
    virtual void takeValuesFromOrigin(const ResImporter* origin);
    // The origin changed its values or the station has a new origin: each value that is not
    // own becomes the origin's, shared. A request takes a new priority's place and, while it
    // holds nothing, is matched for the new services. A new path leads to the broker it names
    // at once without a request, else at the reset: a request stays with its broker.
    virtual void followOrigin(const ResImporter& origin);

protected:
    // The request ends with what it holds; a kind whose work stands without it stops that work
    // with the time it has left, counted at the efficiency factor it ran with, and asks anew.
    virtual void endWork(double factor);
    // The station begins the set-up of the request, whole by now; `restart` forgets the time
    // an interrupted set-up had left. False while the request is not granted.
    bool beginStationSetUp(bool restart);
    // Before a member starts the work: a request without a controller or a unit takes the
    // station's controller and the first unit the station holds.
    void takeStationContext();
    // Null for a station that holds no unit or has no material carrier.
    MatToken* stationFirstUnit() const;
    // Whether a service taken back ends the whole request, with what it still holds: every
    // service goes back when one does. At a station the request ends also when what went was all
    // it held, and the station asks anew, choosing among the sets again; a fluid object's request
    // that holds nothing more waits for what went.
    bool endsOnWithdrawal() const;
    // The station's set-up stands until its resources are there again, with the time it has
    // left times the factor, and asks for them anew.
    void interruptStationSetUp(EventCtl* controller, double factor,
                               const std::optional<std::string>& type, MatToken* unit);
    // The station's set-up request is made now for the unit (the request's when none), the
    // request control passed over; a grant made at once begins the set-up. True when the
    // request holds exporters then.
    bool importStationSetUp(MatToken* unit, EventCtl* controller);
    // The keys a subclass adds to the block; false for a keyword that is not one of them.
    virtual void writeOwnKeys(ObjFileWriter&) const {}
    virtual bool readOwnKey(std::string_view, ObjFileReader&) { return false; }
    // The importers of the same kind of the derived stations that follow this one in the
    // setting, each after its own hand-down.
    void handDown(std::uint32_t ownBit, const std::function<void(ResImporter&)>& take);
    // This importer or the first derived one that follows it in the setting for which the test
    // holds; null when none does.
    ResImporter* firstAlong(std::uint32_t ownBit, const std::function<bool(ResImporter&)>& test);
    void setFlag(std::uint32_t flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    // Each value that is not own becomes the origin's, shared.
    void shareValuesNotOwn(const ResImporter& origin);
    // The path setting's record: the origin's `inherited` shared, or, without one, a record of its
    // own holding `path`.
    void takePath(std::shared_ptr<PathVar>& slot, Flag ownBit,
                  const std::shared_ptr<PathVar>* inherited, const PathVar& path);
    // The importer of the same kind at a node's collection; null when none.
    ResImporter* sameKindAt(Node& node) const;
    // The class station's importer of the same kind, which the values not own follow; null
    // when none.
    const ResImporter* classImporter() const;
    // The station's switch that makes the importer's kind take part; 0 for a kind without one.
    virtual std::uint8_t activeSwitch() const { return 0; }
    // The member "Common" of a kind that serves the set-up with its processing; false for the
    // others.
    virtual bool accessCommonResources(MemberAccess&) { return false; }
    // The control queued with the importer's kind and the unit as its sender, the request
    // control first, the others last; false when it is unset, not found (reported) or the
    // model is taken down. Outside a run, or while it resets, the control counts as queued.
    bool queueControl(Control which, MatToken* unit);
    // Reports 8819 with the station and the kind.
    void reportInvalidBroker() const;
    void linkBrokerNode(OLObject* node);
    // The broker places the request anew after a change of priority.
    void reorderRequest();
    // The broker matches a waiting request again after a change of the alternatives.
    void resubmitRequest();

public:
    // The request's exporters into the table, laid out for them; nothing without a request.
    void fillExporters(List& table) const;
    // Each service of the sets that the request keeps a waiting record of: its amount, what it
    // cannot have now while it waits, and its set's name. Laid out only without a request.
    void fillUnavailableServices(List& table) const;
    // Per service of the first set the request holds grants of, in its row: a list variable
    // named after the service with a table of the exporters that granted it and their amounts.
    // Nothing without a request.
    void fillImportedServices(List& table) const;
    // The same for the set's services into the column; false when the request holds no grant
    // of them.
    bool fillGrantedServices(const ServiceAlternative& set, List& table, std::int32_t column) const;

private:
    // One row per set: a list variable named after the set ("alt" and its number without a
    // name) holding a table of its services and amounts.
    void fillAlternatives(List& table) const;
    // The sets of such a table: a set per row holding a list variable, named after it, with
    // the services and amounts of its table; other rows are passed over.
    static Alternatives alternativesFrom(const List& table);
    // False for a member the importer's kind does not have.
    bool accessOwnMember(std::int32_t id, MemberAccess& request);

    Node* owner_;
    ServiceRequestList* request_ = nullptr;
    ObjLink* brokerNode_ = nullptr;
    std::shared_ptr<PathVar> brokerPath_;
    std::shared_ptr<Alternatives> alternatives_;
    std::shared_ptr<PathVar> controls_[3];
    std::int32_t priority_ = 0;
    std::uint32_t flags_ = 0;
};
