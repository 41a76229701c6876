#include "KorvantCore/api/PathExtensionUI.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/PathExtensionList.h"

VantrixAPI::PathExtensionUI::~PathExtensionUI() = default;

void VantrixAPI::PathExtensionUI::set(const PathExtensionUI& other) {
    *this = other;
}

void VantrixAPI::PathExtensionUI::set(const PathExtension& entry) {
    kind = entry.kind;
    name = BaseDLL::toUnicodeString(entry.name.c_str());
    displayText = BaseDLL::toUnicodeString(entry.displayText.c_str());
    visible = entry.visible ? 1 : 0;
    extra = entry.extra;
}

void VantrixAPI::PathExtensionUI::set(const PathExtensionList& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        invalidate();
        return;
    }
    set(list.at(static_cast<std::size_t>(index)));
}

void VantrixAPI::PathExtensionUI::invalidate() {
    name.clear();
    displayText.clear();
    kind = visible = extra = 0;
}
