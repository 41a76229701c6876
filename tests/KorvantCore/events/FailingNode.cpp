/*
 * Connects a test object to its FailureManager and keeps the links between origins and derived
 * nodes in both directions. The manager finds derived profiles through collectDerivedManagers, and
 * the begin and end callbacks log the simulation time.
 */
#include "tests/KorvantCore/events/FailingNode.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

XQHRuntimeClass FailingNode::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "FailingNode",
                                                  sizeof(FailingNode)};

FailingNode::FailingNode(const char* name, FailingNode* origin, int kind)
    : NwObj(nullptr, modeDerive), failures(*this, origin ? &origin->failures : nullptr, kind),
      name_(name), origin_(origin) {
    if (origin)
        origin->derived_.push_back(this);
}

FailingNode::~FailingNode() {
    if (origin_)
        std::erase(origin_->derived_, this);
    // Derived nodes may outlive their origin; without this, originFailureManager would follow a
    // dangling pointer.
    for (FailingNode* node : derived_)
        node->origin_ = nullptr;
}

void FailingNode::deriveFrom(FailingNode& origin) {
    if (origin_)
        std::erase(origin_->derived_, this);
    origin_ = &origin;
    origin.derived_.push_back(this);
    // Runs last, when the links in both directions already show the new origin.
    failures.syncWithOrigin(origin.failures);
}

void FailingNode::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    for (FailingNode* node : derived_)
        managers.push_back(&node->failures);
}

void FailingNode::onFailureBegin(EventCtl* run) {
    // A begin reported without a controller is logged as -1.
    failedAt.push_back(run ? run->absoluteTime() : -1);
}

void FailingNode::onFailureEnd(EventCtl* run, Failure*, bool) {
    recoveredAt.push_back(run ? run->absoluteTime() : -1);
}

bool FailingNode::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("FailingNode");
    if (!NwObj::writeTo(writer))
        return false;
    failures.writeTo(writer);
    writer.endBlock();
    return true;
}

int FailingNode::readFrom(ObjFileReader& reader) {
    // A block that the failures do not take goes to the base class.
    while (reader.nextBlockKeyword())
        if (!failures.readFrom(reader))
            NwObj::readFrom(reader);
    return reader.textEnded() ? 0 : 1;
}
