#include "KorvantCore/methods/ui/OutdatedFeaturesList.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/OutdatedFeatures.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "platform/ui/UiApplication.h"

#include <string>
#include <vector>

void OutdatedFeaturesList::searchAndShow() {
    OutdatedFeatures::search();
    if (!UiApplication::ensure())
        return;
    std::vector<std::u16string> names;
    for (const OutdatedFeature& feature : OutdatedFeatures::features())
        names.push_back(BaseDLL::toUnicodeString(feature.text));
    COutdatedFeaturesDialog* dialog = COutdatedFeaturesDialog::instance();
    if (!dialog)
        dialog = new COutdatedFeaturesDialog;
    dialog->setEntries(names);
    dialog->show();
    dialog->raise();
}
