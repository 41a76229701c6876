#include "KorvantCore/tableedit/ui/TableEditorDialogs.h"

#include "KorvantCore/tableedit/ui/ListFileFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListGoToDlg.h"
#include "KorvantCore/tableedit/ui/ListPrintFormatDlg.h"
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

void TableEditorDialogs::openSearch(ObjLink* editor, const ListFinder::Settings& settings,
                                    bool replace) {
    auto* dialog = new ListSearchDlg(editor, replace);
    dialog->setSettings(settings);
    centreAndShow(*dialog);
}

ListDialogView* TableEditorDialogs::openGoTo(ObjLink* editor, const GoToFields& fields) {
    auto* dialog = new ListGoToDlg(editor, fields);
    centreAndShow(*dialog);
    return dialog;
}

ListDialogView* TableEditorDialogs::openPrintFormat(ObjLink* editor, std::uint8_t printFlags) {
    auto* dialog = new ListPrintFormatDlg(editor, printFlags);
    dialog->show();
    return dialog;
}

ListDialogView* TableEditorDialogs::openFileFormat(ObjLink* editor, const FileFields& fields) {
    auto* dialog = new ListFileFormatDlg(editor, fields);
    centreAndShow(*dialog);
    return dialog;
}

ListFormatView* TableEditorDialogs::openFormat(ObjLink* editor, const ListFormatFields& fields) {
    auto* dialog = new ListFormatDlg(editor, fields);
    centreAndShow(*dialog);
    return dialog;
}

void TableEditorDialogs::install() {
    static TableEditorDialogs dialogs;
    ListEditorDialogs::install(&dialogs);
}
