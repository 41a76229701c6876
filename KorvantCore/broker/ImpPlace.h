// The importer of the resources that a station's processing needs. With common resources it is
// the station's set-up importer too: its one request covers the set-up and the processing, and
// its mode tells which of the two it serves now.
#pragma once

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API ImpPlace : public ResImporter {
public:
    static constexpr std::uint32_t name = 8841;
    static constexpr std::uint32_t noUnitMessage = 9257;
    // The job served now.
    enum Mode : int { setUpMode = 1, processingMode = 2 };

    // Without an origin common resources are on and the importer's own; a shell for reading has
    // them on until the file says otherwise.
    ImpPlace(Node& owner, const ImpPlace* origin, Way way);

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return processingKind; }
    std::uint32_t nameText() const override { return name; }
    int usageKind() const override { return mode_; }
    std::uint8_t activeSwitch() const override { return Node::importerActive; }
    const char* blockKeyword() const override { return "imp_place"; }
    // Common resources not set here come from the class station's processing importer.
    void takeValuesFromOrigin(const ResImporter* origin) override;
    // Common resources not set here switch with the origin's first, the set-up slot with them.
    void followOrigin(const ResImporter& origin) override;
    // Remembers the job asked for as the mode. A request held with common resources goes on
    // for the job: the set-up it serves next, or the unit processed after it.
    bool requestServices(EventCtl* controller, MatToken* unit, const char* setupType, int mode,
                         bool fromControl) override;
    // The unit's request goes back to the broker with what it holds; with a release control,
    // the control is queued and the unit waits at the exit until it releases.
    bool finishJob(EventCtl* controller, MatToken* unit) override;
    // The unit held at the exit for the release control goes on. A running set-up keeps its
    // time; one that has not begun waits for the next import.
    void releaseExporters() override;
    // The station processes the request's unit, when its request is whole and the unit is
    // still there.
    bool startMainWork() override;
    // In the processing mode the station begins processing the request's unit, unless the
    // unit has left it meanwhile; in the set-up mode it begins the set-up.
    bool servicesComplete() override;
    // The member "startSetup": as the set-up importer's.
    bool startSetupWork(bool restart) override;
    // The job of the mode: the set-up, or the processing.
    bool startServedWork() override;
    // With common resources a unit that needs a set-up by now has the station set up first,
    // though the resources came for its processing.
    bool startGrantedWork(bool restart) override;
    // With common resources, the set-up is over and the request serves the processing of
    // `unit` (when given) with the units it holds.
    void setUpEnded(MatToken* unit);
    // The station's set-up or the processing of the unit stops until the request is whole
    // again, keeping the time it has left; with everything released when one service goes, the
    // request ends and the station asks anew. A fluid object's processing runs on, its request
    // waiting for every service again.
    void serviceWithdrawn(BrokerExporter& record) override;

    // The import for the unit given, else the request's, else the station's first unit: for
    // the set-up the station's set-up asks anew, for the processing the unit's request is made.
    // A fluid object's processing stops with what is left of it, times the request's efficiency,
    // until the new request is whole.
    bool importFor(MatToken* unit, EventCtl* controller, int phase) override;
    // With common resources and a set-up time, the set-up when the unit (else the sender) needs
    // one; 9257 without a unit to ask for.
    int importPhase(MatToken* unit, TolvaneObject* sender, std::uint32_t& error) const override;
    // The importer's lines, then whether it has common resources.
    void printDocumentation(DocumentationPrinter& printer) const override;

    int mode() const { return mode_; }
    bool hasCommonResources() const { return hasFlag(commonResources); }
    // Switched on, the importer serves the set-up too and the station's own set-up importer
    // goes; switched off, the station gets a set-up importer of its own. The derived stations
    // that follow the setting switch along, their open dialogs refilled.
    void setCommonResources(bool on, bool own);

protected:
    bool accessCommonResources(MemberAccess& request) override;
    // "impMode", and "common" when own.
    void writeOwnKeys(ObjFileWriter& writer) const override;
    bool readOwnKey(std::string_view keyword, ObjFileReader& reader) override;

private:
    void switchCommonResources(bool on);
    // The request ends with what it holds, and the set-up or the unit's processing stops with
    // the time it has left, counted at the efficiency factor it ran with, and asks anew.
    void endWork(double factor) override;

    int mode_ = processingMode;
};
