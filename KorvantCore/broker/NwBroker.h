// The broker node that a user places in a frame: it owns one broker, to which the importers and
// exporters whose broker path names the node send their requests and offers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <memory>

class KeywordTable;

class KORVANT_CORE_API NwBroker : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    // The keys of the broker's block.
    static KeywordTable keywords;

    // A new broker, also from a template; none for the reader (mode 3 without template), which
    // makes one after the block.
    NwBroker(NwBroker* templateObject, int mode);
    ~NwBroker() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    ResBroker* resBroker() override { return broker_.get(); }

    // "NwBroker {", the node's keys, the broker's block "tolvanebrok", "}". A broker with
    // requests makes the writer refuse the file.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

private:
    void writeBrokerBlock(ObjFileWriter& writer) const;
    // False when the block holds a key the broker does not know; the broker read is dropped.
    bool readBrokerBlock(ObjFileReader& reader);

    std::unique_ptr<ResBroker> broker_;
};
