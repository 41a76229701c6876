// The importer of the repair crews that end a station's failures. The failure's duration runs
// only while the crews are there: the station asks for them when it fails and gives them back
// when the failure ends.
#pragma once

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API ImpDisrupt : public ResImporter {
public:
    static constexpr std::uint32_t name = 8194;
    // What a repair's request is booked as.
    static constexpr int repairMode = 3;

    ImpDisrupt(Node& owner, const ImpDisrupt* origin, Way way) : ResImporter(owner, origin, way) {}

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return failureKind; }
    std::uint32_t nameText() const override { return name; }
    const char* blockKeyword() const override { return "imp_disrupt"; }
    std::uint8_t activeSwitch() const override { return Node::failureImporterActive; }
    int usageKind() const override { return repairMode; }

    // The repair starts once every granted crew is ready.
    bool servicesComplete() override;
    // A crew taken back: the repair stands with the time it has left until the request is
    // whole again; with everything released when one service goes, the request ends and the
    // failed station asks anew.
    void serviceWithdrawn(BrokerExporter& record) override;
    // The crews go back (through the release control when there is one): true. A request that
    // got nothing yet is not needed any more and ends; false.
    bool finishJob(EventCtl* controller, MatToken* unit) override;
    // The member "startProcessing": the repair runs now, while the request is whole.
    bool startMainWork() override;
    // The repair's request is made now, the request control passed over.
    bool importFor(MatToken* unit, EventCtl* controller, int phase) override;

private:
    // The request ends with what it holds, and a failed station asks for its crews anew.
    void endRepairRequest();
    // A repair stands without its crews whatever pace it ran at.
    void endWork(double) override { endRepairRequest(); }
};
