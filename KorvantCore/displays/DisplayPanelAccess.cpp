#include "KorvantCore/displays/DisplayPanelAccess.h"

#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass DisplayPanelAccess::myXQHRuntimeClass = {&TolvaneObjectAccess::myXQHRuntimeClass, 0,
                                                         0, "DisplayPanelAccess",
                                                         sizeof(DisplayPanelAccess)};

DisplayPanelAccess::DisplayPanelAccess(NwIcon& icon) : TolvaneObjectAccess(&icon) {}

const XQHRuntimeClass* DisplayPanelAccess::getClass() const {
    return &myXQHRuntimeClass;
}

bool DisplayPanelAccess::accessMember(MemberAccess& request) {
    auto* icon = static_cast<NwIcon*>(target());
    if (!icon) {
        request.result->setError(deletedMessage, loadResourceStringUtf8(deletedMessage));
        return true;
    }
    return icon->ensureDisplayPanel().accessMember(request, *icon);
}

int DisplayPanelAccess::memberKind(const ZYQ_TableStringEntry* name) {
    return TolvaneObject::memberKind(name);
}

std::unique_ptr<MemberList> DisplayPanelAccess::memberTable() {
    return TolvaneObject::memberTable();
}

std::optional<std::string> DisplayPanelAccess::getPath() const {
    const TolvaneObject* icon = target();
    if (!icon)
        return std::string(deletedPath);
    std::string path = icon->getPath().value_or("");
    path += modelLanguage == memberGerman ? ".Anzeigetafel" : ".DisplayPanel";
    return path;
}
