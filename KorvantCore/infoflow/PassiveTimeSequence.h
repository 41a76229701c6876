// The plain time sequence: what sequence values of the method language and triggers keep their
// times in. It stands alone in a keyword text as the block "passiveTimeSequ".
#pragma once

#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/registry/ListFactory.h"

class KORVANT_CORE_API PassiveTimeSequence : public TimeSequence {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static const ListFactory::Registration factory;

    PassiveTimeSequence(const PassiveTimeSequence* prototype, int creationMode);
    // Its open dialog goes with it.
    ~PassiveTimeSequence() override;

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new PassiveTimeSequence(this, mode); }
    const char* classKeyword() const override { return "passiveTimeSequ"; }
    // Its times and values are edited with the restrictions of a time sequence.
    ListEditor* createEditor() override;
    // Its dialog, with the table and the start values; the table editor while no dialogs are
    // installed.
    bool openWindow() override;

    // The keys up to the block's closing brace.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    bool writeListFileBody(ObjFileWriter& writer) override { return TimeSequence::writeTo(writer); }

    // An empty shell whose reader fills it.
    static PassiveTimeSequence* createEmpty();
};
