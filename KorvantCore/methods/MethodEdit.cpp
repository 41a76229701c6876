/*
 * Joins a method core to the window in which its source is edited. Commands come in through
 * onCommand, which tries its tables first, then the single commands, and hands the rest to the
 * debugger; updateCommandState answers which of them apply. The flags of the editor and the
 * attribute bits of the window mirror each other, and applyFlags brings them together. A shared
 * table leads from a core to its editor. Changes stay in the window until an apply command passes
 * them to the core, so actions that need the current text ask for an apply first.
 */
#include "KorvantCore/methods/MethodEdit.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/EditorAssistance.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/methods/OldSyntaxConverter.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/methods/PathExtensionWalk.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/ArgumentBinding.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/FrameNameLookup.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/SecretText.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

XQHRuntimeClass MethodEdit::myXQHRuntimeClass = {&OLObject::myXQHRuntimeClass, 0, 0, "MethodEdit",
                                                 sizeof(MethodEdit)};

namespace {

// Made at the first use. The table holds plain pointers and owns none of the editors; taking an
// entry out deletes nothing.
std::map<const MethodCore*, MethodEdit*>& openMethodEditors() {
    static std::map<const MethodCore*, MethodEdit*> editors;
    return editors;
}

// Line numbers, outlining and line highlighting.
std::uint32_t defaultEditorFlags = 0x18001 | MethodEdit::flagNewSyntax;

// applyFlags uses such a pair in both directions: it reads the attribute into the flag and writes
// the flag back to the attribute.
struct AttributeFlag {
    int attribute;
    std::uint32_t flag;
};

// The search options live in the enabled bits of their attributes.
constexpr AttributeFlag searchOptions[] = {
    {attrSearchIgnoreCase, MethodEdit::flagIgnoreCase},
    {attrSearchRegularExpression, MethodEdit::flagRegularExpressions},
    {attrSearchNoWrap, MethodEdit::flagNoWrap},
    {attrSearchWholeWord, MethodEdit::flagWholeWord},
};

// The view switches live in the checked bits.
constexpr AttributeFlag viewSwitches[] = {
    {attrViewLineNumbers, MethodEdit::flagLineNumbers},
    {attrViewOutlining, MethodEdit::flagOutlining},
    {attrViewCurrentLine, MethodEdit::flagHighlightLine},
    {attrViewSmartIndent, MethodEdit::flagSmartIndent},
    {attrViewCompletionTooltip, MethodEdit::flagCompletionTooltip},
    {attrViewExtendedTooltip, MethodEdit::flagTypeTooltips},
};

// Commands that the core carries out as commands of its dialog.
struct CoreCommand {
    unsigned command;
    int coreCommand;
};
constexpr CoreCommand coreCommands[] = {
    {34225, MethodCore::commandOpenOrigin}, {34255, MethodCore::commandOpenClass},
    {34256, MethodCore::commandGoToClass},  {34244, MethodCore::commandApplyAndClose},
    {34245, MethodCore::commandClose},      {1966, MethodCore::commandDeleteAllBreakpoints},
};

// Commands that flip a flag of the editor; the control carries them out as well.
struct FlagCommand {
    unsigned command;
    std::uint32_t flag;
};
constexpr FlagCommand flagCommands[] = {
    {34001, MethodEdit::flagHighlightLine}, {34233, MethodEdit::flagCompletionTooltip},
    {34260, MethodEdit::flagSmartIndent},   {34273, MethodEdit::flagTypeTooltips},
    {34259, MethodEdit::flagNewSyntax},
};

constexpr unsigned applyChangesCommand = 34241;
constexpr unsigned inheritSourceCommand = 34240;
constexpr unsigned syntaxCommand = 34259;
constexpr unsigned encryptCommand = 34267;
constexpr unsigned decryptCommand = 34271;
constexpr unsigned openObjectCommand = 34400;
constexpr unsigned openIndirectCommand = 34424;
constexpr unsigned showObjectCommand = 34201;
constexpr unsigned openLocationCommand = 34222;
constexpr unsigned openFrameCommand = 34332;
constexpr unsigned derivedObjectsCommand = 34163;
constexpr unsigned debugCommand = 34238;
constexpr unsigned runCommand = 34239;
constexpr unsigned setNextStatementCommand = 34105;
constexpr unsigned runToCursorCommand = 34104;
constexpr unsigned renameCommand = 34265;

// How the core decides the state of a command's attribute.
enum class StateRule {
    // Applies while the source is shown and the method's own: not encrypted, not inherited.
    editableSource,
    // Applies unless the core is the formula core run as text at once.
    notFormulaText,
    // The enabled bit the core keeps in the control.
    storedBit,
    always,
};
struct AttributeState {
    int attribute;
    StateRule rule;
    // Only the core decides; otherwise the control decides on from the core's state.
    bool coreOnly;
};
// An attribute that has neither a row here nor a case of its own in updateCommandState is left to
// the control entirely.
constexpr AttributeState attributeStates[] = {
    {attrFileOpen, StateRule::editableSource, true},
    {attrEditCut, StateRule::editableSource, false},
    {attrEditPaste, StateRule::editableSource, false},
    {attrEditReplace, StateRule::editableSource, true},
    {attrFileSaveAs, StateRule::always, false},
    {attrFilePrint, StateRule::always, false},
    {attrEditDelete, StateRule::always, false},
    {attrEditToggleMark, StateRule::notFormulaText, false},
    {attrRunClassBreakPoint, StateRule::notFormulaText, false},
    {attrRunInstanceBreakPoint, StateRule::notFormulaText, false},
    {attrNavigationOpenOrigin, StateRule::storedBit, true},
    {attrNavigationOpenClass, StateRule::storedBit, true},
};

// Answers from the attribute bits in the window, not from the core, so setCore, setSourceInherited
// and setSourceVisible have to keep those bits up to date.
bool holds(StateRule rule, int attribute, const MethodEditWindow& window) {
    switch (rule) {
    case StateRule::editableSource:
        return !window.isEnabled(attrSourceHidden) && !window.isEnabled(attrInherited);
    case StateRule::notFormulaText:
        // Both bits must be set for the rule to fail; a formula core that is not anonymous still
        // has its breakpoint commands.
        return !(window.isEnabled(attrFormulaCore) && window.isEnabled(attrAnonymous));
    case StateRule::storedBit:
        return window.isEnabled(attribute);
    case StateRule::always:
        return true;
    }
    return false;
}

// Names this long are no path the editor looks up.
constexpr std::size_t longestLookedUpName = 126;

// Expressions this long are not evaluated for the value tooltip, whose value text is cut.
constexpr std::size_t longestTooltipExpression = 199;
constexpr std::size_t longestTooltipValue = 599;

// The line (from 1) of a place in the text, in UTF-16 units.
std::int32_t lineAt(const std::u16string& text, int index) {
    const std::size_t end = std::min(static_cast<std::size_t>(std::max(index, 0)), text.size());
    return static_cast<std::int32_t>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), u'\n')) +
           1;
}
// Longer paths show in a menu as their end behind "...".
constexpr std::size_t longestMenuPath = 39;
constexpr std::size_t menuPathEnd = 36;

// The password window's caption: the command's text on the ribbon, read once per command.
const std::string& passwordCaption(unsigned command) {
    // References into a map stay valid when further entries are added, so the caption may be
    // returned by reference.
    static std::map<unsigned, std::string> captions;
    auto found = captions.find(command);
    if (found == captions.end()) {
        IFrameWindowViewers* shell = IFrameWindowViewers::installed();
        found = captions
                    .emplace(command, shell ? BaseDLL::ConvertToUtf8(
                                                  shell->GetRibbonCommandText(command).c_str())
                                            : std::string())
                    .first;
    }
    return found->second;
}

struct BreakpointsCommand {
    unsigned command;
    bool classBreakpoints;
    bool instanceBreakpoints;
};
constexpr BreakpointsCommand deleteBreakpointsCommands[] = {
    {34598, true, false},
    {34599, false, true},
    {34602, true, true},
};

// A line of the control's text: from 0 on, and one the core, counting from 1, can name.
bool isEditorLine(int line) {
    // The largest int is refused because the callers add 1 to get the core's line, which would
    // overflow.
    return line >= 0 && line < std::numeric_limits<int>::max();
}

} // namespace

const XQHRuntimeClass* MethodEdit::getClass() const {
    return &myXQHRuntimeClass;
}

std::uint32_t MethodEdit::defaultFlags() {
    return defaultEditorFlags;
}

void MethodEdit::setDefaultFlags(std::uint32_t flags) {
    defaultEditorFlags = flags;
}

// Replaces just the preference bits in the defaults and leaves the other default flags alone. Each
// open editor then builds its flags anew, so the defaults have to be set before the loop.
void MethodEdit::takePreferences(std::uint32_t style, int tabSize) {
    setDefaultFlags((defaultFlags() & ~preferenceFlags) | (style & preferenceFlags));
    for (const auto& [core, editor] : openMethodEditors())
        editor->resetSettings(tabSize);
}

void MethodEdit::resetSettings(int tabSize) {
    // The bits that belong to the core come from this editor, all others from the defaults, so new
    // preferences do not disturb what the core had set.
    std::uint32_t flags = (defaultFlags() & ~flagsOfTheCore) | (flags_ & flagsOfTheCore);
    if (core_ && core_->isInternal())
        flags |= flagLocked;
    // The syntax flag follows the core's source, whatever the defaults say. An editor without a
    // core gets the new syntax.
    flags = core_ && core_->isOldSyntax() ? flags & ~flagNewSyntax : flags | flagNewSyntax;
    if (window_)
        window_->resetSettings(tabSize);
    // With this still true, applyFlags would read the switches back from the window and the new
    // preferences would be lost.
    flagsSet_ = false;
    applyFlags(flags, true);
}

// The callback reads completionIn3DOnly_ when it is called, not when it is made, so
// completionTooltip can set the value before each update. It also holds the address of this
// editor, which therefore must not be copied or moved to another place.
MethodEdit::MethodEdit(MethodEditWindow* window, std::uint32_t flags)
    : window_(window), completion_([this](int caret, std::size_t& prefixLength) {
          return pathExtensionsAt(caret, prefixLength, completionIn3DOnly_);
      }) {
    if (window_)
        window_->setDisabled((flags & flagDisabled) != 0);
    applyFlags(flags, false);
    if (window_)
        window_->initialize(defaultTabSize);
}

MethodEdit::~MethodEdit() = default;

// Gives null for a core that has no entry in the table.
MethodEdit* MethodEdit::of(const MethodCore& core) {
    auto found = openMethodEditors().find(&core);
    return found == openMethodEditors().end() ? nullptr : found->second;
}

// An entry the core already has is replaced, and the editor it named is not deleted.
void MethodEdit::enter(MethodCore& core, MethodEdit* editor) {
    openMethodEditors()[&core] = editor;
}

// Removes the entry and returns the editor alive, so that it is up to the caller what becomes of
// it. Null means that the core had no entry.
MethodEdit* MethodEdit::take(const MethodCore& core) {
    auto found = openMethodEditors().find(&core);
    if (found == openMethodEditors().end())
        return nullptr;
    MethodEdit* editor = found->second;
    openMethodEditors().erase(found);
    return editor;
}

std::size_t MethodEdit::openCount() {
    return openMethodEditors().size();
}

// The class is compared for equality, so an object of a derived class gives null too, as does a
// null link or a link to nothing.
MethodEdit* MethodEdit::fromLink(ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object && object->getClass() == Class() ? static_cast<MethodEdit*>(object) : nullptr;
}

void MethodEdit::applyFlags(std::uint32_t flags, bool) {
    // Without a window the flags are just remembered, as there are no switches to read or set.
    if (!window_) {
        flags_ = flags;
        flagsSet_ = true;
        return;
    }
    // What the user switched in this window stays.
    if (flagsSet_) {
        // Once flags have been set, the window's search options and view switches win over the
        // flags passed in. A caller that wants its own values to count has to clear flagsSet_
        // first, as resetSettings does. The syntax flag is not in either table, so the value
        // passed in counts for it.
        for (const AttributeFlag& option : searchOptions)
            flags =
                window_->isEnabled(option.attribute) ? flags | option.flag : flags & ~option.flag;
        for (const AttributeFlag& view : viewSwitches)
            flags = window_->isChecked(view.attribute) ? flags | view.flag : flags & ~view.flag;
    }
    for (const AttributeFlag& option : searchOptions)
        window_->enable(option.attribute, (flags & option.flag) != 0);
    window_->check(attrViewNewSyntax, (flags & flagNewSyntax) != 0);
    for (const AttributeFlag& view : viewSwitches) {
        const bool on = (flags & view.flag) != 0;
        // A switch that already stands right is skipped, except on the first pass, when line
        // numbers and outlining have to be brought in line with their bits even if the bits agree.
        if (window_->isChecked(view.attribute) == on && flagsSet_)
            continue;
        window_->check(view.attribute, on);
        // For these two the checked bit alone is not enough; the display is switched by a call of
        // its own.
        if (view.attribute == attrViewLineNumbers)
            window_->showLineNumbers(on);
        else if (view.attribute == attrViewOutlining)
            window_->showOutlining(on);
    }
    if ((flags & flagLocked) && !(flags & flagDisabled))
        window_->setDisplayMessage(nullptr);
    flags_ = flags;
    flagsSet_ = true;
}

// Setting the same core again changes nothing, so bits that were switched in the window since then
// survive. A null core is stored, but the window keeps the state of the core before.
void MethodEdit::setCore(MethodCore* core) {
    if (core_ == core)
        return;
    core_ = core;
    if (!window_ || !core)
        return;
    const bool hasOrigin = core->origin() != nullptr;
    const bool encrypted = core->isEncrypted();
    window_->enable(attrMethodStuff, true);
    window_->enable(attrAnonymous, core->isInternal());
    window_->enable(attrAttributeCore, core->heldByAttribute());
    // A source counts as inherited only if there is an origin to take it from; a core with neither
    // an origin nor a source of its own is not marked so.
    window_->enable(attrInherited, hasOrigin && !core->ownsSource());
    window_->enable(attrFileOpen, core->ownsSource());
    window_->enable(attrNavigationOpenOrigin, hasOrigin);
    // A class has no class above it to open.
    window_->enable(attrNavigationOpenClass, !core->isInternal() && !core->owner().isClass());
    window_->enable(attrToolsInherit, hasOrigin);
    window_->enable(attrToolsControls, !core->heldByAttribute());
    // isModified later compares this switch with ownsSource. Set to the opposite here, it starts
    // out as unmodified.
    window_->check(attrToolsInherit, !core->ownsSource());
    window_->setDisabled(encrypted || (flags_ & flagDisabled));
    // An internal core locks the text here, but no other core unlocks it; that is left to
    // setSourceVisible.
    if (core->isInternal())
        window_->setLocked(true);
    // Encrypting and decrypting exclude each other: just one of the two commands is enabled, and
    // an encrypted source counts as hidden.
    window_->enable(attrSourceHidden, encrypted);
    window_->enable(attrToolsDecrypt, encrypted);
    window_->enable(attrToolsEncrypt, !encrypted);
}

bool MethodEdit::editsCore() const {
    return core_ && !core_->isInternal();
}

// A change can lie in the text, in the inherit switch or in the chosen syntax. Without a window
// there is nothing that could differ from the core.
bool MethodEdit::isModified() const {
    if (window_ && window_->isChanged())
        return true;
    if (!core_ || !window_)
        return false;
    // The two agree just when the switch was moved since the last apply: the core has its own
    // source but is to inherit, or it inherits and is to get its own.
    if (core_->ownsSource() == window_->isChecked(attrToolsInherit))
        return true;
    return window_->wasSyntaxChanged();
}

// True means that the user cancelled and the caller should stop. False means that it can go on:
// nothing was modified, or the changes were applied or discarded.
bool MethodEdit::queryApplyChanges() {
    if (!window_ || !core_ || !isModified())
        return false;
    const int answer =
        ResMessage::loadUtf8(applyChangesQuestion).showBoxUtf8(buttonsYesNoCancel, iconQuestion);
    if (answer == answerCancel)
        return true;
    if (answer == answerYes) {
        core_->handleEditorCommand(MethodCore::commandApply, this);
        window_->appliedChanges();
    } else {
        window_->discardedChanges();
    }
    return false;
}

void MethodEdit::updateTitle(bool modified) {
    // Before showContent has run the title is left alone.
    if (!core_ || !window_ || !contentShown_)
        return;
    // The star is looked for in the first 256 characters; the title of a longer path is simply set
    // again.
    const std::string current = window_->title().substr(0, 256);
    // This runs for every change, so a title that already carries the star is not built and set
    // once more.
    if (modified && !current.empty() && current.back() == '*')
        return;
    std::string title = core_->getPathName();
    if (modified)
        title += " *";
    window_->setTitle(title);
}

// Does not ask isModified, so a switch of the inheritance alone puts no star behind the path.
void MethodEdit::refreshTitle() {
    if (window_)
        updateTitle(window_->isChanged() || window_->wasSyntaxChanged());
}

void MethodEdit::showStatusText(const char* text) {
    if (!window_)
        return;
    if (!text) {
        window_->setStatusText(nullptr);
        return;
    }
    std::string shown = text;
    // The status text is a single line, while a message may have several; each line break becomes
    // a blank.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    window_->setStatusText(shown.c_str());
}

void MethodEdit::showCompileStatus() {
    if (!core_ || !core_->hasSyntaxError()) {
        showStatusText(nullptr);
        return;
    }
    showStatusText(compileFailureText().c_str());
}

void MethodEdit::insertTemplate(const char* text) {
    if (!window_)
        return;
    window_->replaceText(text);
    window_->addTemplateArgs(0);
    refreshTitle();
}

void MethodEdit::showContent(const char* text, bool newSyntax) {
    if (window_ && text)
        window_->setDisplayContent(text, newSyntax);
    // Set even when there was no window or no text, since from here on updateTitle may do its
    // work.
    contentShown_ = true;
}

// The switch is what isModified compares with the core, and the enabled bit is what blocks cut,
// paste and replace. Both have to change together. The core itself is not touched here.
void MethodEdit::setSourceInherited(bool on) {
    if (!window_)
        return;
    window_->check(attrToolsInherit, on);
    window_->enable(attrInherited, on);
}

void MethodEdit::setSourceVisible(bool visible) {
    if (!window_)
        return;
    window_->enable(attrToolsEncrypt, visible);
    window_->enable(attrSourceHidden, !visible);
    window_->enable(attrToolsDecrypt, !visible);
    // A visible source is still locked if the core is internal, so showing it does not make it
    // editable.
    window_->setLocked(!visible || (core_ && core_->isInternal()));
}

void MethodEdit::activate() {
    if (window_)
        window_->activate();
}

// True means that the command is done, false that the control has to carry it out or that nobody
// knew it. Without a core just the debugger is asked; everything below that test, including the
// private methods called from here, may rely on core_ being set.
bool MethodEdit::onCommand(unsigned command) {
    if (!core_)
        return Debugger::executeCommand(static_cast<std::int32_t>(command));
    for (const CoreCommand& row : coreCommands)
        if (row.command == command) {
            core_->handleEditorCommand(row.coreCommand, this);
            return true;
        }
    for (const FlagCommand& row : flagCommands)
        if (row.command == command) {
            // The exclusive or flips this one bit and leaves the rest as they are.
            const std::uint32_t flags = flags_ ^ row.flag;
            // The control switches its own view; the flags follow it.
            flags_ = flags;
            if (command == syntaxCommand && window_) {
                // The text goes over to the default syntax once, until an apply in the old
                // syntax.
                if ((flags & flagNewSyntax) && !syntaxConverted_) {
                    const std::string text = window_->displayContent();
                    window_->replaceText(convertToDefaultSyntax(*core_, text.c_str()).c_str());
                }
                // Set at any switch of the syntax, not just after a conversion. A text that began
                // in the default syntax and is switched away and back is therefore never
                // converted, and one that began in the old syntax is converted at the first switch
                // only.
                syntaxConverted_ = true;
                window_->check(attrViewNewSyntax, (flags & flagNewSyntax) != 0);
                window_->toggleSyntaxWasChanged((flags & flagNewSyntax) != 0);
                refreshTitle();
            }
            return false;
        }
    for (const BreakpointsCommand& row : deleteBreakpointsCommands)
        if (row.command == command) {
            if (row.classBreakpoints)
                core_->clearClassBreakpoints();
            if (row.instanceBreakpoints)
                core_->clearInstanceBreakpoints();
            core_->notifyBreakpointEditors();
            // Reads the marks of this window from the core again, which no longer has the deleted
            // ones.
            loadBreakPoints();
            return true;
        }
    if (command == applyChangesCommand) {
        core_->handleEditorCommand(MethodCore::commandApply, this);
        if (window_)
            window_->appliedChanges();
        // The core now holds a good source in the old syntax, so the next switch to the default
        // syntax has to convert the text once more. After a failed apply the mark stays.
        if (!core_->hasSyntaxError() && core_->isOldSyntax())
            syntaxConverted_ = false;
        refreshTitle();
        return true;
    }
    if (command == derivedObjectsCommand) {
        // The method object, or the object whose attribute holds the method.
        Method* method = core_->method();
        // The cast gives both branches the same type, so that the reference is to the object
        // itself.
        HierarchyWindows::openFor(method ? static_cast<NwObj&>(*method) : core_->owner(),
                                  HierarchyWindows::derivationTree);
        return true;
    }
    if (command == openFrameCommand) {
        if (!showInEnclosingFrame(core_->owner()))
            UiApplication::beep();
        return true;
    }
    if (command == openLocationCommand) {
        openLocation();
        return true;
    }
    if (command == openObjectCommand || command == openIndirectCommand) {
        openObjectUnderCursor(command == openObjectCommand ? lookupDirect : lookupIndirect);
        return true;
    }
    if (command == showObjectCommand) {
        showObjectUnderCursor();
        return true;
    }
    if (command == setNextStatementCommand) {
        setNextStatement();
        return true;
    }
    if (command == runToCursorCommand) {
        if (window_)
            Debugger::runToLine(*core_, caretLine());
        else
            UiApplication::beep();
        return true;
    }
    if (command == debugCommand || command == runCommand) {
        runMethod(command == debugCommand);
        return true;
    }
    if (command == renameCommand) {
        renameMethod();
        return true;
    }
    if (command == encryptCommand) {
        encryptSource();
        return true;
    }
    if (command == decryptCommand) {
        decryptSource();
        return true;
    }
    if (command == inheritSourceCommand) {
        // Inheriting takes an origin, and an encrypted source cannot be switched. What is flipped
        // is the window's switch; the core follows when the change is applied.
        if (window_ && core_->origin() && !core_->isEncrypted()) {
            setSourceInherited(!window_->isChecked(attrToolsInherit));
            refreshTitle();
        } else {
            UiApplication::beep();
        }
        return true;
    }
    // What the editor does not know, the debugger may (switching to it, its steps).
    return Debugger::executeCommand(static_cast<std::int32_t>(command));
}

// Unlike queryApplyChanges this offers no way to cancel. After a no the changes stay in the
// window, unapplied, and the caller goes on with the source the core had.
void MethodEdit::offerToApply() {
    if (window_ && isModified() &&
        ResMessage::loadUtf8(applyChangesQuestion).showBoxUtf8(buttonsYesNo, iconQuestion) ==
            answerYes) {
        core_->handleEditorCommand(MethodCore::commandApply, this);
        window_->appliedChanges();
        refreshTitle();
    }
}

void MethodEdit::runMethod(bool debug) {
    // Covers a missing core as well as an internal one; neither is run from here.
    if (!editsCore()) {
        UiApplication::beep();
        return;
    }
    // What runs is what the window shows, when the user wants it so.
    offerToApply();
    core_->runInteractively(debug);
}

void MethodEdit::setNextStatement() {
    if (!core_ || !window_) {
        UiApplication::beep();
        return;
    }
    // Asked before the line is taken, because the caret's line is counted in the window's text
    // while the debugger goes by the core. After an apply the two agree.
    offerToApply();
    Debugger::setNextStatementAt(*core_, caretLine());
}

std::int32_t MethodEdit::caretLine() const {
    return lineAt(window_->plainText(), window_->caretIndex());
}

void MethodEdit::encryptSource() {
    std::optional<std::string> password = PasswordPrompt::ask(
        passwordCaption(encryptCommand).c_str(), true, nullptr, MethodCore::protectionNote);
    // Cancelling the prompt leaves everything as it was; even pending changes are not applied.
    if (!password)
        return;
    // What the window shows is what gets encrypted.
    if (window_ && isModified()) {
        core_->handleEditorCommand(MethodCore::commandApply, this);
        window_->appliedChanges();
    }
    const bool encrypted = core_->encrypt(password->c_str());
    // The password is overwritten as soon as the core has used it, whether encrypting worked or
    // not, and before the editor is loaded again.
    SecretText::wipe(password->data());
    if (encrypted)
        core_->loadIntoEditor(*this);
}

void MethodEdit::decryptSource() {
    // Asks again after each wrong password, until one fits or the user cancels. Each try gets a
    // string of its own, which is wiped before the error message is shown.
    for (;;) {
        std::optional<std::string> password = PasswordPrompt::ask(
            passwordCaption(decryptCommand).c_str(), false, nullptr, MethodCore::protectionNote);
        if (!password)
            return;
        const bool decrypted = core_->decrypt(password->c_str());
        SecretText::wipe(password->data());
        if (decrypted)
            break;
        ResMessage::loadUtf8(PasswordPrompt::incorrectPasswordMessage)
            .showBoxUtf8(buttonsOk, iconError);
    }
    core_->loadIntoEditor(*this);
}

// True means that the answer is final, false that the control decides on. When false comes back
// for an attribute without a row, or without a core or window, enabled has not been set here.
bool MethodEdit::updateCommandState(int attribute, bool& enabled, bool& checked,
                                    std::string& text) {
    checked = false;
    if (!core_ || !window_)
        return false;
    switch (attribute) {
    case attrMethodStuff:
    case attrNavigationOpenLocation:
        enabled = editsCore();
        return true;
    case attrRunSetNextStatement:
        enabled = Debugger::canSetNextStatementIn(*core_);
        return true;
    case attrToolsControls:
        enabled = core_->method() && !core_->isInternal();
        return true;
    case attrCtmOpenObjectUnderCursor:
    case attrCtmOpenObjectUnderCursorIndirect: {
        // During protected execution no name is looked up, and the command is shown as disabled.
        const NwObj* object =
            Interpreter::inProtectedExecution()
                ? nullptr
                : objectUnderCursor(attribute == attrCtmOpenObjectUnderCursor ? lookupDirect
                                                                              : lookupIndirect);
        enabled = object != nullptr;
        // Without an object the text stays as the caller passed it.
        if (object)
            text = openObjectMenuText(object->getPath().value_or(""));
        return true;
    }
    case attrCtmShowObjectUnderCursor: {
        const NwObj* object = nullptr;
        if (!Interpreter::inProtectedExecution()) {
            // The same order as in showObjectUnderCursor, so that the menu names the object which
            // the command will then show.
            object = objectUnderCursor(lookupIndirect);
            if (!object)
                object = objectUnderCursor(lookupDirect);
        }
        enabled = object != nullptr;
        if (object)
            text = showObjectMenuText(object->getPath().value_or(""));
        return true;
    }
    default:
        break;
    }
    for (const AttributeState& row : attributeStates)
        if (row.attribute == attribute) {
            enabled = holds(row.rule, attribute, *window_);
            // The control decides on from the state the core keeps in it.
            window_->enable(attribute, enabled);
            return row.coreOnly;
        }
    return false;
}

// False if the object has no location, if that location is not a Network, or if its dialog does
// not open; the callers answer with a beep. The dialog is opened first, so that there is a view to
// select and scroll in.
bool MethodEdit::showInEnclosingFrame(NwObj& object) {
    NwObj* location = object.location();
    if (!location || !location->isKindOf(Network::Class()))
        return false;
    auto* frame = static_cast<Network*>(location);
    if (!frame->openDialog(true))
        return false;
    Palete::selectObjectAlone(object);
    frame->scrollToObject(&object);
    return true;
}

void MethodEdit::renameMethod() {
    Method* method = core_->method();
    if (!method || core_->isInternal()) {
        UiApplication::beep();
        return;
    }
    // Tested before either way of renaming, so that a locked structure is reported instead of a
    // rename being started.
    if (FrameStructureLock::lockingFrame(*method)) {
        FrameStructureLock::reportLocked();
        return;
    }
    // A class is renamed as its label in the model tree; any other object in its dialog, which
    // for a method is this window.
    if (!method->isClass()) {
        activate();
        return;
    }
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed()) {
        shell->SelectTreeItem(method);
        shell->EditSelectedTreeItemLabel();
    }
}

// A method object is shown in the frame around it. A method held by an attribute has no place of
// its own there, so the dialog of its owner is opened.
void MethodEdit::openLocation() {
    if (core_->method()) {
        if (!showInEnclosingFrame(core_->owner()))
            UiApplication::beep();
        return;
    }
    if (!core_->owner().openDialog(true))
        UiApplication::beep();
}

// Calls lookUp with a frame in which the method's names can be resolved. If the debugger shows a
// run of this very method, its frame is used and the names have the run's values; otherwise a
// scratch frame is filled with defaults.
template <typename LookUp> bool MethodEdit::withContext(LookUp&& lookUp) const {
    CallFrame* shown = Debugger::shownFrame();
    if (shown && shown->attached() && &shown->method() == core_)
        return lookUp(*shown);
    // The declarations the look-up goes by are those of the compiled code, as for a run.
    core_->compileIfUncompiled();
    // The frame is kept between calls and attached anew each time. A look-up must not start
    // another one of the same kind from inside, since both would work in this one frame.
    static CallFrame scratch;
    scratch.attach(*core_, nullptr, nullptr, CallFrame::Form::ordinary, nullptr);
    scratch.enterCode();
    const TypeSpecTable& parameters = core_->parameters();
    // No caller supplied arguments, so each parameter gets its default, in the order of
    // declaration.
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        scratch.pushParameter(ArgumentBinding::parameterDefault(parameters[i]), false);
    scratch.setParamCount(parameters.count());
    scratch.addLocals();
    // The answer is kept until the frame has been released, so that the next call finds it free.
    const bool answer = lookUp(scratch);
    scratch.release();
    return answer;
}

// Returns null if there is no name at the caret, if it is 127 or more UTF-16 units long, if it
// cannot be resolved or if it leads to something other than an object.
NwObj* MethodEdit::objectUnderCursor(LookupMode mode) const {
    if (!core_ || !window_)
        return nullptr;
    const std::u16string name = EditorAssistance::expressionAt(
        window_->plainText(), static_cast<std::size_t>(std::max(window_->caretIndex(), 0)));
    if (name.empty() || name.size() > longestLookedUpName)
        return nullptr;
    const std::string path = BaseDLL::toUtf8String(name);
    const std::int32_t line = caretLine();
    TransientObject found;
    const bool resolved = withContext([&](CallFrame& frame) {
        // The line is passed along with the name, and the mode decides whether the look-up stops
        // at what is named or follows it further.
        return FrameNameLookup::resolveName(frame, path, line, true,
                                            mode == lookupDirect ? FrameNameLookup::Mode::names
                                                                 : FrameNameLookup::Mode::followed,
                                            found);
    });
    return resolved ? found.getObjectIfObject() : nullptr;
}

NwObj* MethodEdit::objectNamed(const std::string& name) const {
    PathVar path;
    path.assignText(name.c_str());
    // The method's names are seen from where the method stands.
    NwObj& owner = core_->owner();
    // For a method object that lies somewhere, names are looked up from that location. A method
    // without a location, or one held by an attribute, starts from its owner.
    NwObj* place = core_->method() && owner.location() ? owner.location() : &owner;
    TolvaneObject* found = path.resolveTarget(place, &owner);
    // A path can also end at something that is no NwObj; that counts as not found, and the cast is
    // valid for the rest.
    return found && found->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(found) : nullptr;
}

PathExtensionList* MethodEdit::pathExtensionsAt(int caret, std::size_t& prefixLength,
                                                bool shownIn3DOnly) {
    prefixLength = 0;
    if (!core_ || !window_)
        return nullptr;
    const bool oldSyntax = (flags_ & flagNewSyntax) == 0;
    const std::optional<MethodEditWindow::ObjectPath> split =
        window_->objectPathAt(caret, oldSyntax);
    if (!split)
        return nullptr;
    // The length counts a leading mark, the name used for matching does not: for "&Part" it is 5,
    // while "Part" is matched.
    prefixLength = split->name.size();
    // A reference mark before the name is typed but takes no part in matching names.
    std::u16string_view prefix = split->name;
    if (!prefix.empty() && prefix.front() == u'&')
        prefix.remove_prefix(1);
    const std::u16string text = window_->plainText();
    // The symbols come from the text in the window, so variables declared since the last apply are
    // offered too. CompileEntry keeps the result, which the walk takes in the next statement;
    // another collection in between would replace it.
    CompileEntry::collectMethodSymbols(BaseDLL::toUtf8String(text).c_str(), flags_);
    PathExtensionWalk walk(*core_, CompileEntry::collectedParameters(),
                           CompileEntry::collectedLocals(), oldSyntax, shownIn3DOnly);
    return walk.build(BaseDLL::toUtf8String(split->path),
                      BaseDLL::toUtf8String(std::u16string(prefix)), PathExtensionList::shared());
}

bool MethodEdit::completionTooltip(int caret, char32_t typed, bool shownIn3DOnly, std::string& text,
                                   std::size_t& nameEnd) {
    text.clear();
    nameEnd = 0;
    if (!core_ || !window_)
        return false;
    const int line = lineAt(window_->plainText(), caret);
    // Must be set before the update, since the callback made in the constructor is given just the
    // caret and the prefix length and reads the restriction from here.
    completionIn3DOnly_ = shownIn3DOnly;
    return completion_.update(caret, typed, line, window_->isChecked(attrViewExtendedTooltip),
                              false, text, nameEnd) == CompletionTooltip::Answer::show;
}

// True does nothing: a list that was invalidated is not made valid again by this call.
void MethodEdit::setCompletionValid(bool valid) {
    if (!valid)
        completion_.invalidate();
}

// Builds a text such as "count = 5". In a halted run of this method the variables come first; any
// other name is tried as a path to an object, whose own path is then the value. False means that
// there is nothing to show.
bool MethodEdit::valueTooltip(int index, std::string& text) const {
    text.clear();
    if (!core_ || !window_)
        return false;
    const std::u16string expression = EditorAssistance::expressionAt(
        window_->plainText(), static_cast<std::size_t>(std::max(index, 0)));
    if (expression.empty() || expression.size() > longestTooltipExpression)
        return false;
    const std::string name = BaseDLL::toUtf8String(expression);
    std::string value;
    CallFrame* halted = Debugger::shownFrame();
    const TypeSpec* variable = nullptr;
    if (halted && &halted->method() == core_) {
        // A parameter is found before a local of the same name. The variable is set only while a
        // halted frame exists, so the tests further down need not check the frame again.
        variable = core_->parameters().find(name.c_str());
        if (!variable)
            variable = core_->locals().find(name.c_str());
    }
    // A text applied while the run stands halted may declare variables that the halted run,
    // going on in the code it had, has no slot for.
    if (variable && variable->slot > 0 &&
        static_cast<std::uint32_t>(variable->slot) < halted->values().count() &&
        halted->slot(variable->slot)) {
        halted->slot(variable->slot)->printOn(value);
    } else if (NwObj* object = objectNamed(name)) {
        // Also reached when a variable was found that has no usable slot in the halted run; its
        // name is then tried as a path.
        value = object->getPath().value_or("");
    } else {
        return false;
    }
    if (value.size() > longestTooltipValue)
        value.resize(longestTooltipValue);
    text = name + " = " + value;
    return true;
}

std::string MethodEdit::openObjectMenuText(const std::string& path) {
    return menuText(openObjectText, path);
}

std::string MethodEdit::showObjectMenuText(const std::string& path) {
    return menuText(showObjectText, path);
}

std::string MethodEdit::menuText(std::uint32_t message, const std::string& path) {
    // A path of 39 bytes is shown whole. One of 50 loses its first 14 and becomes "..." and the
    // last 36, which is 39 again. The end is kept because it names the object itself.
    const std::string shown =
        path.size() > longestMenuPath ? "..." + path.substr(path.size() - menuPathEnd) : path;
    return ResMessage::loadUtf8With1(message, MsgArg::fromString(shown.c_str())).formatUtf8();
}

void MethodEdit::openObjectUnderCursor(LookupMode mode) {
    NwObj* object = objectUnderCursor(mode);
    if (!object) {
        UiApplication::beep();
        return;
    }
    // A method opens in its source editor, any other object in its dialog.
    if (object->isKindOf(Method::Class()))
        static_cast<Method*>(object)->core().openEditor();
    else
        object->openDialog(true);
}

void MethodEdit::showObjectUnderCursor() {
    // What the name leads to is preferred; the named object itself is taken if that gives nothing.
    NwObj* object = objectUnderCursor(lookupIndirect);
    if (!object)
        object = objectUnderCursor(lookupDirect);
    if (!object || !showInEnclosingFrame(*object))
        UiApplication::beep();
}

bool MethodEdit::toggleBreakPoint(int& line, bool instance) {
    if (!isEditorLine(line))
        return false;
    if (!editsCore()) {
        UiApplication::beep();
        return false;
    }
    std::int32_t coreLine = line + 1;
    // A result of 0 or more means that there is a breakpoint for this line, which is then deleted;
    // a negative one means none, and one is added.
    const bool done = core_->findBreakpoint(coreLine, instance) >= 0
                          ? core_->deleteBreakpoint(coreLine, instance)
                          : core_->addBreakpoint(coreLine, instance);
    if (!done)
        return false;
    core_->notifyBreakpointEditors();
    loadBreakPoints();
    line = coreLine - 1;
    return true;
}

// Gives the breakpoint's line counted from 0, which may differ from the line asked for, or -1 if
// there is none.
int MethodEdit::findBreakPoint(int line, bool instance) const {
    if (!core_ || !isEditorLine(line))
        return -1;
    const std::int32_t found = core_->findBreakpoint(line + 1, instance);
    return found < 0 ? -1 : found - 1;
}

bool MethodEdit::changeBreakPoint(int from, int& to, bool instance) {
    if (!isEditorLine(from) || !isEditorLine(to))
        return false;
    std::int32_t oldLine = from + 1;
    // The core may answer with another line than the one asked for. A move needs a breakpoint
    // exactly on the old line, or a different one would be taken away.
    if (!editsCore() || core_->findBreakpoint(oldLine, instance) != oldLine) {
        UiApplication::beep();
        return false;
    }
    std::int32_t newLine = to + 1;
    core_->deleteBreakpoint(oldLine, instance);
    const bool moved = core_->addBreakpoint(newLine, instance);
    // The breakpoint was deleted before the new line was tried, so it is put back where it stood.
    if (!moved)
        core_->addBreakpoint(oldLine, instance);
    // Done after a failed move too, since the breakpoint has been removed and added again by then.
    core_->notifyBreakpointEditors();
    loadBreakPoints();
    if (!moved) {
        UiApplication::beep();
        return false;
    }
    // The core's final line, not the one wished for, goes back to the caller; after a failure the
    // value is unchanged.
    to = newLine - 1;
    return true;
}

void MethodEdit::loadBreakPoints() {
    if (!window_ || !core_)
        return;
    // Both kinds are cleared before any is added, or marks of breakpoints that the core no longer
    // has would stay.
    window_->clearBreakPoints(false);
    window_->clearBreakPoints(true);
    // A null list means that there are no class breakpoints. The core's lines count from 1, the
    // window's from 0.
    if (const std::vector<std::int32_t>* lines = core_->classBreakpoints())
        for (std::int32_t line : *lines)
            window_->addBreakPoint(line - 1, false);
    for (const MethodCore::InstanceBreakpoint& breakpoint : core_->instanceBreakpoints())
        window_->addBreakPoint(breakpoint.line - 1, true);
}

void MethodEdit::windowClosed() {
    // Cleared first, so that nothing called from here reaches the closing window. The editor may
    // delete itself below, so it has to come from new, and the caller must not use it after this
    // call.
    window_ = nullptr;
    // An editor of the table leaves it; any other (the debugger's) belongs to its window.
    if (core_ && of(*core_) == this)
        core_->forgetEditor();
    else
        delete this;
}

void MethodEdit::releaseWindow() {
    // The pointer is cleared before the release, so that a call coming back during it finds no
    // window, and a second releaseWindow does nothing.
    if (MethodEditWindow* window = std::exchange(window_, nullptr))
        window->release();
}
