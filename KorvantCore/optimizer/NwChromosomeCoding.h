// The frame object that defines one coding of a genetic-algorithm optimisation: a node whose
// content is the coding table. The method language reaches the coding's members through it;
// the optimisation's task table and every chromosome name it by path. The four codings differ
// only in the data of their `Kind`.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"

#include <memory>

class ChromosomeCoding;

class KORVANT_CORE_API NwChromosomeCoding : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    struct Kind {
        const char* keyword;
        std::int32_t iconNameId;
        std::unique_ptr<ChromosomeCoding> (*create)(int mode);
    };

    // Without template and unless about to be read (mode 3), a new coding of the kind owned by
    // this object; from a template the coding is copied in the mode, as every content.
    NwChromosomeCoding(const Kind& kind, NwChromosomeCoding* templateObject, int mode);

    ChromosomeCoding* coding() const;

    // A coding takes no part in the flow: never counted among the unconnected objects.
    bool isUnconnected() const override { return false; }
    // "<keyword> {", the node's keywords with the coding's block, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

private:
    const Kind& kind_;
};
