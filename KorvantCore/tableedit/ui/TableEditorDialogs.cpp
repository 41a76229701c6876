/*
 * Opens the dialogs the table editors ask for, as the implementation behind ListEditorDialogs. The
 * two worksheet choices run modally and return the user's answer or nothing; the other dialogs are
 * modeless, get the editor's link and their starting values, and are shown before the call
 * returns. Except for the search dialog they are handed back as a view, through which the caller
 * goes on working with them.
 */
#include "KorvantCore/tableedit/ui/TableEditorDialogs.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/tableedit/ui/ListFileFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListGoToDlg.h"
#include "KorvantCore/tableedit/ui/ListPrintFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListSearchDlg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CStringEditSelection.h"
#include "KorvantUI/tooldialogs/CStringSelection.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The size is settled first, as the centring uses the dialog's own rectangle. A dialog of 400 by
// 200 over a window centred on (800, 500) has its middle at (199, 99) and moves to (601, 401).
// Without an active window the primary screen counts; without a screen the area is invalid and the
// dialog is not moved.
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

// "Worksheets", "Sheet name:"
constexpr std::uint32_t worksheetsTitle = 8811;
constexpr std::uint32_t sheetNameLabel = 8812;

std::vector<std::u16string> wideTexts(const std::vector<std::string>& texts) {
    std::vector<std::u16string> wide;
    for (const std::string& text : texts)
        wide.push_back(BaseDLL::toUnicodeString(text.c_str()));
    return wide;
}

std::u16string libraryText(std::uint32_t number) {
    return ResMessage::load(number).formatWide();
}

} // namespace

std::optional<std::size_t> TableEditorDialogs::chooseSheet(const std::vector<std::string>& names) {
    int selected = -1;
    // The dialog writes the chosen index into `selected` while it runs. It starts at -1, so
    // accepting without a choice counts like a cancel.
    CStringSelection dialog(wideTexts(names), selected, QApplication::activeWindow());
    dialog.setTitle(libraryText(worksheetsTitle));
    if (dialog.exec() != QDialog::Accepted || selected < 0)
        return std::nullopt;
    return static_cast<std::size_t>(selected);
}

std::optional<std::string> TableEditorDialogs::nameSheet(const std::vector<std::string>& names) {
    std::u16string name;
    CStringEditSelection dialog(wideTexts(names), name, QApplication::activeWindow());
    dialog.setTitle(libraryText(worksheetsTitle));
    dialog.setStaticTextEdit(libraryText(sheetNameLabel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as the dialog left it; only a cancel gives nothing.
    return BaseDLL::toUtf8String(name);
}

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
    // The static object lives to the end of the program, so the pointer handed over stays valid,
    // and a second call hands over the same object.
    static TableEditorDialogs dialogs;
    ListEditorDialogs::install(&dialogs);
}
