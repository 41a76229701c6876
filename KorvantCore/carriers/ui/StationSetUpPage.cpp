#include "KorvantCore/carriers/ui/StationSetUpPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QString>

#include <cstdint>
#include <limits>

namespace {

using Setting = MatCarrier::FlagSetting;

// The names of the two modes of the parts count (mode flag set, then clear) and of what the
// set-up depends on belong to the language resources, which this system does not take over:
// they are its own.
constexpr const char16_t* countModeNames[] = {u"After processing", u"Before processing"};
constexpr const char16_t* dependsOnNames[] = {u"Type", u"Type and attribute", u"Nothing"};
constexpr int dependsOnType = 0;
constexpr int dependsOnNothing = 2;

QString currentSetUp(const MatCarrier& carrier) {
    const auto& type = carrier.setUpType();
    const std::int32_t parts = carrier.partsSinceSetUp();
    return QString::asprintf("%s     (%ld %s)", type ? type->c_str() : "-",
                             static_cast<long>(parts), parts == 1 ? "part" : "parts");
}

int dependsOnEntry(const MatCarrier& carrier) {
    if (!carrier.flagSetting(Setting::setUpForType))
        return dependsOnNothing;
    return *carrier.setUpAttributeName() ? CSetup::entryWithName : dependsOnType;
}

// The count typed, 0 for none; a count beyond the range is the largest.
std::int32_t typedCount(const CSetup& page) {
    bool valid = false;
    const qulonglong count = page.partsCount.text().toULongLong(&valid);
    if (!valid)
        return 0;
    return count > static_cast<qulonglong>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(count);
}

} // namespace

void StationSetUpPage::fill(MatCarrier& carrier, CSetup& page) {
    if (QLabel* current = page.currentSetUp())
        current->setText(currentSetUp(carrier));
    page.automatic.WriteChBox(carrier.flagSetting(Setting::automaticSetUp),
                              carrier.ownsFlagSetting(Setting::automaticSetUp));
    page.onlyWhenEmpty.WriteChBox(carrier.flagSetting(Setting::setUpOnlyWhenEmpty),
                                  carrier.ownsFlagSetting(Setting::setUpOnlyWhenEmpty));
    const std::int32_t parts = carrier.setUpAfterParts();
    page.after()->setChecked(parts > 0);
    page.partsCount.setText(QString::number(parts));
    // A count written makes the count own; its inherit state comes after it.
    page.countInherit.SetChangeFlag(carrier.owns(MatCarrier::ownNPartsSetUp));
    QComboBox& mode = *page.countMode();
    mode.clear();
    for (const char16_t* name : countModeNames)
        mode.addItem(QString::fromUtf16(name));
    mode.setCurrentIndex(carrier.hasFlag(MatCarrier::nPartsSetUpMode) ? 0 : 1);
    page.dependsOn.ResetContent();
    for (const char16_t* name : dependsOnNames)
        page.dependsOn.AddString(name);
    // The page empties and keeps the name as the entries change: it is written last.
    const int entry = dependsOnEntry(carrier);
    page.dependsOn.SetCurSel(entry);
    page.dependsOnName.setText(entry == CSetup::entryWithName
                                   ? QString::fromUtf8(carrier.setUpAttributeName())
                                   : QString());
    page.dependsOn.SetChangeFlag(carrier.ownsFlagSetting(Setting::setUpForType));
    page.SetVisibleDoesSetup(carrier.isSettingUp());
    page.EnableDisableSetupAfterNParts();
}

void StationSetUpPage::apply(MatCarrier& carrier, CSetup& page) {
    bool on = false;
    bool own = false;
    page.automatic.ReadChBox(on, own);
    carrier.setFlagSetting(Setting::automaticSetUp, on, own);
    page.onlyWhenEmpty.ReadChBox(on, own);
    carrier.setFlagSetting(Setting::setUpOnlyWhenEmpty, on, own);
    const bool countOwn = page.countInherit.GetChangeFlag();
    carrier.setSetUpAfterParts(page.after()->isChecked() ? typedCount(page) : 0, countOwn);
    if (countOwn)
        carrier.setSetUpAfterPartsMode(page.countMode()->currentIndex() == 0);
    const long entry = page.dependsOn.GetCurSel();
    const bool dependsOwn = page.dependsOn.GetChangeFlag();
    const QByteArray name = entry == CSetup::entryWithName
                                ? page.dependsOnName.text().trimmed().toUtf8()
                                : QByteArray();
    carrier.setSetUpAttributeName(name.constData(), dependsOwn);
    if (entry >= 0)
        carrier.setFlagSetting(Setting::setUpForType, entry != dependsOnNothing, dependsOwn);
}
