// The importer of the resources that a station's set-up needs, when its processing importer does
// not serve the set-up too. The set-up's time runs only while they are there; they go back when
// it ends.
#pragma once

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API ImpSetup : public ResImporter {
public:
    static constexpr std::uint32_t name = 8879;

    ImpSetup(Node& owner, const ImpSetup* origin, Way way) : ResImporter(owner, origin, way) {}
    // A set-up importer of its own for a station whose processing importer stops serving the
    // set-up: a duplicate of that importer's settings.
    ImpSetup(Node& owner, const ResImporter& processing);

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return setupKind; }
    std::uint32_t nameText() const override { return name; }
    const char* blockKeyword() const override { return "imp_setup"; }
    std::uint8_t activeSwitch() const override { return Node::setupImporterActive; }
    int usageKind() const override { return 1; }

    // The station begins the set-up the request was made for; workers still on their way
    // begin it when the last of them arrives.
    bool servicesComplete() override;
    // A resource taken back: the set-up stands with the time it has left until the request is
    // whole again; with everything released when one service goes, the request ends and the
    // set-up asks anew.
    void serviceWithdrawn(BrokerExporter& record) override;
    // The set-up is over: what it held goes back, through the release control when there is
    // one. False when it held nothing.
    bool finishJob(EventCtl* controller, MatToken* unit) override;
    // Everything goes back; a set-up whose end waited for it is over then.
    void releaseExporters() override;
    // The member "startSetup": the set-up runs now, while the request is whole; `restart`
    // forgets the time an interrupted set-up had left.
    bool startSetupWork(bool restart) override;
    bool startServedWork() override { return startSetupWork(false); }
    // The set-up's request is made now, the request control passed over.
    bool importFor(MatToken* unit, EventCtl* controller, int phase) override;

private:
    // The request ends with what it holds, and the set-up, which ran at the efficiency factor,
    // stands with its time left counted at it and asks anew.
    void endWork(double factor) override;
};
