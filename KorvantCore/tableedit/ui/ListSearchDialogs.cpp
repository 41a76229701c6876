#include "KorvantCore/tableedit/ui/ListSearchDialogs.h"

#include "KorvantCore/tableedit/ui/ListGoToDlg.h"
#include "KorvantCore/tableedit/ui/ListSearchDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void centreAndShow(QDialog& dialog) {
    dialog.adjustSize();
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry()
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect());
    if (area.isValid())
        dialog.move(area.center() - dialog.rect().center());
    dialog.show();
}

} // namespace

void ListSearchDialogs::openSearch(ObjLink* editor, const ListFinder::Settings& settings,
                                   bool replace) {
    auto* dialog = new ListSearchDlg(editor, replace);
    dialog->setSettings(settings);
    centreAndShow(*dialog);
}

ListGoToView* ListSearchDialogs::openGoTo(ObjLink* editor, const GoToFields& fields) {
    auto* dialog = new ListGoToDlg(editor, fields);
    centreAndShow(*dialog);
    return dialog;
}

void ListSearchDialogs::install() {
    static ListSearchDialogs dialogs;
    ListEditorDialogs::install(&dialogs);
}
