#include "KorvantCore/units/ui/ProductStatisticsPage.h"

#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

#include <QLabel>
#include <QString>

namespace {

void showProductFigure(CProdStat& page, int id, const QString& text) {
    if (QLabel* shown = page.value(id))
        shown->setText(text);
}

void showProductShare(CProdStat& page, int id, double share) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxPercent(*shown, share * 100);
}

bool ownsStatisticsSwitch(const MatToken& unit) {
    return unit.hasFlag(MatToken::ownStatistics) || !unit.origin();
}

} // namespace

void ProductStatisticsPage::fill(MatToken& unit, CProdStat& page) {
    page.statistics.WriteChBox(unit.statisticsOn(), ownsStatisticsSwitch(unit));
    const std::optional<MatToken::ProductStatistics> figures = unit.productStatistics();
    page.SetStatValuesVisible(figures.has_value());
    if (!figures)
        return;
    page.SetClassStatValuesVisible(unit.isClass());
    for (std::size_t category = 0; category < figures->totals.size(); ++category) {
        const auto area = static_cast<CProdStat::Area>(category);
        showProductShare(page, CProdStat::totalId(area), figures->totals[category]);
        for (std::size_t state = 0; state < figures->shares[category].size(); ++state)
            showProductShare(page, CProdStat::shareId(area, static_cast<CProdStat::State>(state)),
                             figures->shares[category][state]);
    }
    if (!unit.isClass())
        return;
    showProductFigure(page, CProdStat::amount, QString::number(figures->units));
    showProductFigure(page, CProdStat::deleted, QString::number(figures->deleted));
    if (QLabel* shown = page.value(CProdStat::averageLifespan))
        DialogFields::writeBoxTimeSeconds(*shown, figures->meanLifeSpan, true);
}
