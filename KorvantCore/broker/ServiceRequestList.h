// The broker's record of one importer's request: the importer it serves (which points back to
// it), the unit it is made for, the controller of the station's run, the set-up type it serves,
// when it began, which of the importer's alternatives was chosen and what it still has to
// obtain. The broker creates and destroys it; destroying it clears the importer's reference.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ImporterService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class EventCtl;
class MatToken;
class ObjLink;
class BrokerExporter;
class ResImporter;
class ServiceAlternative;

class KORVANT_CORE_API ServiceRequestList {
public:
    // Links the importer both ways; the start is the controller's absolute time (0 without).
    ServiceRequestList(ResImporter& importer, MatToken* unit, const char* settingUpFor,
                       EventCtl* controller);
    // Every exporter record it holds takes back its grants.
    ~ServiceRequestList();
    ServiceRequestList(const ServiceRequestList&) = delete;
    ServiceRequestList& operator=(const ServiceRequestList&) = delete;

    ResImporter& importer() const { return *importer_; }
    // The unit the request is made for; null when none or gone.
    MatToken* unit() const;
    // The request without a unit takes the one given.
    void setUnit(MatToken* unit);
    EventCtl* controller() const { return controller_; }
    const std::optional<std::string>& settingUpFor() const { return settingUpFor_; }
    double statTime() const { return statTime_; }
    void setStatTime(double time) { statTime_ = time; }

    // The alternative chosen for the request; -1 while none is.
    std::int32_t chosenIndex() const { return chosenIndex_; }
    bool hasValidChoice() const;
    // The sum of the chosen alternative's amounts; 0 while no valid one is chosen.
    std::int32_t chosenAlternativeAmount() const;
    void setChosenIndex(std::int32_t index) { chosenIndex_ = index; }
    // The records of the exporters that granted the request something, each once.
    const std::vector<BrokerExporter*>& mediatedExporters() const { return mediated_; }
    void addMediatedExporter(BrokerExporter& record);
    // Every record takes back its grants; the records, for the broker to offer them anew.
    std::vector<BrokerExporter*> takeMediatedExporters();
    // The record takes back its grants and leaves the request.
    void removeMediatedExporter(BrokerExporter& record);
    // Services taken back from the request that it still has to obtain.
    const std::vector<ImporterService>& requestedServices() const { return requestedServices_; }

private:
    ResImporter* importer_;
    ObjLink* unit_ = nullptr;
    EventCtl* controller_;
    std::optional<std::string> settingUpFor_;
    double statTime_ = 0;
    std::int32_t chosenIndex_ = -1;
    std::vector<ImporterService> requestedServices_;
    std::vector<BrokerExporter*> mediated_;
};
