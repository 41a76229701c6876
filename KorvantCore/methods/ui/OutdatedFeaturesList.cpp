/*
 * Runs the search for outdated features and shows the results by name, reusing the list window if
 * there is one, followed by the list of outdated observers. The list keeps the order of the
 * features, so a row's position is the feature's index.
 */
#include "KorvantCore/methods/ui/OutdatedFeaturesList.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/OutdatedFeatures.h"
#include "KorvantCore/methods/ui/OutdatedObserversList.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "platform/ui/UiApplication.h"

#include <string>
#include <vector>

void OutdatedFeaturesList::searchAndShow() {
    COutdatedFeaturesDialog* dialog = COutdatedFeaturesDialog::instance();
    // The features the find-and-replace dialog steps through go with the search.
    if (dialog)
        dialog->closeFindReplaceDialog();
    OutdatedFeatures::search();
    // Without a user interface the search has still been done and its results can be read.
    if (!UiApplication::ensure())
        return;
    std::vector<std::u16string> names;
    for (const OutdatedFeature& feature : OutdatedFeatures::features())
        names.push_back(BaseDLL::toUnicodeString(feature.text));
    if (!dialog)
        dialog = new COutdatedFeaturesDialog;
    dialog->setEntries(names);
    dialog->show();
    dialog->raise();
    OutdatedObserversList::show();
}
