// The input/output buffer block: a one-place carrier of capacity 4 holding an input/output
// buffer element, and the inheritable setting "ShowFillLevel", whether the icon shows the fill
// level.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"

class KORVANT_CORE_API NwIOBuffer : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    enum MemberRow : std::int32_t { rowShowFillLevel = 1 };

    // With a template, a copy in the mode; without one, a fresh buffer of capacity 4 showing its
    // fill level (mode 3: an empty shell for the reader, the setting shown but not owned).
    NwIOBuffer(NwIOBuffer* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "iobuffer {", the node's keys, "ShowFillLevel" while owned, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A block without origin owns its setting.
    void afterLoad(int phase) override;

    bool showsFillLevel() const { return showFillLevel_; }
    bool ownsShowFillLevel() const { return showFillLevelOwn_; }
    // Owned from now on; the derived buffers that follow take it.
    void setShowFillLevel(bool on);

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool usesExitStrategy() const override { return true; }
    bool offersEntranceControlBeforeActions() const override { return true; }

private:
    void applyShowFillLevel(bool on);

    bool showFillLevel_ = true;
    bool showFillLevelOwn_ = true;
};
