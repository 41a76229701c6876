#include "KorvantUI/tooldialogs/AttrExplBuildingBlocks.h"

#include "KorvantUI/framework/DialogTemplate.h"

namespace {

constexpr DialogTemplate objectsLayout{AttrExplBuildingBlocks::templateId, 0, 270, 140, {}};

} // namespace

AttrExplBuildingBlocks::AttrExplBuildingBlocks()
    : AttrExplGridPage(templateId, 1, actionInheritToggled) {
    DialogTemplates::add(objectsLayout);
    setWindowTitle(QStringLiteral("Objects"));
}
