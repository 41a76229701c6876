// The one matching context of the process. Matching runs re-entrantly: granting a request tells
// its importer, whose station may ask for more at once, and giving capacity back may free an
// exporter while another one's capacity is being offered. While a mediation or an offer runs,
// requests, freed exporters and requests that lost an exporter are held back here; when the
// outermost of them ends, they are worked off last first, freed exporters first and new requests
// last, so that the waiting requests are served in their order before new ones are mediated.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class BrokerExporter;
class EventCtl;
class NwObj;
class MatToken;
class ObjLink;
class ResExporter;
class ResImporter;

class KORVANT_CORE_API BrokerMatching {
public:
    enum Activity : std::uint32_t {
        // A request is mediated.
        mediating = 0x1,
        // Freed capacity is offered to the waiting requests.
        matching = 0x2,
    };

    // Marks the activity for its lifetime; the outermost one works off what was held back.
    class Scope {
    public:
        explicit Scope(Activity activity);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Activity activity_;
        bool entered_;
    };

    // What a granted exporter tells its observers may delete it, the requesting station or
    // anything else: the objects kept meanwhile stay until the hold that was innermost when they
    // were kept ends, which gives up its uses, the last first.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::size_t mark_;
    };

    static BrokerMatching& context();

    // Kept until the innermost hold ends; only within one.
    void keep(NwObj& object);

    bool isMediating() const { return (activities_ & mediating) != 0; }
    bool isMatching() const { return (activities_ & matching) != 0; }
    // Whether requests and freed exporters are held back now.
    bool isBusy() const { return activities_ != 0; }

    // Held back until the running activity ends; an importer's request is made then at the
    // broker it is linked to at that time.
    void deferRequest(ResImporter& importer, EventCtl* controller, MatToken* unit,
                      const char* setupType);
    // Each record once; with `allowControl` false its broker's export control is not asked.
    void deferExporter(BrokerExporter& record, bool allowControl);
    // The importer's request, which lost what an exporter granted it, is matched again once the
    // running activity ends; each importer once.
    void deferRematch(ResImporter& importer);
    // The next request mediated is served by these exporters only and does not wait when they
    // cannot serve it; the mediation ends the restriction.
    void restrictTo(const std::vector<ResExporter*>& exporters);
    void clearRestriction();
    bool isRestricted() const { return restricted_; }
    // Whether mediation may take capacity from the exporter now.
    bool admits(const ResExporter& exporter) const;

    std::size_t deferredRequestCount() const { return requests_.size(); }
    std::size_t deferredExporterCount() const { return exporters_.size(); }
    std::size_t deferredRematchCount() const { return rematches_.size(); }

    // What is held back for a destroyed importer or exporter record goes.
    void forget(const ResImporter& importer);
    void forget(const BrokerExporter& record);
    // Idle, nothing held back: a model torn down mid-run leaves nothing behind.
    void reset();

private:
    struct DeferredRequest {
        ResImporter* importer;
        ObjLink* controller;
        ObjLink* unit;
        std::string setupType;
        bool hasSetupType;
    };
    struct DeferredExporter {
        BrokerExporter* record;
        bool allowControl;
    };

    BrokerMatching();
    static void release(DeferredRequest& request);
    // Runs what is held back, last first, until nothing is left.
    void workOff();

    std::uint32_t activities_ = 0;
    bool workingOff_ = false;
    std::vector<DeferredRequest> requests_;
    std::vector<DeferredExporter> exporters_;
    std::vector<ResImporter*> rematches_;
    std::vector<NwObj*> kept_;
    bool restricted_ = false;
    std::vector<ResExporter*> admitted_;
};
