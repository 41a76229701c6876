// The exporter node that a user places in a frame to offer a resource pool to a broker: it owns
// one exporter, which does the resource work, and adds the seed number its failure profiles
// draw from.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ExpResource;
class MemberTable;
class ResExporter;

class KORVANT_CORE_API NwExporter : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;
    static std::int32_t classNumber;

    // A derived node draws a new seed number, a copy keeps the template's; a new node gets an
    // exporter of its own and a new number. The reader's node (mode 3 without template) has
    // neither until its file or its loading gives them.
    NwExporter(NwExporter* templateObject, int mode);
    ~NwExporter() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    ExpResource* exporter() const { return exporter_.get(); }
    const ResExporter* resourceExporter() const override;
    ResExporter* getResExporter() override;
    // The exporter of the object when it is an exporter node; else null.
    static ResExporter* exporterOf(NwObj* object);
    std::uint32_t seed() const { return seed_; }

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // Not under a name of the node's, the failure profiles' or the shift link's members.
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // A broker node dropped alone onto the node becomes the exporter's broker: its name when it
    // lies in the node's frame, else its path. A path the exporter refuses (it holds grants)
    // or a broker without path leaves everything as it was; the drop is taken either way, with
    // the error sound when the path is refused, is empty or names no broker.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // "Sets the broker" for such a broker while the exporter would take its path.
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;
    static constexpr std::uint32_t setsTheBrokerHint = 8238;

    // "NwExporter {", the node's keys, the exporter's "exp_resource" block, "seed", "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // A node read without seed draws one; one read without exporter gets a new one.
    void afterLoad(int phase) override;

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The exporter's usage statistics start anew with the controller's.
    void resetStatistics(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void resetRandomStreams() override;
    // The shift calendar pauses the pool or holds it in unplanned time (kind 1 the pause).
    bool changeShiftState(int kind, bool on, double delay, bool initial) override;

protected:
    // The exporter takes every value it does not hold from the origin node's exporter.
    void takeOriginSettings(Node& origin) override;
    // Without origin, what the exporter inherited is its own.
    void becomeIndependent() override;

private:
    // The broker path a broker node dropped alone onto the node gives; none for other drops.
    std::optional<std::string> droppedBrokerPath(const std::vector<NwObj*>& dropped) const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void takeNewSeed();

    std::unique_ptr<ExpResource> exporter_;
    std::uint32_t seed_ = 0;
};
