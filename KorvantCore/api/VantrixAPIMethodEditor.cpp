// The facade's operations of the method editors: each reaches the core's editor behind the
// link the control holds.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/FindReplaceValues.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/methods/ui/MethodEditorFrames.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/util/PathVar.h"

#include <QWidget>

void VantrixAPI::OnEditorCreate(CMethodEditCtrlView* view) {
    if (view)
        MethodEditorFrames::viewCreated(*view);
}

bool VantrixAPI::OnEditorCommand(ObjLink* editor, unsigned command) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return !edit || edit->onCommand(command);
}

bool VantrixAPI::OnEditorUpdateCommandUI(ObjLink* editor, unsigned attribute, bool& enabled,
                                         bool& checked, bool& hasText, std::u16string& text) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    std::string menuText;
    if (!edit || !edit->updateCommandState(static_cast<int>(attribute), enabled, checked, menuText))
        return false;
    hasText = !menuText.empty();
    if (hasText)
        text = BaseDLL::ConvertToUnicode(menuText.c_str());
    return true;
}

bool VantrixAPI::IsEditorOpenObjCmdVisible(ObjLink* editor, int mode) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->objectUnderCursor(mode == MethodEdit::lookupIndirect
                                               ? MethodEdit::lookupIndirect
                                               : MethodEdit::lookupDirect) != nullptr;
}

void VantrixAPI::OnEditorUpdateTitle(ObjLink* editor, QWidget*, bool modified) {
    if (MethodEdit* edit = MethodEdit::fromLink(editor))
        edit->updateTitle(modified);
}

int VantrixAPI::EditorFindBreakPoint(ObjLink* editor, int line, bool instance) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit ? edit->findBreakPoint(line, instance) : -1;
}

bool VantrixAPI::OnEditorToggleBreakPoint(ObjLink* editor, int& line, bool instance, bool) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->toggleBreakPoint(line, instance);
}

bool VantrixAPI::OnEditorChangeBreakPoint(ObjLink* editor, int from, int& to, bool instance) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->changeBreakPoint(from, to, instance);
}

const char* VantrixAPI::GetObjPath(ObjLink* editor) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->core() ? edit->core()->getPathName() : nullptr;
}

int VantrixAPI::ReplaceInMethod(const char16_t* path, const FindReplaceValues& values,
                                bool& compileFailed) {
    if (!path)
        return 0;
    PathVar named;
    named.assignText(BaseDLL::toUtf8String(path).c_str());
    MethodCore* core = named.resolveMethod(NwObjFolder::rootFolder(), nullptr);
    return core ? core->replaceInMethod(values, compileFailed) : 0;
}

void VantrixAPI::EditorGetPathExtensionList(ObjLink* editor, int cursor, int& prefixLength,
                                            PathExtensionList*& list) {
    prefixLength = 0;
    list = nullptr;
    MethodEdit* edit = MethodEdit::fromLink(editor);
    if (!edit)
        return;
    std::size_t typed = 0;
    list = edit->pathExtensionsAt(cursor, typed, is3DOnlyModel());
    prefixLength = static_cast<int>(typed);
}

void VantrixAPI::EditorSetPathExtensionListValidity(ObjLink* editor, bool valid) {
    if (MethodEdit* edit = MethodEdit::fromLink(editor))
        edit->setCompletionValid(valid);
}

bool VantrixAPI::EditorIsTooltipToBeOpened(ObjLink* editor, int cursor, char16_t character,
                                           std::u16string& text, int& nameEnd) {
    text.clear();
    nameEnd = 0;
    MethodEdit* edit = MethodEdit::fromLink(editor);
    std::string shown;
    std::size_t end = 0;
    if (!edit || !edit->completionTooltip(cursor, character, is3DOnlyModel(), shown, end))
        return false;
    // The name's end counted in the wide text's units.
    text = BaseDLL::toUnicodeString(shown.substr(0, end).c_str());
    nameEnd = static_cast<int>(text.size());
    text += BaseDLL::toUnicodeString(shown.substr(end).c_str());
    return true;
}

std::unique_ptr<VantrixAPI::PathExtensionUI> VantrixAPI::EditorCreatePathExtensionUI() const {
    return std::make_unique<PathExtensionUI>();
}

int VantrixAPI::EditorGetPathExtensionListSize(const PathExtensionList* list) const {
    return list ? static_cast<int>(list->size()) : 0;
}

int VantrixAPI::GetNumVisiblePathExtensions(const PathExtensionList* list, int line) const {
    return list ? static_cast<int>(list->countAtLine(line)) : 0;
}

void VantrixAPI::EditorFillPathExtensionListbox(PathExtensionList* list,
                                                const PathExtensionFilter& filter, int line,
                                                std::vector<std::u16string>& listBox) {
    if (!list)
        return;
    listBox.reserve(listBox.size() + list->size());
    list->applyFilter(filter, line, is3DOnlyModel());
    for (std::size_t index = 0; index < list->size(); ++index) {
        const PathExtension& entry = list->at(index);
        if (entry.visible)
            listBox.push_back(BaseDLL::toUnicodeString(entry.displayText.c_str()));
    }
}
