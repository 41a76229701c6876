// The table editor's exchange of its list with files the user chooses.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListExcelExchange.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "platform/storage/CompoundFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// "Excel Workbook (*.xlsx)|...|Excel 97-2003 Workbook (*.xls)|*.xls|All Files (*.*)|*.*||"
constexpr std::uint32_t excelFilesFilter = 8795;
// "Excel 97-2003 Workbook (*.xls)|*.xls|Object Files (*.obj)|*.obj|All Files (*.*)|*.*||"
constexpr std::uint32_t importFilesFilter = 8789;

} // namespace

void ListEditor::exportExcelFile() {
    commitEdit();
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    FileTypeDialog files(FileTypeDialog::Mode::save, excelFilesFilter);
    if (!list_ || !dialogs || !files.doModal())
        return;
    // Without a spreadsheet program the workbook is written in the 97-2003 format, under the
    // extension of that format whichever the dialog gave.
    const std::filesystem::path path = ListExcelExchange::nameOfWrittenFormat(files.path());
    const std::optional<std::string> sheet =
        dialogs->nameSheet(ListExcelExchange::sheetNames(path));
    if (!sheet || sheet->empty())
        return;
    ListExcelExchange::writeExcelFile(*list_, path, *sheet, nullptr, false);
}

void ListEditor::importFile() {
    commitEdit();
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    FileTypeDialog files(FileTypeDialog::Mode::open, importFilesFilter);
    if (!list_ || !dialogs || !files.doModal())
        return;
    if (CompoundFile::isCompoundFile(files.path()))
        ListExcelExchange::readExcelFile(*list_, files.path(), {}, nullptr, false,
                                         [dialogs](const std::vector<std::string>& names) {
                                             return dialogs->chooseSheet(names);
                                         });
    else if (list_->readListFile(files.path(), nullptr, false))
        list_->notifyChanged(-1, -1, List::cellWriteKinds);
}
