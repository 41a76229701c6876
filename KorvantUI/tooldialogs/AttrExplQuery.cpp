#include "KorvantUI/tooldialogs/AttrExplQuery.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

constexpr int frameLabelId = 0;

constexpr std::array<DialogControlRow, 4> queryRows = {{
    {frameLabelId, DialogControlKind::staticText, 0, 7, 104, 30, 10, u"Frame:"},
    {AttrExplQuery::frameId, DialogControlKind::placeholder, 0, 40, 102, 150, 12},
    {AttrExplQuery::includeSubframesId, DialogControlKind::placeholder, 0, 7, 120, 90, 12},
    {AttrExplQuery::includeMUsId, DialogControlKind::placeholder, 0, 110, 120, 90, 12},
}};
constexpr DialogTemplate queryLayout{AttrExplQuery::templateId, 0, 270, 140, queryRows};

} // namespace

AttrExplQuery::AttrExplQuery() : AttrExplGridPage(templateId, 7, actionInheritToggled) {
    DialogTemplates::add(queryLayout);
    setWindowTitle(QStringLiteral("Query"));
}

bool AttrExplQuery::OnInitDialog() {
    if (!frame.createControl(*this, frameId, 0) ||
        !includeSubframes.createControl(*this, includeSubframesId, 0) ||
        !includeMUs.createControl(*this, includeMUsId, 0))
        return false;
    includeSubframes.SetCheckBoxName(QStringLiteral("Include subframes"));
    includeMUs.SetCheckBoxName(QStringLiteral("Include MUs"));
    return AttrExplGridPage::OnInitDialog();
}

int AttrExplQuery::roomBelowGrid() const {
    return height() - frame.y() + 4;
}
