// The method core's link to its editor: finding, opening, loading and closing it, the commands
// that change the core, and the breakpoints the editors show.
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/methods/MethodEditorWindows.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The size of the last method attribute's editor that closed, which the next one takes.
std::optional<std::pair<int, int>> attributeEditorSize;

// The editors of the core and of every core inheriting its source reload their breakpoints.
void reloadBreakpointEditors(MethodCore& core) {
    // A core without an open editor doesn't end the walk, since a core derived from it may still
    // have one.
    if (MethodEdit* editor = core.findEditor())
        editor->loadBreakPoints();
    // A derived core with its own source is skipped with everything below it: those cores take
    // their source, and with it their class breakpoints, from there or further down.
    for (MethodCore* derived : core.derivedCores())
        if (!derived->ownsSource())
            reloadBreakpointEditors(*derived);
}

} // namespace

// Starting at the source owner also reaches the cores that inherit beside this one. Without a
// source owner, the walk covers this core and those below it.
void MethodCore::notifyBreakpointEditors() {
    MethodCore* owner = sourceOwner();
    reloadBreakpointEditors(owner ? *owner : *this);
}

// A core held by an attribute has no `Method`, so it never counts as internal.
bool MethodCore::isInternal() const {
    const Method* own = method();
    return own && own->internalKind() != Method::Internal::none;
}

// The search runs first because it proves the entry exists; the lookups below use their result
// without testing it. On success `line` is moved to the statement: with a statement at 10 and none
// at 11 or 12, a request for 12 removes the breakpoint at 10 and leaves 10 in `line`.
bool MethodCore::deleteBreakpoint(std::int32_t& line, bool instance) {
    std::int32_t statementLine = findBreakpoint(line, instance);
    if (statementLine < 0)
        return false;
    line = statementLine;
    std::int64_t cell = 0;
    // Called again only for `cell`, which the search does not hand out.
    breakpointLine(line, cell);
    // The last entry overwrites the removed one, so the order of the list is not kept. The marker
    // stays in the code, which may be shared with cores that have instance breakpoints of their
    // own at this line.
    if (instance) {
        auto found =
            std::find_if(instanceBreakpoints_.begin(), instanceBreakpoints_.end(),
                         [line](const InstanceBreakpoint& each) { return each.line == line; });
        *found = instanceBreakpoints_.back();
        instanceBreakpoints_.pop_back();
        // Swapping with an empty vector gives the storage back, which clear() would not have to
        // do.
        if (instanceBreakpoints_.empty())
            std::vector<InstanceBreakpoint>().swap(instanceBreakpoints_);
        if (MethodEdit* editor = findEditor())
            editor->loadBreakPoints();
        return true;
    }
    // Not null here: the search found the line in this owner's list.
    MethodCore* owner = sourceOwner();
    std::vector<std::int32_t>& lines = *owner->classBreakpoints_;
    lines.erase(std::find(lines.begin(), lines.end(), line));
    // An empty list is not kept, as null stands for no class breakpoints. Inheriting cores hold
    // the same pointer, so all of them have to drop it together with the owner.
    if (lines.empty()) {
        delete owner->classBreakpoints_;
        owner->forgetSharedClassBreakpoints();
    }
    // Instance breakpoints at the line still stop.
    owner->setMarker(cell, static_cast<std::uint8_t>(Opcode::EndStatementAtBreakpoint),
                     {static_cast<std::uint8_t>(Opcode::EndStatementHalt)});
    reloadBreakpointEditors(*owner);
    return true;
}

// The line is first mapped to its statement, so both lists are compared by statement lines only. A
// core that does not compile gives -1 for either kind, even if breakpoints are recorded.
std::int32_t MethodCore::findBreakpoint(std::int32_t line, bool instance) {
    std::int64_t cell = 0;
    std::int32_t statementLine = breakpointLine(line, cell);
    if (statementLine < 0)
        return -1;
    if (instance) {
        bool set = std::any_of(
            instanceBreakpoints_.begin(), instanceBreakpoints_.end(),
            [statementLine](const InstanceBreakpoint& each) { return each.line == statementLine; });
        return set ? statementLine : -1;
    }
    // Class breakpoints are looked up at the source owner; a missing owner or a null list means
    // that none is set.
    MethodCore* owner = sourceOwner();
    const std::vector<std::int32_t>* lines = owner ? owner->classBreakpoints_ : nullptr;
    return lines && std::find(lines->begin(), lines->end(), statementLine) != lines->end()
               ? statementLine
               : -1;
}

// The flag spares the table lookup for cores without an editor. It must therefore change together
// with the table entry, or an entered editor would not be found.
MethodEdit* MethodCore::findEditor() const {
    return (flags_ & flagInEditor) ? MethodEdit::of(*this) : nullptr;
}

bool MethodCore::openEditor() {
    if (MethodEdit* editor = findEditor()) {
        editor->activate();
        return true;
    }
    // Without installed editor windows nothing can open and the answer is false. The remembered
    // size is passed for attribute methods only, and is empty until one of their editors has
    // closed with a known size.
    MethodEditorWindows* windows = MethodEditorWindows::installed();
    return windows && windows->open(*this, heldByAttribute() ? attributeEditorSize : std::nullopt);
}

void MethodCore::closeEditor(bool onlyWhenUnchanged) {
    MethodEdit* editor = findEditor();
    if (!editor || (onlyWhenUnchanged && editor->isModified()))
        return;
    // The size has to be read before forgetEditor deletes the editor. If the window reports none,
    // the earlier size stays.
    if (heldByAttribute() && editor->window())
        if (std::optional<std::pair<int, int>> size = editor->window()->normalSize())
            attributeEditorSize = size;
    forgetEditor();
}

// The table entry and the flag go first, so a lookup made while the window is released no longer
// finds the editor that is about to be deleted. Unapplied text is lost without a question; callers
// that care test for it beforehand.
void MethodCore::forgetEditor() {
    MethodEdit* editor = MethodEdit::take(*this);
    flags_ = static_cast<std::uint8_t>(flags_ & ~flagInEditor);
    if (!editor)
        return;
    editor->releaseWindow();
    delete editor;
    if (MethodEditorWindows* windows = MethodEditorWindows::installed())
        windows->editorClosed(*this);
}

MethodEdit& MethodCore::onEditorCreate(MethodEditWindow& window) {
    // The syntax is the core's, whatever the defaults say.
    std::uint32_t flags = MethodEdit::defaultFlags() &
                          ~std::uint32_t{MethodEdit::flagsOfTheCore | MethodEdit::flagNewSyntax};
    flags |= ownsSource_ ? MethodEdit::flagOwnsSource : MethodEdit::flagInheritedSource;
    if (!isOldSyntax())
        flags |= MethodEdit::flagNewSyntax;
    // An editor that showed the core before goes first.
    forgetEditor();
    // The editor lives until forgetEditor deletes it, or goes over to another core in
    // openOriginEditor. It is entered and flagged before the opening command, so findEditor
    // already answers while the content loads.
    auto* editor = new MethodEdit(&window, flags);
    MethodEdit::enter(*this, editor);
    flags_ = static_cast<std::uint8_t>(flags_ | flagInEditor);
    editor->setCore(this);
    handleEditorCommand(commandOpened, editor);
    return *editor;
}

void MethodCore::loadIntoEditor(MethodEdit& editor) {
    MethodEditWindow* window = editor.window();
    std::uint32_t flags = editor.flags();
    if (ownsSource_)
        flags =
            (flags & ~std::uint32_t{MethodEdit::flagInheritedSource}) | MethodEdit::flagOwnsSource;
    else
        flags |= MethodEdit::flagInheritedSource;
    if (isEncrypted()) {
        flags = (flags & ~std::uint32_t{MethodEdit::flagOwnsSource}) | MethodEdit::flagDisabled |
                MethodEdit::flagLocked;
        if (window)
            window->setDisplayMessage(ResMessage::loadUtf8(encryptedSourceMessage).formatUtf8());
    } else {
        flags &= ~std::uint32_t{MethodEdit::flagDisabled};
        if (window)
            window->setDisplayMessage(nullptr);
    }
    editor.applyFlags(flags, false);
    if (window) {
        // Inheriting can be chosen only where there is an origin to inherit from.
        window->enable(attrToolsInherit, origin() != nullptr);
        window->setDisabled(isEncrypted());
    }
    editor.setSourceVisible(!isEncrypted());
    const bool newSyntax = (flags & MethodEdit::flagNewSyntax) != 0;
    // The cipher text is never shown: an encrypted core gives the editor an empty text. Otherwise
    // the source is handed over only when the window displays something else.
    if (isEncrypted())
        editor.showContent("", newSyntax);
    else if (window && window->displayContent() != (source_ ? source_ : ""))
        editor.showContent(source_, newSyntax);
    else
        editor.showContent(nullptr, newSyntax);
    if (!isInternal())
        editor.loadBreakPoints();
    editor.setSourceInherited(!ownsSource_);
    editor.refreshTitle();
}

void MethodCore::openOriginEditor(MethodCore& target) {
    MethodEdit* editor = findEditor();
    MethodEditWindow* window = editor ? editor->window() : nullptr;
    // Only an editor that follows the origin's source goes over to the origin.
    if (!window || window->isLocked() || !window->isChecked(attrToolsInherit)) {
        target.openEditor();
        return;
    }
    // The origin's editor holds unapplied changes, so it can't be replaced by this one. It comes
    // to the front instead, and this editor closes if it has no changes of its own.
    if (MethodEdit* targets = target.findEditor(); targets && targets->isModified()) {
        closeEditor(true);
        targets->activate();
        return;
    }
    // Taken from the table but not deleted: the same editor and window are entered for the target
    // below. The target's own unchanged editor must close before that, since closing it afterwards
    // would hit the one just moved.
    MethodEdit::take(*this);
    flags_ = static_cast<std::uint8_t>(flags_ & ~flagInEditor);
    target.closeEditor(true);
    MethodEdit::enter(target, editor);
    target.flags_ = static_cast<std::uint8_t>(target.flags_ | flagInEditor);
    editor->setCore(&target);
    target.loadIntoEditor(*editor);
}

void MethodCore::handleEditorCommand(int command, MethodEdit* editor) {
    switch (command) {
    case commandOpened:
        if (editor) {
            editor->setCore(this);
            loadIntoEditor(*editor);
        }
        break;
    case commandApply:
        // Applying would replace the source, which encrypted and internal cores must keep.
        if (editor && !isEncrypted() && !isInternal())
            applyEditor(*editor);
        break;
    case commandApplyAndClose:
        if (!editor)
            break;
        applyEditor(*editor);
        // A text that does not compile stays in its editor.
        if (hasSyntaxError_)
            editor->activate();
        else
            closeEditor(true);
        break;
    case commandClose:
        // Unlike closeEditor(true), this drops unapplied changes.
        forgetEditor();
        break;
    case commandOpenOrigin:
        // A core without an origin ignores the command.
        if (MethodCore* target = origin())
            openOriginEditor(*target);
        break;
    case commandOpenClass:
    case commandGoToClass:
        // An attribute's method shows where its text comes from.
        if (MethodCore* owner = heldByAttribute() ? sourceOwner() : nullptr; owner != this && owner)
            owner->openEditor();
        else if (Method* own = method())
            openClassEditor(*own, command == commandGoToClass ? editor : nullptr);
        // An attribute's method that owns its text opens nothing, as it is its own source owner
        // and has no `Method`. Only commandGoToClass passes the editor on to be closed.
        break;
    case commandDeleteAllBreakpoints:
        if (ResMessage::loadUtf8(deleteAllBreakpointsQuestion)
                .showBoxUtf8(buttonsYesNo, iconQuestion) == answerYes)
            forEachModelMethodCore([](MethodCore& core) {
                // Clearing comes before the reload, so that the editors read the emptied lists.
                core.clearAllBreakpoints();
                reloadBreakpointEditors(core);
            });
        break;
    default:
        break;
    }
}

// The test for a usable class comes before anything closes, so a method that is its own class
// keeps its editor open.
void MethodCore::openClassEditor(Method& instance, MethodEdit* leaving) {
    NwObj* found = instance.inqClass();
    if (found == &instance || !found->isKindOf(Method::Class()))
        return;
    if (leaving) {
        // True means the user cancelled, and both editors stay as they are. Otherwise the changes
        // have been dealt with, so the close below no longer asks whether there are some.
        if (leaving->queryApplyChanges())
            return;
        closeEditor(false);
    }
    static_cast<Method*>(found)->core().openEditor();
}

void MethodCore::applyEditor(MethodEdit& editor) {
    MethodEditWindow* window = editor.window();
    if (!window)
        return;
    window->resetUndoStatus();
    // With inheriting checked, the displayed text is not applied; the origin's source replaces it.
    // A core that inherits already has nothing to reload.
    if (window->isChecked(attrToolsInherit) && origin()) {
        if (inheritOriginSource())
            loadIntoEditor(editor);
    } else {
        const std::string text = window->displayContent();
        const bool oldSyntax = (editor.flags() & MethodEdit::flagNewSyntax) == 0;
        // An unchanged text ends here, so neither the debugger nor the editor windows are told of
        // an apply.
        if (!takeEditorText(text.c_str(), oldSyntax))
            return;
        if (hasSyntaxError_)
            if (std::int32_t line = CompilerState::instance().firstErrorLine; line > 0)
                window->flashErrorLine(line - 1);
    }
    // Applying can change ownership either way, so the display and flags are set from the core
    // again.
    editor.setSourceInherited(!ownsSource_);
    editor.applyFlags(ownsSource_ ? editor.flags() & ~std::uint32_t{MethodEdit::flagInheritedSource}
                                  : editor.flags() | MethodEdit::flagInheritedSource,
                      true);
    editor.showCompileStatus();
    reloadBreakpointEditors(*this);
    // The debugger hears only of sources that compiled, while the editor windows below are told of
    // a syntax error's apply as well.
    if (!hasSyntaxError_)
        Debugger::sourceApplied(*this);
    if (MethodEditorWindows* windows = MethodEditorWindows::installed())
        windows->methodApplied(*this);
}
