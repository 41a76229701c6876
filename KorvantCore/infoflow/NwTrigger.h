// The trigger object that a user places in a frame: a node holding one trigger, to which it
// passes the controller's reset, start and the trigger's events, its members (names the node
// does not know), its block in the model file and the settings derived triggers inherit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <memory>

class Trigger;

class KORVANT_CORE_API NwTrigger : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    // The context menu's commands: switch the trigger on or off, open its value table.
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 490;
    static constexpr std::int32_t activateCommand = 34389;
    static constexpr std::int32_t deactivateCommand = 34390;
    static constexpr std::int32_t openValueTableCommand = 34394;

    // Without template a new trigger (none in mode 3, for the reader); with one the trigger is
    // built from the template's in the same mode.
    NwTrigger(NwTrigger* templateObject, int mode);
    ~NwTrigger() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    Trigger& trigger() const { return *trigger_; }

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    // The trigger's block first, then the node's keywords up to the closing brace.
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // The tables it inherits from an object between it and the source become own; the value
    // table and the node follow; the source's trigger becomes the origin.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;
    // The value table finds its origin in the origin trigger's value table and passes its
    // shared parts to the value tables of the derived triggers.
    List* originList(List* list, const char* variableName) override;
    void propagateShared(List* list, const void* oldPointer, void* newPointer, int part) override;
    List* derivedList(const List& list, NwObj& derived) override;
    bool handleMenuCommand(std::int32_t command) override;
    // The value table in its editor: looked at only while it is computed from a combination.
    void openValueTable();

private:
    std::unique_ptr<Trigger> trigger_;
    // Set once the value table was opened: the value axis then follows whether its contents
    // are own.
    bool hearsValueTable_ = false;
};
