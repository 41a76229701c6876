// The broker node that a user places in a frame: it owns one broker, to which the importers and
// exporters whose broker path names the node send their requests and offers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <memory>

class KeywordTable;
class MemberTable;
class TransientObject;

class KORVANT_CORE_API NwBroker : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    // The keys of the broker's block.
    static KeywordTable keywords;
    static MemberTable members;
    static constexpr std::uint32_t notAnImporterMessage = 8725;
    static constexpr std::uint32_t notAnExporterMessage = 8718;
    static constexpr std::uint32_t notATableMessage = 8754;
    static constexpr std::uint32_t invalidArgumentMessage = 8523;
    static constexpr std::uint32_t incompatibleValueMessage = 8048;
    static constexpr std::uint32_t notSupportedMessage = 8785;
    static constexpr std::uint32_t notGatheredMessage = 8749;

    // A new broker, from a template with the template's controls and statistics switch, set
    // here or followed as the mode gives; none for the reader (mode 3 without template), which
    // makes one after the block.
    NwBroker(NwBroker* templateObject, int mode);
    ~NwBroker() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    ResBroker* resBroker() override { return broker_.get(); }
    // The statistics count from the run's start.
    void simReset(EventCtl& controller) override;
    // The node's lines, then the broker's "Service Statistics" table.
    void printDocumentation(DocumentationPrinter& printer) override;
    // The statistics count the services offered when the run starts.
    void simInit(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // Not under the name of one of the broker's members.
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwBroker {", the node's keys, the broker's block "tolvanebrok" with its requests and
    // exporter records, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Once the derived brokers follow their origins, a control that follows none is set here.
    void afterLoad(int phase) override;
    // The broker's controls as their path values, then the other members.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

protected:
    // The controls the broker does not set itself are the origin broker's.
    void takeOriginSettings(Node& origin) override;

private:
    bool accessBrokerMember(std::int32_t id, MemberAccess& request);
    // A statistics member's value; 8749 while the broker gathers no statistics.
    void answerStatistic(std::int32_t id, TransientObject& result) const;
    void writeBrokerBlock(ObjFileWriter& writer) const;
    // False when the block holds a key the broker does not know, or a count that does not
    // match the text; the broker read is dropped.
    bool readBrokerBlock(ObjFileReader& reader);

    std::unique_ptr<ResBroker> broker_;
};
