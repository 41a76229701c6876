// The exporter of an exporter node: a pool of identical units offered to a broker, which is
// unavailable while one of its failures is active and while its shift calendar pauses it or
// holds it in unplanned time. Its failure events and pause events go to the owner node, which
// hands them on.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/elements/IShiftManager.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"

#include <cstdint>
#include <string>
#include <vector>

class EventCtl;
class EventRecord;
class KeywordTable;
class NwExporter;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ExpResource : public ResExporter,
                                     public IFailureManager,
                                     public IShiftManager {
public:
    // The keys of the "exp_resource" block.
    static KeywordTable keywords;

    // The template's values, failure profiles and shift link taken over in the mode of the
    // owner's creation: derived, it holds none of the values as its own; a new class holds all,
    // a copy those the template holds. Without template capacity 1 and nothing else, its own.
    ExpResource(NwExporter& owner, const ExpResource* templateExporter, int mode);
    ~ExpResource() override;
    // The owner has lost its origin: the values it inherited are its own now.
    void holdEveryValue() { setOwnValues(everyOwnValue); }

    FailureManager& failures() { return failures_; }
    const FailureManager& failures() const { return failures_; }
    ShiftManager& shiftLink() { return shiftLink_; }
    const ShiftManager& shiftLink() const { return shiftLink_; }

    // Availability follows the failures and the shift link again; the exporter registers with
    // the broker its path names, and the observers of its availability hear of it.
    void simReset(EventCtl& controller);
    void simInit(EventCtl& controller);
    // The owner's failure and pause events; false for any other.
    bool onEvent(EventRecord& record, EventCtl& controller);
    void onEventRemoved(EventRecord& record);
    // The failure profiles draw from the owner's seed number.
    void seedStreams(std::uint32_t seed);

    // The observers of the availability hear of a grant, and the order control runs with the
    // requesting station and its importer's kind; the release control likewise, but not while
    // the run resets nor for a deleted pool.
    void assign(ServiceRequestList& request) override;
    void release(ServiceRequestList& request) override;
    bool isOperational() const override { return !unavailableNow(); }
    std::int32_t availabilityMemberId() const override;
    // The owner's icon shows the pool's state when it shows states: "failed" in a failure,
    // "pause" while otherwise unavailable, "working" while it has granted units, else
    // "operational", which also stands for a state without its picture.
    void showState();

    // "exp_resource {", the exporter's lines, "}".
    void writeTo(ObjFileWriter& writer) const;
    // The lines after "exp_resource", up to the block's end.
    void readFrom(ObjFileReader& reader);
    void relocate();
    // Availability follows the loaded failures and shift link; the exporter registers with its
    // broker. Without origin every value is its own.
    void afterLoad(int phase);

    // IFailureManager
    NwObj& getObject() override;
    FailureManager& getFailureManager() override { return failures_; }
    FailureManager* originFailureManager() override;
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    bool isPaused() const override { return shiftLink_.inPause(); }
    EventCtl* eventController() override;
    std::uint32_t seedNumber() const override;

    // IShiftManager
    TolvaneObject& shiftOwner() override;
    NwObj* shiftOwnerNode() override;
    EventCtl* shiftController() override { return eventController(); }
    ShiftManager* originShiftLink() override;
    void forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) override;
    void unplannedBegins(EventCtl* controller, double duration) override;
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;
    bool mayChangeShiftState() override { return true; }

protected:
    void availabilityChanged() override;
    ResExporter* derivedExporter(NwObj& derived) const override;
    // The order and release controls that are set.
    void printControlDocumentation(DocumentationPrinter& printer) const override;

private:
    NwExporter& exporterNode() const;
    ExpResource* originExporter() const;
    // Unavailable while failed, paused or in unplanned time.
    bool unavailableNow() const;

    FailureManager failures_;
    ShiftManager shiftLink_;
};
