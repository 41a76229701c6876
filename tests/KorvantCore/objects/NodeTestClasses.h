// Concrete icon objects and nodes for the tests: the classes that make them concrete (stations,
// frames, connectors' own blocks) are built on top of these bases, so the tests bring their own.
// A test carrier records what its node passes on to it.
#pragma once

#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class TestIcon : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;

    explicit TestIcon(const char* name);
    TestIcon(TestIcon* templateObject, int mode) : NwIcon(templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new TestIcon(this, mode); }
};

// A node that reads and writes its whole block under the class keyword "TestNode".
class TestNode : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const ClassFactory::Registration factory;

    explicit TestNode(const char* name);
    TestNode(TestNode* templateObject, int mode) : Node(templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new TestNode(this, mode); }
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
};

// A carrier with the members "Capacity" and "PE" (place x, y: x * 100 + y; a place below 1 is an
// error, 8478), that records the simulation calls it receives.
class TestCarrier : public TolvaneObject {
public:
    TestCarrier();

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    std::int32_t capacity = 3;
    int resets = 0;
    std::vector<std::int32_t> eventTypes;

private:
    ZYQ_TableString capacityName_;
    ZYQ_TableString placeName_;
};
