// A model object with failure profiles for the tests: it keeps its manager, forwards its
// failure events and run calls to it, and records when it becomes failed and recovers. Origins
// and derived objects are kept here, not through the object model's derivation.
#pragma once

#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/objects/NwObj.h"

#include <string>
#include <vector>

class FailingNode : public NwObj, public IFailureManager {
public:
    static XQHRuntimeClass myXQHRuntimeClass;

    // Derived from the origin when one is given, with the creation kind.
    FailingNode(const char* name, FailingNode* origin = nullptr, int kind = Failure::copyInherited);
    ~FailingNode() override;

    // The object's origin changes; its profiles follow the new one.
    void deriveFrom(FailingNode& origin);

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int) override { return new FailingNode(name_.c_str()); }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }

    FailureManager failures;
    EventCtl* controller = nullptr;
    bool paused = false;
    // Absolute times at which the object became failed and recovered.
    std::vector<double> failedAt;
    std::vector<double> recoveredAt;

    NwObj& getObject() override { return *this; }
    FailureManager& getFailureManager() override { return failures; }
    FailureManager* originFailureManager() override {
        return origin_ ? &origin_->failures : nullptr;
    }
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    void onFailureBegin(EventCtl* run) override;
    void onFailureEnd(EventCtl* run, Failure* profile, bool byOwnEvent) override;
    bool isPaused() const override { return paused; }
    EventCtl* eventController() override { return controller; }
    std::uint32_t seedNumber() const override { return 12; }

    bool accessMember(MemberAccess& request) override {
        return failures.accessMember(request) || NwObj::accessMember(request);
    }
    // The block "FailingNode" with the object's keys and its failures.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override {
        NwObj::relocate();
        failures.resolveLoadedLinks();
    }
    void afterLoad(int phase) override {
        failures.afterLoad(phase);
        NwObj::afterLoad(phase);
    }
    void simReset(EventCtl& run) override { failures.simReset(run); }
    void simInit(EventCtl& run) override { failures.scheduleInitialFailures(run); }
    void onEvent(EventRecord& record, EventCtl& run) override { failures.handleEvent(record, run); }
    void onEventRemoved(EventRecord& record) override { failures.eventRemoved(record); }

private:
    std::string name_;
    FailingNode* origin_;
    std::vector<FailingNode*> derived_;
};
