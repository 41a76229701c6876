// The display panel of an icon object as a value of the method language: what the object's
// member "DisplayPanel" answers, so that the panel's own members can be read, written and
// called behind it. It stands for the object, and answers 8046 once the object is gone.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"

#include <optional>
#include <string>

class NwIcon;

class KORVANT_CORE_API DisplayPanelAccess : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    explicit DisplayPanelAccess(NwIcon& icon);

    const XQHRuntimeClass* getClass() const override;
    // The panel's members; any other name is none.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The object's path and ".DisplayPanel" (".Anzeigetafel" in a German model).
    std::optional<std::string> getPath() const override;
};
