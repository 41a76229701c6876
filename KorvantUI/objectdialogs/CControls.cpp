#include "KorvantUI/objectdialogs/CControls.h"

#include "KorvantUI/objectdialogs/SharedPages.h"

namespace {
constexpr std::string_view kPageClass = "CControls";
} // namespace

CControls::CControls(int templateId) : CBasePropertyPage(templateId) {
    setWindowTitle(SharedPages::tabTitle(kPageClass));
}

std::optional<QColor> CControls::getTabColor() const {
    return SharedPages::tabColor(kPageClass);
}
