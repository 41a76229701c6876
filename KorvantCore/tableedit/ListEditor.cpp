#include "KorvantCore/tableedit/ListEditor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

XQHRuntimeClass ListEditor::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                 "ListEditor", sizeof(ListEditor)};

namespace {

std::vector<ListEditor*>& openEditors() {
    static std::vector<ListEditor*> editors;
    return editors;
}

} // namespace

const XQHRuntimeClass* ListEditor::getClass() const {
    return &myXQHRuntimeClass;
}

ListEditor* ListEditor::open(List& list) {
    if (ListEditor* editor = findForList(&list)) {
        editor->activateFrame();
        return editor;
    }
    ListEditorWindows* windows = ListEditorWindows::installed();
    if (CommandLineOptions::noMessageBox() || !windows || !UiApplication::ensure())
        return nullptr;
    auto* editor = new ListEditor(list);
    openEditors().push_back(editor);
    list.setOwnershipFlag(List::modifiedInEditorFlag, false);
    list.setStateFlag(List::gridDialogFlag, true);
    editor->window_ = windows->open(editor->getObjLink());
    editor->layout();
    return editor;
}

ListEditor* ListEditor::findForList(const List* list) {
    auto found = std::find_if(openEditors().begin(), openEditors().end(),
                              [list](const ListEditor* editor) { return editor->list_ == list; });
    return found == openEditors().end() ? nullptr : *found;
}

ListEditor* ListEditor::fromLink(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    if (!object)
        return nullptr;
    if (object->isKindOf(ListEditor::Class()))
        return static_cast<ListEditor*>(object);
    return object->isKindOf(List::Class()) ? findForList(static_cast<List*>(object)) : nullptr;
}

void ListEditor::discard(ListEditor* editor) {
    std::erase(openEditors(), editor);
    delete editor;
}

void ListEditor::closeAll() {
    for (ListEditor* editor : std::exchange(openEditors(), {}))
        delete editor;
}

void ListEditor::listDeleted(const List& list) {
    if (ListEditor* editor = findForList(&list)) {
        editor->list_ = nullptr;
        discard(editor);
    }
}

std::size_t ListEditor::openCount() {
    return openEditors().size();
}

ListEditor::ListEditor(List& list) : list_(&list) {}

ListEditor::~ListEditor() {
    if (window_)
        window_->release();
    if (!list_)
        return;
    list_->setStateFlag(List::gridDialogFlag, false);
    if (list_->ownershipFlags() & List::releaseOnCloseFlag)
        list_->releaseFrom(nullptr);
}

// Editing

void ListEditor::setEditText(const char16_t* text) {
    editText_ = text ? text : u"";
    editPending_ = true;
    if (window_)
        window_->setEditText(editText_);
}

void ListEditor::commitEdit() {
    if (!editPending_ || !list_)
        return;
    editPending_ = false;
    const char* typed = BaseDLL::ConvertToUtf8(editText_.c_str());
    std::string text = typed ? typed : "";
    List::CellText record{currentColumn_, currentRow_};
    TransientObject current;
    list_->getCellText(record, formulaMode_, current);
    if (std::strcmp(record.text, text.c_str()) == 0)
        return;
    record.text = text.c_str();
    if (list_->setCellText(record, formulaMode_, true))
        list_->setOwnershipFlag(List::modifiedInEditorFlag, true);
    fitGridSize();
    showCell(currentColumn_, currentRow_);
}

void ListEditor::moveTo(std::int32_t column, std::int32_t row) {
    commitEdit();
    currentColumn_ = std::max(column, 1);
    currentRow_ = std::max(row, 1);
    loadCurrentCell();
    if (window_) {
        window_->setCurrentCell(currentColumn_, currentRow_);
        window_->setEditText(editText_);
    }
}

void ListEditor::moveBox(int key, bool shift) {
    std::int32_t column = currentColumn_;
    std::int32_t row = currentRow_;
    switch (key) {
    case keyReturn:
        row += shift ? -1 : 1;
        break;
    case keyTab:
        column += shift ? -1 : 1;
        break;
    case keyUp:
        --row;
        break;
    case keyDown:
        ++row;
        break;
    case keyLeft:
        --column;
        break;
    case keyRight:
        ++column;
        break;
    default:
        return;
    }
    moveTo(column, row);
}

void ListEditor::close() {
    commitEdit();
    List* list = std::exchange(list_, nullptr);
    if (list)
        list->closeGridDialog();
    discard(this);
}

void ListEditor::activateFrame() {
    if (window_)
        window_->activate();
}

// The window's contents

void ListEditor::layout() {
    if (const std::optional<std::string> path = list_->getPath(); path && !path->empty())
        window_->setTitle(*path);
    fitGridSize();
    const ListFormat* format = list_->format();
    const bool named = format && format->hasColumnIndex();
    const int columns = window_->columnCount();
    const int rows = window_->rowCount();
    for (std::int32_t column = 1; column <= columns; ++column) {
        window_->setColumnTitle(column,
                                named ? cellText(column, 0, false)
                                      : BaseDLL::toUnicodeString(std::to_string(column).c_str()));
        for (std::int32_t row = 1; row <= rows; ++row)
            showCell(column, row);
    }
    loadCurrentCell();
    window_->setCurrentCell(currentColumn_, currentRow_);
    window_->setEditText(editText_);
    activateFrame();
}

void ListEditor::fitGridSize() {
    if (!window_)
        return;
    const ListFormat* format = list_->format();
    std::int32_t rows = list_->lastUsedRow() + 1;
    if (format && format->maxRow() > 0)
        rows = format->maxRow();
    window_->setGridSize(list_->columnCount(), std::max(rows, 1));
}

void ListEditor::showCell(std::int32_t column, std::int32_t row) {
    if (window_)
        window_->setCellText(column, row, cellText(column, row, false));
}

std::u16string ListEditor::cellText(std::int32_t column, std::int32_t row, bool raw) {
    List::CellText record{column, row};
    TransientObject value;
    list_->getCellText(record, raw, value);
    return BaseDLL::toUnicodeString(record.text);
}

void ListEditor::loadCurrentCell() {
    List::CellText record{currentColumn_, currentRow_};
    TransientObject value;
    list_->getCellText(record, true, value);
    formulaMode_ = (record.flags & List::formulaFlag) != 0;
    editText_ = BaseDLL::toUnicodeString(record.text);
}
