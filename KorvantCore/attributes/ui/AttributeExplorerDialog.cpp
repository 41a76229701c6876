/*
 * Connects the attribute explorer object with its Qt windows. An event arrives in onDialogEvent,
 * which either runs the attribute viewer or wraps the open windows in a short-lived WindowPages
 * and lets the explorer read and fill them through that interface. Texts are UTF-8 on the
 * explorer's side and UTF-16 on the windows' side, converted in WindowPages and rowsOf. The viewer
 * that is running is shared through runningViewer, so events handled meanwhile can reach it.
 */
#include "KorvantCore/attributes/ui/AttributeExplorerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/attributes/AttributeExplorerPages.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/tooldialogs/AttrExplAttributes.h"
#include "KorvantUI/tooldialogs/AttrExplBuildingBlocks.h"
#include "KorvantUI/tooldialogs/AttrExplData.h"
#include "KorvantUI/tooldialogs/AttrExplQuery.h"
#include "KorvantUI/tooldialogs/AttrExplViewerDlg.h"
#include "KorvantUI/tooldialogs/AttributeExplorerDlg.h"

#include <QFileDialog>
#include <QRadioButton>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Not an owner: runViewer holds the viewer and sets this only for the time of its run; otherwise
// it is null.
AttrExplViewerDlg* runningViewer = nullptr;

using Grid = AttributeExplorerPages::Grid;
using Box = AttributeExplorerPages::Box;
using Choice = AttributeExplorerPages::Choice;
using Mode = AttributeList::Mode;

std::u16string unicode(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}

std::string utf8(const std::u16string& text) {
    return BaseDLL::toUtf8String(text);
}

// A cell that refused its text shows the text alone.
std::string withoutErrorSuffix(std::string text) {
    static constexpr std::array<std::string_view, 3> suffixes = {
        " : ERROR DATA TYPE!", " : ERROR FORMAT!", " : ERROR VALUE!"};
    // "12x : ERROR FORMAT!" becomes "12x". A text that contains " : ERROR " but ends in none of
    // the three suffixes stays whole.
    for (std::string_view suffix : suffixes)
        if (text.ends_with(suffix))
            return text.substr(0, text.find(" : ERROR "));
    return text;
}

// Copies from row 1 and column 1, leaving out index 0, so the cell at column 1, row 1 lands in
// rows[0][0]. A table with no used rows gives an empty result.
AttrExplGridPage::Rows rowsOf(const List& shown) {
    auto& table = const_cast<List&>(shown);
    AttrExplGridPage::Rows rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        rows.emplace_back();
        for (std::int32_t column = 1; column <= table.lastUsedColumn(); ++column) {
            List::CellText record{column, row};
            TransientObject value;
            table.getCellText(record, false, value);
            rows.back().push_back(unicode(withoutErrorSuffix(record.text ? record.text : "")));
        }
    }
    return rows;
}

// The window's pages and the open viewer for the length of one action; any may be missing.
class WindowPages final : public AttributeExplorerPages {
public:
    WindowPages(AttributeExplorerDlg* dialog, AttrExplViewerDlg* viewer)
        : data_(dialog ? dialog->dataPage() : nullptr), viewer_(viewer) {
        // The order must match the values of Grid, because gridOf uses them as indexes. Without a
        // dialog the pointers stay null and the methods fall back to their defaults.
        if (dialog)
            grids_ = {dialog->objectsPage(), dialog->attributesPage(), dialog->queryPage()};
        query_ = dialog ? dialog->queryPage() : nullptr;
    }

    void showMode(Mode mode, bool inherited) override {
        // The watch button stands for its group: the other two buttons are used without a test of
        // their own.
        if (!data_ || !data_->watch)
            return;
        data_->watch->setChecked(mode == Mode::watch);
        data_->edit->setChecked(mode == Mode::edit);
        data_->readOnly->setChecked(mode == Mode::readOnly);
        data_->modeInherit.SetCheck(inherited);
    }
    // Answers edit when there are no buttons to ask, and readOnly when neither watch nor edit is
    // checked.
    Mode chosenMode() const override {
        if (!data_ || !data_->watch)
            return Mode::edit;
        return data_->watch->isChecked()  ? Mode::watch
               : data_->edit->isChecked() ? Mode::edit
                                          : Mode::readOnly;
    }
    bool modeInherited() const override { return data_ && data_->modeInherit.GetCheck(); }

    void showBox(Box which, bool checked, bool own) override {
        if (CheckChCtrl* box = boxOf(which))
            box->WriteChBox(checked, own);
    }
    bool boxChecked(Box which) const override {
        const CheckChCtrl* box = boxOf(which);
        return box && box->GetCheckBox();
    }
    bool boxChanged(Box which) const override {
        const CheckChCtrl* box = boxOf(which);
        return box && box->GetChangeFlag();
    }

    void showChoice(Choice which, std::uint8_t position, bool own) override {
        if (ComboChCtrl* combo = comboOf(which)) {
            combo->SetCurSel(position);
            // Set after the selection, so that the flag ends as the caller wants it whatever
            // selecting does to it.
            combo->SetChangeFlag(own);
        }
    }
    // A missing box and a selection of 0 or below both answer 0, so callers cannot tell them
    // apart.
    std::uint8_t chosenPosition(Choice which) const override {
        ComboChCtrl* combo = comboOf(which);
        return combo && combo->GetCurSel() > 0 ? static_cast<std::uint8_t>(combo->GetCurSel()) : 0;
    }
    bool choiceChanged(Choice which) const override {
        ComboChCtrl* combo = comboOf(which);
        return combo && combo->GetChangeFlag();
    }

    void showComment(const std::string& text, bool inherited) override {
        if (!data_)
            return;
        data_->comment.SetEditField(unicode(text).c_str());
        // The change flag is the opposite of inherited: a comment of the object's own counts as
        // changed.
        data_->comment.SetChangeFlag(!inherited);
    }
    std::string typedComment() const override {
        return data_ ? data_->comment.GetEditFieldUtf8() : std::string();
    }
    // Without the data page the answer is false, that is, not inherited. The qualified call takes
    // the flag of ChangeCtrl itself, not one that a derived control declares under the same name.
    bool commentInherited() const override {
        return data_ && !data_->comment.ChangeCtrl::GetChangeFlag();
    }

    void showTable(Grid which, const List& table, bool inherited) override {
        if (AttrExplGridPage* page = gridOf(which))
            page->showRows(rowsOf(table), inherited);
    }
    bool tableInherited(Grid which) const override {
        const AttrExplGridPage* page = gridOf(which);
        return page && page->inherited();
    }
    // A page that is missing or not yet created gives no rows, just like an empty grid.
    GridRows gridRows(Grid which) const override {
        GridRows rows;
        if (AttrExplGridPage* page = gridOf(which))
            for (const std::vector<std::u16string>& cells : page->rows()) {
                rows.emplace_back();
                for (const std::u16string& cell : cells)
                    rows.back().push_back(utf8(cell));
            }
        return rows;
    }

    void showFrame(const std::string& path, bool own) override {
        if (!query_)
            return;
        query_->frame.SetEditField(unicode(path).c_str());
        query_->frame.SetChangeFlag(own);
    }
    std::string typedFrame() const override {
        return query_ ? query_->frame.GetEditFieldUtf8() : std::string();
    }
    bool frameChanged() const override {
        return query_ && query_->frame.ChangeCtrl::GetChangeFlag();
    }

    void showViewerKind(std::uint8_t kind) override {
        if (viewer_)
            viewer_->setKind(kind);
    }
    // Testing the sign before the cast keeps a kind of -1 from turning into 255; it answers 0, as
    // does a missing viewer.
    std::uint8_t viewerKind() const override {
        return viewer_ && viewer_->kind() > 0 ? static_cast<std::uint8_t>(viewer_->kind()) : 0;
    }
    void showViewerObject(const std::string& path) override {
        if (viewer_)
            viewer_->setObjectPath(unicode(path));
    }
    std::string viewerObject() const override {
        return viewer_ ? utf8(viewer_->objectPath()) : std::string();
    }
    void showAvailable(const std::vector<std::string>& names) override {
        if (viewer_)
            viewer_->setAvailable(unicodeNames(names));
    }
    void showChosen(const std::vector<std::string>& names) override {
        if (viewer_)
            viewer_->setChosen(unicodeNames(names));
    }
    std::vector<std::string> chosen() const override {
        std::vector<std::string> names;
        if (viewer_)
            for (const std::u16string& name : viewer_->chosen())
                names.push_back(utf8(name));
        return names;
    }
    // Replaces the rows of the attributes page and marks them as not inherited, in contrast to
    // showTable, where the caller decides.
    void showAttributeRows(const GridRows& rows) override {
        AttrExplGridPage* page = gridOf(Grid::attributes);
        if (!page)
            return;
        AttrExplGridPage::Rows shown;
        for (const std::vector<std::string>& cells : rows) {
            shown.emplace_back();
            for (const std::string& cell : cells)
                shown.back().push_back(unicode(cell));
        }
        page->showRows(shown, false);
    }

    // A cancelled file dialog gives an empty name, which the caller has to expect.
    std::u16string chooseFile(bool forExport) override {
        const QString file = forExport ? QFileDialog::getSaveFileName(nullptr, {}, {}, textFiles)
                                       : QFileDialog::getOpenFileName(nullptr, {}, {}, textFiles);
        return file.toStdU16String();
    }
    int chosenCodePage() const override { return utf8CodePage; }

private:
    static constexpr int utf8CodePage = 65001;
    static inline const QString textFiles = QStringLiteral("Text files (*.txt);;All files (*)");

    static std::vector<std::u16string> unicodeNames(const std::vector<std::string>& names) {
        std::vector<std::u16string> shown;
        for (const std::string& name : names)
            shown.push_back(unicode(name));
        return shown;
    }
    // The comment box lies on the data page, the other two on the query page, so one page can be
    // missing while the other still answers.
    CheckChCtrl* boxOf(Box which) const {
        switch (which) {
        case Box::showComment:
            return data_ ? &data_->showComment : nullptr;
        case Box::includeSubframes:
            return query_ ? &query_->includeSubframes : nullptr;
        case Box::includeMUs:
            return query_ ? &query_->includeMUs : nullptr;
        }
        return nullptr;
    }
    ComboChCtrl* comboOf(Choice which) const {
        if (!data_)
            return nullptr;
        // Every choice other than objectRepresentation leads to the attributes box, so a new
        // Choice value needs a case of its own here.
        return which == Choice::objectRepresentation ? &data_->showObjects : &data_->showAttributes;
    }
    // A page object can exist before its controls do. Such a page is treated as missing, so
    // showing does nothing and reading gives defaults.
    AttrExplGridPage* gridOf(Grid which) const {
        AttrExplGridPage* page = grids_[static_cast<std::size_t>(which)];
        return page && page->isCreated() ? page : nullptr;
    }

    // The page and viewer pointers are borrowed; they need to outlive only the one event this
    // object is made for.
    AttrExplData* data_;
    std::array<AttrExplGridPage*, 3> grids_{};
    AttrExplQuery* query_ = nullptr;
    AttrExplViewerDlg* viewer_;
};

CVantrixDialog* createExplorerDialog(NwObj& object) {
    return new AttributeExplorerDlg(object.getObjLink());
}

void runViewer(AttributeExplorer& explorer, CVantrixDialog* dialog) {
    // One viewer at a time: a further request while it runs is dropped, before a link is fetched
    // that would need its forgetIt.
    if (runningViewer)
        return;
    ObjLink* link = explorer.getObjLink();
    auto viewer = std::make_unique<AttrExplViewerDlg>(link, dialog);
    // Set before run, so that events raised during the run find the viewer, and cleared before the
    // viewer is destroyed at the end of the function.
    runningViewer = viewer.get();
    viewer->run();
    runningViewer = nullptr;
    link->forgetIt();
}

} // namespace

// Objects of other classes are ignored. The request for the viewer is handled here and never
// reaches the explorer; every other code is passed on.
void AttributeExplorerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* explorer = dynamic_cast<AttributeExplorer*>(&object);
    if (!explorer)
        return;
    if (code == AttrExplAttributes::actionShowAttributes) {
        runViewer(*explorer, dialog);
        return;
    }
    // The cast gives null when the event comes from a different dialog, such as the viewer; then
    // only the viewer's part of the pages works.
    WindowPages pages(dynamic_cast<AttributeExplorerDlg*>(dialog), runningViewer);
    explorer->onDialogEvent(code, pages);
}

// Null except while runViewer is inside the viewer's run; callers must not keep the pointer beyond
// that.
AttrExplViewerDlg* AttributeExplorerDialog::openViewer() {
    return runningViewer;
}

// Ties the explorer's class to the function that creates its dialog and to the one that handles
// its events.
void AttributeExplorerDialog::install() {
    ObjectDialogs::registerClass(
        {AttributeExplorer::Class(), createExplorerDialog, onDialogEvent, false});
}
