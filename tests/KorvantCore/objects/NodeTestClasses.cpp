/*
 * Gives the tests an icon object, a node and a carrier that they can create, derive, save, load
 * and query. The node wraps what its base writes in a block under its own keyword, and reads such
 * a block back one keyword at a time. The carrier answers two member names and logs the simulation
 * calls it gets, so a test can check what reached it.
 */
#include "tests/KorvantCore/objects/NodeTestClasses.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"


XQHRuntimeClass TestIcon::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "TestIcon",
                                               sizeof(TestIcon)};
XQHRuntimeClass TestNode::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "TestNode",
                                               sizeof(TestNode)};
const ClassFactory::Registration TestNode::factory = {
    "TestNode", "TestNode", [](int mode) -> NwObj* { return new TestNode(nullptr, mode); }};

TestIcon::TestIcon(const char* name) : NwIcon(nullptr, modeDerive) {
    setName(name, 4);
}

TestNode::TestNode(const char* name) : Node(nullptr, modeDerive) {
    setName(name, 4);
}

bool TestNode::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("TestNode");
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int TestNode::readFrom(ObjFileReader& reader) {
    // The bases read what they know and leave the rest; the block ends at its brace.
    while (reader.nextBlockKeyword())
        Node::readFrom(reader);
    return 0;
}

TestCarrier::TestCarrier() : capacityName_("Capacity"), placeName_("PE") {}

// The return value says whether the name was handled, not whether the access worked: a bad place
// returns true with the error in the result.
bool TestCarrier::accessMember(MemberAccess& request) {
    // Assigning to the place skips this branch, fails the name test below and returns false, so
    // the place can only be read.
    if (request.name == placeName_.getEntry() && request.mode != MemberAccess::assignment) {
        std::int32_t place = 0;
        for (std::int32_t i = 0; i < request.argumentCount; ++i) {
            std::int32_t index = request.arguments[i]->getInteger();
            if (index < 1) {
                request.result->setErrorId(8478);
                return true;
            }
            // Arguments 3 and 7 give 3, then 3 * 100 + 7 = 307; without arguments the place stays
            // 0.
            place = place * 100 + index;
        }
        request.result->setInteger(place);
        return true;
    }
    if (request.name != capacityName_.getEntry())
        return false;
    if (request.mode == MemberAccess::assignment)
        capacity = request.assigned->getInteger();
    else
        request.result->setInteger(capacity);
    return true;
}

int TestCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return name == capacityName_.getEntry() || name == placeName_.getEntry() ? memberValue
                                                                             : memberNone;
}

void TestCarrier::simReset(EventCtl&) {
    ++resets;
}

void TestCarrier::onEvent(EventRecord& record, EventCtl&) {
    eventTypes.push_back(record.type);
}
