/*
 * Lists the outdated observers a search found and leads from an observer to the objects that carry
 * it. Everything is addressed by index into the shared observers list: show() fills the window in
 * that order, open() takes an observer's index, and showAt() adds the index of one of its holders.
 * Indices past the end are ignored.
 */
#include "KorvantCore/methods/ui/OutdatedObserversList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/OutdatedObservers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantUI/methodeditor/COutdatedObsDlg.h"
#include "KorvantUI/methodeditor/COutdatedObserversDialog.h"

#include <QString>

#include <string>
#include <vector>

void OutdatedObserversList::show() {
    const std::vector<OutdatedObs>& observers = OutdatedObservers::observers();
    if (observers.empty())
        return;
    std::vector<std::u16string> names;
    for (const OutdatedObs& observer : observers)
        names.push_back(BaseDLL::toUnicodeString(observer.name.getText()));
    COutdatedObserversDialog* dialog = COutdatedObserversDialog::instance();
    if (!dialog)
        dialog = new COutdatedObserversDialog;
    // The objects' window showed an entry of the list that goes.
    delete COutdatedObsDlg::instance();
    dialog->setEntries(names);
    dialog->show();
    dialog->raise();
}

void OutdatedObserversList::open(std::size_t observer) {
    const std::vector<OutdatedObs>& observers = OutdatedObservers::observers();
    if (observer >= observers.size())
        return;
    const OutdatedObs& entry = observers[observer];
    // Any other count, none included, goes to the window of objects.
    if (entry.holders.size() == 1) {
        showObserver(entry.holders.front());
        return;
    }
    std::vector<std::u16string> paths;
    // A holder whose object is gone still gets a row, "(?)", so that row n remains holders[n] for
    // showAt().
    for (ObjLink* holder : entry.holders) {
        auto* object = static_cast<NwObj*>(holder->getOLObject());
        paths.push_back(object ? BaseDLL::toUnicodeString(object->getPath().value_or("").c_str())
                               : u"(?)");
    }
    COutdatedObsDlg* dialog = COutdatedObsDlg::instance();
    if (!dialog)
        dialog = new COutdatedObsDlg;
    // The observer's index goes along with its name, since showAt() needs it besides the row.
    dialog->showObserver(static_cast<int>(observer), QString::fromUtf8(entry.name.getText()));
    dialog->setEntries(paths);
    dialog->show();
    dialog->raise();
}

void OutdatedObserversList::showAt(std::size_t observer, std::size_t object) {
    const std::vector<OutdatedObs>& observers = OutdatedObservers::observers();
    if (observer < observers.size() && object < observers[observer].holders.size())
        showObserver(observers[observer].holders[object]);
}

void OutdatedObserversList::showObserver(ObjLink* link) {
    // A null link and a link whose object is gone both end here without a dialog.
    if (auto* object = link ? static_cast<NwObj*>(link->getOLObject()) : nullptr)
        ObjectWindows::showDialog(*object);
}
