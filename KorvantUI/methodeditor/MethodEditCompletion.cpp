/*
 * Completes the text at the caret from a snapshot taken at construction. invoke tries a keyword
 * template first, then a dialog for the arguments of a colour or message box call, then the list
 * of names from the core; the last two meet in a record that insert writes into the document.
 * Offsets into text_ are cursor positions too, and they hold just until the first edit, so each
 * path returns once it has changed the text.
 */
#include "KorvantUI/methodeditor/MethodEditCompletion.h"

#include "KorvantBase/MethodObjectPath.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CompletionPause.h"
#include "KorvantUI/methodeditor/MethodTemplateTables.h"
#include "KorvantUI/tooldialogs/CMessageBoxParaDialog.h"
#include "KorvantUI/tooldialogs/CPathExtensionsDlg.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QTextCursor>

#include <algorithm>
#include <memory>

namespace {

constexpr std::u16string_view colorFunction = u"makeRGBValue";
constexpr std::u16string_view messageBoxFunction = u"messageBox";
// Five digits keep a number at 99999 or below, well within an int.
constexpr int longestNumber = 5;
constexpr int colorArguments = 3;

bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return toQString(a).compare(toQString(b), Qt::CaseInsensitive) == 0;
}

bool isArgumentWhite(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The record an argument dialog fills; it lives as long as the process.
VantrixAPI::PathExtensionUI& argumentRecord(VantrixAPI& facade) {
    // Made through the facade of the first call; later calls get the same record whatever facade
    // they pass.
    static std::unique_ptr<VantrixAPI::PathExtensionUI> record =
        facade.EditorCreatePathExtensionUI();
    return *record;
}

} // namespace

MethodEditCompletion::MethodEditCompletion(CMethodEditCtrl& control)
    : control_(control), text_(fromQString(control.toPlainText())) {}

// True means that the request was dealt with, also when the user cancelled the list; false means
// that there was nothing to offer.
bool MethodEditCompletion::invoke() {
    VantrixAPI* facade = DialogIF::facade();
    // Completion changes the text; a text that may not change gets none.
    if (!facade || control_.isTextReadOnly())
        return false;
    const std::unique_ptr<VantrixAPI::PathExtensionUI> record =
        facade->EditorCreatePathExtensionUI();
    const int caret = control_.textCursor().position();
    // One blank may stand between a keyword and the caret.
    const int anchor =
        caret > 0 && text_[static_cast<std::size_t>(caret) - 1] == u' ' ? caret - 1 : caret;
    // Templates need no symbols, so they are tried before the core has to read the text.
    if (expandKeyword(caret, anchor))
        return true;
    ObjLink* editor = control_.getEditor();
    facade->EditorGetMethodSymbols(editor, text_);
    // The arguments typed already after the "(" before the anchor belong to the call.
    int open = anchor;
    while (open > 0 && (isDecimalDigit(text_[static_cast<std::size_t>(open) - 1]) ||
                        isArgumentWhite(text_[static_cast<std::size_t>(open) - 1]) ||
                        text_[static_cast<std::size_t>(open) - 1] == u','))
        --open;
    Arguments replaced;
    if (open > 0 && text_[static_cast<std::size_t>(open) - 1] == u'(') {
        const bool color = callsFunction(open - 1, colorFunction);
        std::u16string arguments;
        if (color || callsFunction(open - 1, messageBoxFunction)) {
            const int picked = color ? pickColor(open - 1, replaced, arguments)
                                     : pickMessageBox(open - 1, replaced, arguments);
            // A cancelled colour dialog offers nothing; a cancelled message box was answered.
            if (picked == 0) {
                CompletionPause::start();
                return !color;
            }
            VantrixAPI::PathExtensionUI& shared = argumentRecord(*facade);
            // The record is shared and still holds the values of an earlier call, so it is emptied
            // before it is filled.
            shared.invalidate();
            shared.kind = color ? colorArgumentsKind : messageBoxArgumentsKind;
            shared.name = arguments;
            record->set(shared);
        }
    }
    // Starts before the list is fetched, so the pause holds even if no name is offered.
    CompletionPause::start();
    int typed = 0;
    // A record filled by an argument dialog is already valid and skips the list; typed then stays
    // 0 and the whole argument text is inserted.
    if (!record->isValid()) {
        PathExtensionList* list = nullptr;
        facade->EditorGetPathExtensionList(editor, caret, typed, list);
        if (!list)
            return false;
        // What was typed stands before the caret.
        typed = std::clamp(typed, 0, caret);
        // Block numbers start at 0, the lines of the list at 1.
        const int line = control_.textCursor().blockNumber() + 1;
        const int visible = facade->GetNumVisiblePathExtensions(list, line);
        if (visible <= 0)
            return false;
        // The choice is put to the user just when there is more than one; a single visible name
        // goes in without a dialog.
        if (visible > 1) {
            CPathExtensionsDlg dialog(&control_);
            dialog.setList(list);
            dialog.setLine(line);
            std::u16string typedName = text_.substr(static_cast<std::size_t>(caret - typed),
                                                    static_cast<std::size_t>(typed));
            // The leading "&" belongs to the reference and not to the name, so the dialog gets the
            // text without it.
            if (!typedName.empty() && typedName.front() == u'&')
                typedName.erase(0, 1);
            dialog.setTyped(typedName);
            const QRect caretRect = control_.cursorRect();
            dialog.setPosition(control_.viewport()->mapToGlobal(
                caretRect.bottomLeft() + QPoint(control_.fontMetrics().averageCharWidth(), 0)));
            CMethodEditCtrl::Attributes& attributes = control_.getAttributes();
            // The modal dialog runs an event loop of its own. The lock is held for that time and
            // then put back to its earlier state, so a lock set by someone else survives.
            const bool wasLocked = attributes.isEnabled(attrLocked);
            attributes.enable(attrLocked, true);
            const int result = dialog.DoModal();
            attributes.enable(attrLocked, wasLocked);
            if (result != QDialog::Accepted)
                return true;
            record->set(*list, dialog.chosenIndex());
            if (!record->isValid())
                return true;
        } else {
            record->set(*list, 0);
            if (typed >= static_cast<int>(record->name.size()))
                return false;
        }
    }
    return insert(record->kind, record->name, record->displayText, record->extra, typed, replaced);
}

// Completes a keyword in front of the anchor to its template. The first row that fits wins, and
// the typed keyword stays as it is, since just the rest of the template is inserted.
bool MethodEditCompletion::expandKeyword(int caret, int anchor) {
    const bool newSyntax = control_.HasNewSyntax();
    for (const MethodTemplates::KeywordTemplate& row :
         MethodTemplates::keywordTemplates(newSyntax)) {
        const auto length = static_cast<int>(row.length);
        // The old syntax wants the keyword after something; the new one takes it at the start.
        if (newSyntax ? anchor < length : anchor <= length)
            continue;
        const std::u16string_view keyword(row.label, row.length);
        const std::u16string_view before = std::u16string_view(text_).substr(
            static_cast<std::size_t>(anchor - length), row.length);
        if (!sameIgnoringCase(before, keyword))
            continue;
        // The keyword must stand alone: in "endif" the "if" is preceded by a letter and is left
        // alone.
        if (anchor > length &&
            !isArgumentWhite(text_[static_cast<std::size_t>(anchor - length) - 1]))
            continue;
        const std::u16string_view whole =
            MethodTemplates::completionTemplate(row.templateNumber, newSyntax);
        // What is already in the text is left out of the template. For "if" with a blank after it
        // this is 2 + 1, so insertion starts at the template's index 3.
        const std::size_t skipped = row.length + (anchor < caret ? 1 : 0);
        QTextCursor edit = control_.textCursor();
        edit.clearSelection();
        edit.setPosition(caret);
        // substr throws when its start lies past the end, hence the limit.
        const QString rest = toQString(whole.substr(std::min(skipped, whole.size())));
        // One edit block makes the insertion and its indentation a single undo step.
        edit.beginEditBlock();
        edit.insertText(rest);
        // The rows after the caret's take the indentation of the statement.
        if (const qsizetype lineEnd = rest.indexOf(u'\n'); lineEnd >= 0)
            control_.reindentInserted(caret + static_cast<int>(lineEnd) + 1, edit.position());
        edit.endEditBlock();
        control_.setTextCursor(edit);
        control_.addTemplateArgs(caret);
        return true;
    }
    return false;
}

QWidget* MethodEditCompletion::argumentDialogParent() const {
    // While a method halts in the debugger, the dialog belongs to the main window.
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->InExecution() && facade->IsDebuggerOpen() && facade->mainFrame())
        if (QWidget* main = facade->mainFrame()->mainWindow())
            return main;
    // The editor control itself stands in when the application has no active window.
    return QApplication::activeWindow() ? QApplication::activeWindow() : &control_;
}

// open is the index of the "(", and the name must end directly before it. The character before the
// name must not belong to an identifier, so "mymessageBox(" is no call of messageBox. Case does
// not matter.
bool MethodEditCompletion::callsFunction(int open, std::u16string_view function) const {
    const auto nameLength = static_cast<int>(function.size());
    return open >= nameLength &&
           sameIgnoringCase(std::u16string_view(text_).substr(
                                static_cast<std::size_t>(open - nameLength), function.size()),
                            function) &&
           (open == nameLength || !MethodObjectPath::isIdentifierCharacter(
                                      text_[static_cast<std::size_t>(open - nameLength) - 1]));
}

// Reads up to three numbers after the "(" as the dialog's first colour and gives the range they
// fill in typed. Numbers that are missing count as 0: "(255, 128" opens with 255, 128, 0. Returns
// 1 with the new argument text, or 0 when cancelled.
int MethodEditCompletion::pickColor(int open, Arguments& typed, std::u16string& argumentText) {
    const MethodObjectPath reading(text_, control_.HasNewSyntax());
    const auto size = static_cast<int>(text_.size());
    int values[colorArguments] = {0, 0, 0};
    int at = open + 1;
    // The range starts empty and grows just over what was understood, so text that cannot be read
    // stays in place.
    typed = {open + 1, open + 1};
    for (int count = 0; count < colorArguments;) {
        at = reading.skipBlanks(at, true);
        int digits = 0;
        int value = 0;
        while (at < size && digits < longestNumber &&
               isDecimalDigit(text_[static_cast<std::size_t>(at)])) {
            value = value * 10 + (text_[static_cast<std::size_t>(at)] - u'0');
            ++at;
            ++digits;
        }
        // A number followed by a dot is no colour value.
        if (digits == 0 || (at < size && text_[static_cast<std::size_t>(at)] == u'.'))
            break;
        values[count++] = value;
        typed.end = at;
        const int next = reading.skipBlanks(at, true);
        const char16_t after = next < size ? text_[static_cast<std::size_t>(next)] : u'\0';
        // The new text brings its own ")", so the one after the third number is replaced along
        // with it.
        if (count == colorArguments && after == u')')
            typed.end = next + 1;
        if (count == colorArguments || after != u',')
            break;
        at = next + 1;
        // The comma joins the range even if no number follows, since the new text has its own
        // commas.
        typed.end = at;
    }
    // Keeps the low byte, which puts larger numbers into a colour's range: 300 becomes 44.
    QColorDialog dialog(QColor(values[0] & 0xFF, values[1] & 0xFF, values[2] & 0xFF),
                        argumentDialogParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QColor chosen = dialog.currentColor();
    argumentText = fromQString(
        QStringLiteral("%1, %2, %3)").arg(chosen.red()).arg(chosen.green()).arg(chosen.blue()));
    return 1;
}

// Fills the dialog from a message and up to two numbers that stand on the same line, and gives the
// range they fill in typed. Returns 1 with the new argument text, or 0 when cancelled.
int MethodEditCompletion::pickMessageBox(int open, Arguments& typed, std::u16string& argumentText) {
    const MethodObjectPath reading(text_, control_.HasNewSyntax());
    // With no line break find returns npos, and the smaller value is then the end of the text.
    const std::size_t lineEnd =
        std::min(text_.find(u'\n', static_cast<std::size_t>(open)), text_.size());
    const auto at = [this](int position) { return text_[static_cast<std::size_t>(position)]; };
    const auto end = static_cast<int>(lineEnd);
    CMessageBoxParaDialog dialog(argumentDialogParent());
    typed = {open + 1, open + 1};
    int position = reading.skipBlanks(open + 1, true);
    if (position < end && at(position) == u'"') {
        // The message as the dialog shows it, its escapes undone.
        int close = position + 1;
        std::u16string message;
        for (; close < end && at(close) != u'"'; ++close) {
            // Steps over the backslash and takes the next character as it is, so an escaped quote
            // does not end the message.
            if (at(close) == u'\\' && close + 1 < end)
                ++close;
            message += at(close);
        }
        // A message without its closing quote is not taken: the range stays empty and the dialog
        // keeps its own defaults.
        if (close < end) {
            dialog.message = message;
            typed.end = close + 1;
            int numbers = 0;
            // The numbers are read in the order of the call, buttons before symbol. The first one
            // missing ends the reading, and its field keeps the dialog's default.
            for (int* code : {&dialog.buttons, &dialog.symbol}) {
                int next = reading.skipBlanks(typed.end, true);
                if (next >= end || at(next) != u',')
                    break;
                next = reading.skipBlanks(next + 1, true);
                int value = 0;
                int digits = 0;
                for (; next < end && digits < longestNumber && isDecimalDigit(at(next)); ++next) {
                    value = value * 10 + (at(next) - u'0');
                    ++digits;
                }
                if (digits == 0)
                    break;
                *code = value;
                // Moves on after a complete number, so a comma with no number behind it stays
                // outside the range.
                typed.end = next;
                ++numbers;
            }
            if (numbers > 0) {
                // The call's closing parenthesis goes with the arguments it closes.
                const int next = reading.skipBlanks(typed.end, true);
                if (next < end && at(next) == u')')
                    typed.end = next + 1;
            } else {
                // With no numbers the range runs up to the semicolon or the line's end. In
                // messageBox("Hi"); it covers 11 to 16, so the old ")" goes and the semicolon
                // stays.
                const std::size_t semicolon = text_.find(u';', static_cast<std::size_t>(typed.end));
                typed.end = static_cast<int>(std::min(semicolon, lineEnd));
            }
        }
    }
    if (dialog.DoModal() != QDialog::Accepted)
        return 0;
    std::u16string escaped;
    // The reverse of the reading above: quotes and backslashes get their backslash back, so the
    // message survives another round through the dialog.
    for (char16_t c : dialog.message) {
        if (c == u'"' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    argumentText = u'"' + escaped + u"\", " + fromQString(QString::number(dialog.buttons)) + u", " +
                   fromQString(QString::number(dialog.symbol)) + u')';
    return 1;
}

// Writes the part of the name that is not typed yet, with what its kind needs after it, and then
// shows a tip where there is one. parameters above 0 means a call, which gets an opening
// parenthesis and its help in the status bar.
bool MethodEditCompletion::insert(int kind, const std::u16string& name, const std::u16string& help,
                                  int parameters, int typed, const Arguments& replaced) {
    const int caret = control_.textCursor().position();
    const bool reference = typed > 0 && text_[static_cast<std::size_t>(caret - typed)] == u'&';
    // The "&" counts as typed but is not in the name: for "&pos" typed is 4, known is 3, and
    // "position" adds "ition".
    const auto known = static_cast<std::size_t>(std::max(0, reference ? typed - 1 : typed));
    std::u16string insertion = name.substr(std::min(known, name.size()));
    QString tip;
    QColor tipColor;
    bool removeArguments = false;
    if (parameters <= 0) {
        if (kind == objectKind) {
            // A dot that already follows the caret is not doubled.
            if (caret >= static_cast<int>(text_.size()) ||
                text_[static_cast<std::size_t>(caret)] != u'.')
                insertion += u'.';
        } else if (kind == keywordKind) {
            for (const MethodTemplates::KeywordTemplate& row :
                 MethodTemplates::keywordTemplates(control_.HasNewSyntax()))
                if (sameIgnoringCase(name, std::u16string_view(row.label, row.length))) {
                    tip = toQString(row.label);
                    tipColor = keywordTipColor;
                }
        } else if (kind == colorArgumentsKind || kind == messageBoxArgumentsKind) {
            // An empty range means that nothing was read, and the text then goes in at the caret.
            removeArguments = replaced.end > replaced.start;
        }
    } else {
        insertion += u'(';
        control_.setStatusBarText(help.c_str());
        const bool color = sameIgnoringCase(name, colorFunction);
        if (color || sameIgnoringCase(name, messageBoxFunction)) {
            if (VantrixAPI* facade = DialogIF::facade())
                tip = toQString(
                    facade->CallErrorArgs(color ? pickColorMessage : messageBoxSettingsMessage));
            tipColor = argumentTipColor;
        }
    }
    QTextCursor edit = control_.textCursor();
    // Removal and insertion form one undo step. Removing first leaves the cursor at the start of
    // the old arguments, where the new ones belong.
    edit.beginEditBlock();
    if (removeArguments) {
        edit.setPosition(replaced.start);
        edit.setPosition(replaced.end, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.insertText(toQString(insertion));
    edit.endEditBlock();
    // The control must have the new cursor before cursorRect is asked, or the tip would open at
    // the old place.
    control_.setTextCursor(edit);
    control_.viewport()->update();
    if (!tip.isEmpty())
        control_.openTooltip(control_.cursorRect().topLeft(), tip, tipColor, u'|');
    return true;
}
