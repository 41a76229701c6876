// A group of a PLC emulator coupling as a value of the method language: what the group's name
// after the object's name answers, so that the group's items can be reached behind it by
// their aliases. It stands for the object, and answers 8046 once the object is gone.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <optional>
#include <string>

class NwPlcemu;

class KORVANT_CORE_API PlcemuGroupAccess : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    PlcemuGroupAccess(NwPlcemu& coupling, const ZYQ_TableString& group);

    const XQHRuntimeClass* getClass() const override;
    // The group's items by alias; any other name is none.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The object's path, "." and the group's name.
    std::optional<std::string> getPath() const override;

private:
    ZYQ_TableString group_;
};
