/*
 * Registers the layout and builds one check control and four distribution controls on its
 * placeholders. The four are handled by index, so the table of ids and the array of controls must
 * keep the same order.
 */
#include "KorvantUI/objectdialogs/pages/CGeneratorTimes.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

// The first row carries its own text and needs no separate label; the other four take a label and
// a field each, which makes 9 entries.
constexpr std::array<DialogControlRow, 9> generatorTimesRows = {{
    {CGeneratorTimes::activeId, DialogControlKind::placeholder, 0, 7, 7, 100, 12, u"Active"},
    {5456, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Start:"},
    {CGeneratorTimes::startId, DialogControlKind::placeholder, 0, 80, 25, 170, 12},
    {5457, DialogControlKind::staticText, 0, 7, 43, 70, 10, u"Stop:"},
    {CGeneratorTimes::stopId, DialogControlKind::placeholder, 0, 80, 41, 170, 12},
    {5458, DialogControlKind::staticText, 0, 7, 59, 70, 10, u"Interval:"},
    {CGeneratorTimes::intervalId, DialogControlKind::placeholder, 0, 80, 57, 170, 12},
    {5459, DialogControlKind::staticText, 0, 7, 75, 70, 10, u"Duration:"},
    {CGeneratorTimes::durationId, DialogControlKind::placeholder, 0, 80, 73, 170, 12},
}};
constexpr DialogTemplate generatorTimesLayout{CGeneratorTimes::templateId, 0, 268, 130,
                                              generatorTimesRows};

// Position i belongs to times[i]: index 2 is the interval in both. Reordering one alone would put
// a control on another time's row.
constexpr int timeIds[] = {CGeneratorTimes::startId, CGeneratorTimes::stopId,
                           CGeneratorTimes::intervalId, CGeneratorTimes::durationId};

} // namespace

CGeneratorTimes::CGeneratorTimes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(generatorTimesLayout);
    setWindowTitle(QStringLiteral("Times"));
}

bool CGeneratorTimes::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0))
        return false;
    // The bound must match the length of both arrays.
    for (int i = 0; i < 4; ++i)
        if (!times[i].createControl(*this, timeIds[i], 0))
            return false;
    return true;
}
