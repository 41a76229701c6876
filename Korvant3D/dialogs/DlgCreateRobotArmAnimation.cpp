/*
 * Offers the station pairs that still lack a robot-arm path and returns the one picked. The static
 * missingPairs works out the candidates, which the caller passes to the constructor; the list then
 * shows one row for each, in the same order. That shared order lets OnOK turn the row index
 * straight back into a pair.
 */
#include "Korvant3D/dialogs/DlgCreateRobotArmAnimation.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>

#include <array>
#include <optional>

namespace {

constexpr std::uint32_t pairFromDefaultText = 5673;
constexpr std::uint32_t pairToDefaultText = 5674;
constexpr std::uint32_t pairBetweenText = 5675;

constexpr std::array<DialogControlRow, 4> armPathRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 30, 8, u"Path:"},
    {DlgCreateRobotArmAnimation::pairId, DialogControlKind::comboBox, 0, 40, 7, 180, 100},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 113, 28, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 170, 28, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate armPathLayout{DlgCreateRobotArmAnimation::templateId, 0, 227, 49,
                                       armPathRows};

// Turns the empty name of the default orientation into the null that findArmPath is given for it.
// The pointer belongs to the string passed in, so it holds only while that string is unchanged.
const char* pairNameOrNull(const std::string& name) {
    return name.empty() ? nullptr : name.c_str();
}

} // namespace

std::vector<DlgCreateRobotArmAnimation::Pair>
DlgCreateRobotArmAnimation::missingPairs(const std::vector<std::string>& stations,
                                         const ArmPathList& paths) {
    // The default orientation differs from every station.
    std::vector<std::optional<std::string>> ends(stations.begin(), stations.end());
    // The empty optional stands for the default orientation, and coming last it is offered after
    // the stations. Stations A and B give A to B, A to default, B to A, B to default, default to A
    // and default to B; an existing path from A to B removes only the first, as direction counts.
    ends.emplace_back();
    std::vector<Pair> missing;
    for (const auto& from : ends)
        for (const auto& to : ends) {
            if (from == to)
                continue;
            Pair pair{from.value_or(""), to.value_or("")};
            if (findArmPath(paths, pairNameOrNull(pair.from), pairNameOrNull(pair.to)) < 0)
                missing.push_back(std::move(pair));
        }
    return missing;
}

QString DlgCreateRobotArmAnimation::pairText(const Pair& pair) {
    // Each direction to or from the default orientation has its own text with one name to insert;
    // only a pair of two stations fills in both.
    if (pair.from.empty())
        return QString::fromStdString(DialogMessage::text(pairFromDefaultText, {pair.to.c_str()}));
    if (pair.to.empty())
        return QString::fromStdString(DialogMessage::text(pairToDefaultText, {pair.from.c_str()}));
    return QString::fromStdString(
        DialogMessage::text(pairBetweenText, {pair.from.c_str(), pair.to.c_str()}));
}

DlgCreateRobotArmAnimation::DlgCreateRobotArmAnimation(std::vector<Pair> offered, QWidget* parent)
    : DlgBase(templateId, false, parent), offered_(std::move(offered)) {
    DialogTemplates::add(armPathLayout);
    setWindowTitle(QStringLiteral("Create Animation Path"));
}

void DlgCreateRobotArmAnimation::OnInitDialog() {
    DlgBase::OnInitDialog();
    if (auto* pairs = qobject_cast<QComboBox*>(control(pairId))) {
        pairs->clear();
        for (const Pair& pair : offered_)
            pairs->addItem(pairText(pair));
        // With nothing offered the index is -1, which OnOK refuses, so the dialog cannot be
        // accepted.
        pairs->setCurrentIndex(offered_.empty() ? -1 : 0);
    }
}

void DlgCreateRobotArmAnimation::OnOK() {
    const auto* pairs = qobject_cast<QComboBox*>(control(pairId));
    const int index = pairs ? pairs->currentIndex() : -1;
    if (index < 0 || index >= static_cast<int>(offered_.size()))
        return;
    chosen_ = offered_[static_cast<std::size_t>(index)];
    DlgBase::OnOK();
}
