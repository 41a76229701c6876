// The base of every object through which units or resources flow: building blocks, frames,
// moving units, resource objects and list-holding objects. A node owns a carrier (the material
// carrier of a station, the list of a list object) and passes most simulation operations on to
// it; a node without a carrier answers them itself. It also holds the switches of its resource
// importers, each the node's own or following its origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/BaseNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class EventCtl;
class ImpPlace;
class ImporterCollection;
class LockoutZoneList;
class ResExporter;
class ResImporter;
class MatToken;
class ProdElement;
class ResBroker;

class KORVANT_CORE_API Node : public BaseNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    // The importer switches; the own-value flags use the same bits.
    enum ImporterSwitch : std::uint8_t {
        failureImporterActive = 1,
        importerActive = 2,
        setupImporterActive = 4,
        allSwitches = 7,
    };
    // Beside the switches: the processing importer, switched off, still holds its request.
    static constexpr std::uint8_t requestOutlivesSwitch = 8;

    // Messages of the importer and exporter members: 8197 "Object does not have an %." with the
    // missing object's name.
    static constexpr std::uint32_t missingObjectMessage = 8197;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;
    static constexpr std::uint32_t exporterName = 8840;
    static constexpr std::uint32_t importerName = 8841;
    static constexpr std::uint32_t setupImporterName = 8879;
    static constexpr std::uint32_t failureImporterName = 8194;
    static constexpr std::uint32_t transportImporterName = 8202;

    // A template's carrier is cloned for the new node in the same mode. In line, as the
    // network object's: every part a source makes passes here, and the unit's constructor for
    // a derivation knows the mode.
    [[gnu::always_inline]] Node(Node* templateObject, int mode) : BaseNode(templateObject, mode) {
        if (!templateObject) {
            ownSwitches_ = mode == modeCopy ? 0 : allSwitches;
            return;
        }
        if (templateObject->carrier_ || templateObject->importers_)
            copyCarrierAndImporters(*templateObject, mode);
        switches_ = templateObject->switches_;
        if (mode == modeNewClass)
            ownSwitches_ = allSwitches;
        else if (mode == modeCopy || mode == modeDuplicate)
            ownSwitches_ = templateObject->ownSwitches_;
    }
    // Destroys the derived objects first, then the carrier. In line, as the constructor.
    ~Node() override { destroyDerivatives(); }

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // Own rows less those of missing importers and exporter, then the carrier's rows and the
    // connected node's, ordered by name.
    std::unique_ptr<MemberList> memberTable() override;
    // Own members, then the carrier's, then the connected node's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The carrier's members reach as the carrier says.
    MemberPathReach memberPathReach(const ZYQ_TableStringEntry* member,
                                    const ZYQ_TableStringEntry* next) const override;
    // An observed attribute may be the exporter's "AvailableForMediation", whose observers the
    // node keeps, or the carrier's, which registers it then.
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;
    // The connected node's part, then the carrier's block.
    bool writeTo(ObjFileWriter& writer) override;
    // Own keywords, then a carrier block (by a registered carrier keyword) while the node has no
    // carrier, then the connected node's keywords.
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

    // The run of the event controller reaches the carrier.
    void simReset(EventCtl& controller) override;
    // Whether simReset finds nothing to reset: no user-defined attributes, no carrier and no
    // importers, as most units.
    bool resetsNothing() const { return userAttributes().count() == 0 && !carrier_ && !importers_; }
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // Event types 2 and 6 are the carrier's; a node without carrier drops them.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // A station's exit strategy chooses among the successors as they are after a change: its
    // rule is built anew. Not while the node or the model goes.
    void addSuccessorArc(NwArc* arc) override;
    void insertSuccessorArc(std::int32_t position, NwArc* arc) override;
    void removeSuccessorArc(NwArc* arc) override;

    // The successor connector, searched from the last, whose real target is the node.
    virtual NwArc* findSuccessorArcLeadingTo(BaseNode* node);
    // The successor a node that routes its units itself assigns to the unit; null for the
    // others, whose exit strategy chooses.
    virtual Node* routedSuccessor(MatToken&) { return nullptr; }
    // The node that such a node has assigned the unit, at the far end of its exit connector and
    // before any frame interface there is passed; null for the others and where none is assigned.
    virtual BaseNode* assignedExitNode(MatToken&) { return nullptr; }
    // A unit has just left the node, which has no exit strategy, for the successor. A node whose
    // units find their way through the frame interfaces behind it lets those interfaces record
    // the exit; the others have nothing to record.
    virtual void noteTakeOverThroughInterfaces(const Node*, MatToken&) {}
    // A unit that cannot pass on from `from` along the connector waits for this node: true
    // when it waits here now, registered at the node's carrier (or at the node without one).
    // Nodes that pass units on to others decide where it waits.
    virtual bool registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj* from,
                                      NwArc* connector, bool anyTarget);
    // Whether the node would take the unit now (at the place and position when given; -1 none);
    // its carrier decides, and a node without one takes none.
    virtual bool canAcceptUnit(MatToken& unit, ProdElement* place, double position);
    // Puts the unit in, at the place and position (-1 none) when given; false when it did not
    // enter.
    virtual bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode);
    // The rear of a unit came onto one of the node's elements; most nodes do nothing.
    virtual void unitEntryNotice(MatToken& unit);
    // A unit has come onto a place of the node's carrier; most nodes do nothing.
    virtual void unitTaken(EventCtl*, MatToken&) {}
    // A unit has left the node's carrier, which noted the exit with the unit (MatToken::leftNode);
    // most nodes do nothing more.
    virtual void unitLeft(EventCtl*, MatToken&) {}
    // Route tracing, while trace methods are listed: the unit left the node, its passage noted
    // for the node it enters next; the unit entered the node, and each trace method is called
    // with the node it came from.
    void traceUnitLeft(MatToken& unit);
    void traceUnitEntered(EventCtl* controller, MatToken& unit);
    // In a run the station's entrance or exit was locked or opened, or the station halts
    // (failure, pause, stop) and goes on, fully unless it goes on in standby or off; the nodes
    // that pass fluid follow, most do nothing.
    virtual void stationLockChanged(bool, bool) {}
    virtual void stationHalts() {}
    virtual void stationResumes(bool /*fully*/) {}
    // The station's set-up time has run out and the station has taken up its work again.
    virtual void stationSetUpEnded() {}
    // The station's recovery or cycle time keeps its entrance shut for `delay`: a node that
    // takes fluid waits that long itself and answers true; most nodes answer false.
    virtual bool delayInflow(double, EventCtl&) { return false; }
    // The station's operating time is the time its fluid runs, as a belt's is the time it
    // moves, rather than the processing time its units have ahead; most nodes answer false.
    virtual bool runsFluidAsOperatingTime() const { return false; }
    // A unit that the station holds while it does not work adds no operating time, also when
    // the station takes it up again; most nodes count it as soon as it is taken up.
    virtual bool countsOperatingTimeOnlyWhileWorking() const { return false; }
    // The carrier's random streams, then the node's own.
    void resetRandomStreams() override;
    // The carrier copies the values it keeps, then the node copies the other members.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // A unit other than a worker goes in when the carrier would take it anywhere (no position);
    // the node takes nothing else, and nothing without a carrier.
    bool canAdopt(NwObj* object) override;
    bool adopt(NwObj* object, bool created) override;
    // An object leaves the node: the carrier lets go of a unit on one of its places, and of
    // nothing else.
    void release(NwObj* object) override;
    // A station's node, or a unit's that carries units: release frees only a unit on one of its
    // carrier's places. A frame takes out any child.
    bool freesOnlyUnitsOnPlaces() const override { return true; }
    // The carrier deletes the units it holds.
    void deleteMovables() override;
    // A shift calendar that controls the node switches its unplanned time (kind 0) or pause
    // (kind 1); `initial` when the node has just registered. The carrier takes it; false for a
    // node that works in no shifts.
    virtual bool changeShiftState(int kind, bool on, double delay, bool initial);
    // The node, then what its carrier holds, is marked for the deletion.
    void prepareDelete(TolvaneObject* root) override;
    // The resource exporter, whose members the node's member "Exp" reaches; a plain node has
    // none.
    virtual ResExporter* getResExporter() { return nullptr; }
    // The exporter that the node's printed description shows; a plain node has none.
    virtual const ResExporter* resourceExporter() const { return nullptr; }
    // The icon's part, then the lines of a material carrier, of the importers and of the
    // exporter the node holds.
    void printDocumentation(DocumentationPrinter& printer) override;
    // The object's controls in use, then those of the importers.
    void getControlsState(std::uint64_t (&state)[2]) override;

    // The shift calendar of the node's carrier began a pause or unplanned time, or ended the
    // pause; the carrier has done its part.
    virtual void carrierPauseBegins(EventCtl*) {}
    virtual void carrierPauseEnds(EventCtl*) {}
    virtual void carrierUnplannedBegins(EventCtl*) {}

    // What the node's carrier offers: an exit strategy for a carrier built fresh, and the
    // members of the pull control, the entrance and exit locks, the entrance control before
    // actions and energy.
    virtual bool usesExitStrategy() const { return false; }
    virtual bool offersPullControl() const { return true; }
    virtual bool offersEntranceLock() const { return true; }
    virtual bool offersExitLock() const { return true; }
    virtual bool offersEntranceControlBeforeActions() const { return false; }
    // "Makes the object work in the shifts defined in the shift calendar", "Sets the entrance
    // control", "Sets the exit control".
    static constexpr std::uint32_t shiftCalendarHint = 8243;
    static constexpr std::uint32_t entranceControlHint = 8236;
    static constexpr std::uint32_t exitControlHint = 8237;
    // After the object's Drag&Drop control and the node's own kind of drop, one object dropped
    // alone: a shift calendar makes the node work in its shifts; a method becomes the exit
    // control of a station with an exit (the entrance control with Shift held, or without
    // exit) and shows the control's icon.
    bool onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) override;
    // The node alone dragged onto another, not as a copy, at the frame point: true when it took
    // the drop itself, and the frame then does not move it.
    virtual bool dropOnto(Node&, std::int32_t, std::int32_t) { return false; }
    virtual bool offersEnergy() const { return true; }
    // Whether the station processes a unit as soon as it has entered.
    virtual bool processesEnteredUnitsAtOnce() const { return true; }
    // The station starts processing the unit: it stops waiting and gets its move step after
    // the processing time its place computes.
    virtual void startProcessing(EventCtl* controller, MatToken& unit);

    // The carrier; null while the node has none.
    TolvaneObject* getCarrier() const { return carrier_.get(); }
    NwCycle* getCycle() const override;
    // The kind of the carrier, kept with it: a unit asks it of its destination at every move.
    // A plain station and a plain grid are carriers of exactly those classes.
    enum class CarrierKind : std::uint8_t { none, other, units, plainStation, plainGrid };
    CarrierKind carrierKind() const { return carrierKind_; }
    // Whether the carrier holds units (a material carrier of any class).
    bool carrierHoldsUnits() const { return carrierKind_ >= CarrierKind::units; }
    // The unit the carrier holds at the animation point.
    MatToken* unitAtAnimationPoint(std::int32_t point) const override;
    // The units on the carrier's place of the number one past the line's, each where its front
    // has come along the place's length.
    void drawUnitsAlong(std::int32_t point, const DrawRecord& record) override;
    // Where the unit's front has come along that place, as a share of its length.
    double unitProgressAlong(std::int32_t point, const MatToken& unit) const override;
    // The first of the place's units hit, the one drawn last.
    MatToken* unitAlongAt(std::int32_t point, std::int32_t x, std::int32_t y) const override;
    // A station shows its state in the stripe; other nodes draw none.
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;
    // The bits of the station's stripe conditions that hold now; 0 for a node that is no
    // station.
    std::uint32_t statusFlags() const;
    // The stripe bits that can occur for the station; 0 for a node that is no station.
    std::uint32_t statusMask() const;
    // References to the other node lead here from now on; unless just one of the two carriers
    // is a station's, this carrier first takes over those of the other's carrier.
    void stealObjLinksFrom(OLObject* other) override;
    // A station's carrier follows its new origin's where the values it inherits still fit.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;
    // The settings of its class to each derived node of the same class, then the icon's and
    // network object's part, which carries them on down the chain.
    void propagateToDerivatives() override;
    // A list carrier's origin list is the origin's carrier list.
    List* originList(List* list, const char* variableName) override;
    // A previous carrier is destroyed.
    void setCarrier(std::unique_ptr<TolvaneObject> carrier);
    // Gives the carrier up without destroying it; the node has none from now on.
    std::unique_ptr<TolvaneObject> releaseCarrier();
    // Stations, frames and fluid objects belong to lockout zones; units and plain nodes do not.
    bool canHaveLockoutZones();
    // What a lockout zone asks of a member: the list of the zones the node belongs to (null for
    // a node no zone controls), whether it is failed now, whether the repair of its failure has
    // begun, and one stop more or one less. A station answers through its material carrier.
    virtual LockoutZoneList* lockoutZoneList();
    virtual bool isFailed() const;
    bool isUnderRepair() const;
    virtual void stopByZone();
    virtual void resumeByZone();

    // The station's resource importers; null for a node that is no station.
    ImporterCollection* importers() const { return importers_.get(); }
    // The importers of the class station the node is derived from; null when none.
    const ImporterCollection* classImporters() const;
    // A station gets its importers, each from the class station's of its kind when there is
    // one.
    void createImporters();
    // The importers at work while the node's switches have them active, null otherwise: the
    // processing importer, and the separate set-up importer.
    ImpPlace* activeProcessingImporter() const {
        return (switches_ & importerActive) && importers_ ? processingImporter() : nullptr;
    }
    ResImporter* activeSetUpImporter() const;
    // The failure importer while the switches have it active; null otherwise.
    ResImporter* activeFailureImporter() const;
    // The active processing importer when it has common resources: it serves the set-up too.
    ImpPlace* commonResourceImporter() const;
    // The importer whose resources serve the set-up: the active set-up importer, else the one
    // with common resources; null for none.
    ResImporter* setUpResourceImporter() const;
    // The broker that a broker node holds; a plain node holds none.
    virtual ResBroker* resBroker() { return nullptr; }
    // A node that sets itself up, without a material carrier doing it, got the resources its
    // set-up importer asked for: true when it begins the set-up with them.
    virtual bool setUpResourcesGranted(EventCtl*) { return false; }
    // Resources of its set-up were taken back: the set-up stands with the time it has left,
    // counted at the factor of the efficiency it ran with, until its importer holds resources
    // again, whose efficiency sets the pace of the rest.
    virtual void setUpResourcesWithdrawn(double /*factor*/) {}
    // Likewise the resources its processing importer asked for came: true when it begins
    // processing with them.
    virtual bool processingResourcesGranted(EventCtl*) { return false; }
    // The repair by the crews of the failure importer: whether the node is failed; it asks for
    // its crews (anew), with `resume` also while the importer is switched off; its crews are
    // there. A station repairs through its material carrier; a node that fails by itself,
    // without a material carrier doing it, repairs by its own; any other has nothing to repair.
    virtual bool failedForRepair() const;
    virtual void requestRepair(EventCtl* controller, bool resume);
    virtual void beginRepair(EventCtl* controller);
    // The processing importer imports again while such a node processes: what is left of its
    // processing, times the factor, goes on once the importer holds its resources again. False,
    // and nothing done, without a processing.
    virtual bool rescaleProcessing(double) { return false; }
    // A node that processes by itself forgets what its processing had left: the next processing
    // takes a whole time.
    virtual void forgetRemainingProcessingTime() {}

    std::uint8_t importerSwitches() const { return switches_ & allSwitches; }
    // Whether a unit ready to leave is handed to the processing importer: while it is switched
    // on, and while it still holds a request made before it was switched off. Every exit asks.
    bool exitHandsUnitToImporter() const {
        return (switches_ & (importerActive | requestOutlivesSwitch)) != 0;
    }
    // After the processing importer's request may have gone: a switched-off importer that holds
    // one still gives it back at its unit's exit, one that holds none no more.
    void recheckRequestOutlivingSwitch();
    // The switches set on this node rather than followed from its origin.
    std::uint8_t ownImporterSwitches() const { return ownSwitches_; }
    std::uint8_t ownSwitchFlags() const { return ownSwitches_; }
    // Sets the switch as the node's own; a change is handed to the derived nodes that follow.
    // The processing importer's switch takes the set-up importer's along while it serves the
    // set-up too.
    void setImporterSwitch(ImporterSwitch which, bool on);
    // Inverts the switch here and in every derived node that follows its origin in it.
    void toggleImporterSwitch(ImporterSwitch which);

protected:
    // The settings of its class that this node does not own, from the node it derives from,
    // which is of the same class; once in each propagation. A plain node has none.
    virtual void takeOriginSettings(Node& /*origin*/) {}
    // The node has been given a carrier, or has given its carrier up.
    virtual void carrierChanged() {}
    // The icon part's values, then those the carrier shared with the origin's carrier.
    void becomeIndependent() override;
    // The carrier's place whose units the animation line shows: the one numbered one past the
    // line's; none without carrier or such a place.
    const ProdElement* placeAlong(std::int32_t point) const;

private:
    // Out of line: most nodes made during a run are parts, with neither.
    [[gnu::noinline]] void copyCarrierAndImporters(const Node& templateObject, int mode);
    void successorsChanged();
    // The objects waiting to enter the node, at any of its places or ends.
    std::vector<TolvaneObject*> objectsWaitingForIt();
    // The node goes: the units that wait for it alone and have another way out move on.
    void letWaitingUnitsGo(const std::vector<TolvaneObject*>& waiting);
    // The importers or their switches changed: the station's kept exit answer goes.
    void importersChanged();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The name is the observable member of the node's exporter.
    bool observesExporterAvailability(const ZYQ_TableStringEntry* name) const;
    // The importer the node's member of that id names; null for another member or when the
    // node has no such importer.
    ResImporter* importerOfMember(std::int32_t id) const;
    // The member the rest of the request's path names, on the importer or exporter.
    template <class SubObject>
    static void accessSubObjectMember(SubObject& target, MemberAccess& request);
    void setMissingObjectError(MemberAccess& request, std::uint32_t objectName);
    // The collection's processing importer, where the collection is known; only a station
    // whose processing importer is switched on asks.
    ImpPlace* processingImporter() const;
    static CarrierKind kindOf(const TolvaneObject* carrier);

    // Deletes the importers where their class is known, so that the constructor can be in line.
    struct ImportersDeletion {
        void operator()(ImporterCollection* importers) const;
    };

    std::unique_ptr<TolvaneObject> carrier_;
    // Declared after the carrier, so that the importers go first.
    std::unique_ptr<ImporterCollection, ImportersDeletion> importers_;
    // The importer switches, and requestOutlivesSwitch.
    std::uint8_t switches_ = 0;
    std::uint8_t ownSwitches_ = 0;
    // A byte in the padding: a pointer here would make a unit one cache line longer.
    CarrierKind carrierKind_ = CarrierKind::none;
    // "cantTransfer" blocks opened while reading and not yet closed.
    std::int32_t openNestedBlocks_ = 0;
};
