// A frame's entrance or exit: inside a frame it stands for the connectors that reach the frame's
// icon from outside, so that walks along connectors find the real node behind it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/objects/Node.h"

#include <vector>

class KORVANT_CORE_API Interface : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    Interface(Interface* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // Position 0 stands for the interface: what lies behind each of its predecessor
    // connectors, in order.
    void collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list) override;

    // The node's record; exit settings that reading left unbound become linear.
    int readFrom(ObjFileReader& reader) override;
    // The node's members, then those of the exit settings.
    std::unique_ptr<MemberList> memberTable() override;

    // A new choice of exit at the start of a run.
    void simReset(EventCtl& controller) override;

    // The exit connector that leads the unit on, resolved to its real target connector: the
    // only one; with several the exit strategy chooses, for the unit when it is a moving unit.
    NwArc* chooseExitConnector(NwObj* unit);
    MatCarrierSelection& exitStrategy() { return exitStrategy_; }

private:
    MatCarrierSelection exitStrategy_;
};
