/*
 * Turns a QPlainTextEdit into the editor of one method's source. Text comes in through
 * setDisplayContent, which cuts off the trailer of placeholder descriptions, and goes out through
 * getDisplayContent, which puts the trailer back. OnCommand offers a command to the core first and
 * runs handleCommand when the core does not take it. The document's change signals keep markers,
 * folds and the title in step with edits, while the outline is only marked stale and parsed again
 * when outline() is next asked. Places in the text are character offsets from 0, and lines are
 * block numbers from 0.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"

#include "KorvantBase/MethodObjectPath.h"
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlHighlighter.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlMargin.h"
#include "KorvantUI/methodeditor/CompletionPause.h"
#include "KorvantUI/methodeditor/MethodEditCompletion.h"
#include "KorvantUI/methodeditor/MethodTemplateTables.h"
#include "KorvantUI/methodeditor/MethodTextSearch.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "KorvantUI/tooldialogs/CSelectTemplate.h"
#include "platform/paths/FileReplacement.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTimer>
#ifdef KORVANT_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

// These values are shared by all editors of the process. -1 means that no choice was made in this
// session; 0 and 1 are a choice of off or on, which ApplySessionSettings lays over the attributes
// of an editor.
int CMethodEditCtrl::s_bOutlining = -1;
int CMethodEditCtrl::s_bLineNumbers = -1;
int CMethodEditCtrl::s_bLineHighlighting = -1;
int CMethodEditCtrl::s_bSmartIndent = -1;
int CMethodEditCtrl::s_bToolTips = -1;
int CMethodEditCtrl::s_bExtendedToolTips = -1;
int CMethodEditCtrl::s_nLogicalFontHeight = -1;

namespace {

// The colours of the source-line marker's kinds: background and text.
struct LineColors {
    QColor background;
    QColor text;
};
// The kind of the marker is the index into this table. setSourceLine clamps the kind to 0 to 4 and
// refreshExtraSelections then reads the row unchecked, so the table must keep five rows.
const LineColors sourceLineColors[] = {
    {{151, 255, 255}, Qt::black}, {{238, 238, 0}, Qt::black}, {{127, 255, 0}, Qt::black},
    {{255, 0, 0}, Qt::white},     {{255, 127, 0}, Qt::black},
};

// The placeholder trailer ends so, in the source after its "/*".
constexpr std::u16string_view trailerEnd = u"\u00A7\u00A7*/";
// The name between the two guillemets is also the key of its description in the trailer: the
// placeholder «x» belongs to the trailer line that begins with "x:".
constexpr char16_t placeholderOpen = u'\u00AB';
constexpr char16_t placeholderClose = u'\u00BB';
constexpr char16_t replacementCharacter = u'\uFFFD';

// Ties a value of the session to the attribute that it overrides.
struct SessionSwitch {
    int* value;
    int attribute;
};
// A switch listed here takes part both in ResetSessionSettings and in ApplySessionSettings. The
// font height is no on/off switch, so it is missing here and has to be reset on its own.
const SessionSwitch sessionSwitches[] = {
    {&CMethodEditCtrl::s_bSmartIndent, attrViewSmartIndent},
    {&CMethodEditCtrl::s_bLineHighlighting, attrViewCurrentLine},
    {&CMethodEditCtrl::s_bLineNumbers, attrViewLineNumbers},
    {&CMethodEditCtrl::s_bToolTips, attrViewCompletionTooltip},
    {&CMethodEditCtrl::s_bExtendedToolTips, attrViewExtendedTooltip},
    {&CMethodEditCtrl::s_bOutlining, attrViewOutlining},
};

// The commands and the outline operation they run.
enum class OutlineAction { expand, collapse, toggle };
// One command id and what it does to the block at the caret; handleCommand looks the id up in the
// table below.
struct OutlineCommand {
    unsigned command;
    OutlineAction action;
};
constexpr OutlineCommand outlineCommands[] = {{34581, OutlineAction::expand},
                                              {34583, OutlineAction::collapse},
                                              {34611, OutlineAction::toggle}};
constexpr unsigned nextOutlineCommand = 34586;
constexpr unsigned previousOutlineCommand = 34587;
constexpr unsigned hideTextCommand = 34585;

// The core's lists of names that the colour groups take.
constexpr int coreWordLists[] = {30, 31, 32};

// The commands that move the caret to the next or previous marker of a kind.
enum class MarkerKind { bookmark, classBreakPoint, instanceBreakPoint, anyBreakPoint };
// One command id with the set of lines it walks through and the direction; handleCommand picks the
// set by the kind.
struct MarkerCommand {
    unsigned command;
    MarkerKind kind;
    bool forward;
};
constexpr MarkerCommand markerCommands[] = {
    {34237, MarkerKind::bookmark, true},           {34236, MarkerKind::bookmark, false},
    {34593, MarkerKind::classBreakPoint, true},    {34594, MarkerKind::classBreakPoint, false},
    {34595, MarkerKind::instanceBreakPoint, true}, {34596, MarkerKind::instanceBreakPoint, false},
    {34600, MarkerKind::anyBreakPoint, true},      {34601, MarkerKind::anyBreakPoint, false},
};

constexpr unsigned reformatCommand = 34249;
// lineCommand works with the distance from this id: 1116 duplicates, 1117 deletes, 1118 copies,
// 1119 cuts, 1120 moves up and 1121 moves down. The six ids must therefore stay consecutive and in
// this order.
constexpr unsigned firstLineCommand = 1116;
constexpr unsigned lastLineCommand = 1121;
constexpr unsigned commandToggleComment = 1122;
constexpr unsigned commandComment = 1123;
constexpr unsigned commandUncomment = 1124;
constexpr unsigned commandImport = 34221;
constexpr unsigned commandExport = 34242;
constexpr unsigned cannotReadMessage = 8291;
constexpr unsigned selectTemplateCommand = 34341;
constexpr unsigned templateKeyCommand = 3832;
constexpr unsigned cannotCreateMessage = 8427;

// Cuts the trailer of placeholder descriptions from the end of a source ("/*", the
// descriptions, a line end and the trailer's end, then nothing but line ends) and answers what
// followed its "/*"; empty without one.
std::u16string cutTrailer(std::u16string& source) {
    // Everything up to code 13 is passed over, so a tab at the end goes as well as a line end,
    // while a space stops the scan. If no trailer is found the source stays as it was, with these
    // characters.
    std::size_t end = source.size();
    while (end > 0 && source[end - 1] <= u'\r')
        --end;
    const std::u16string_view text(source.data(), end);
    if (!text.ends_with(std::u16string(u"\n") + std::u16string(trailerEnd)))
        return {};
    const std::size_t opener = text.rfind(u"/*", text.size() - trailerEnd.size() - 1);
    if (opener == std::u16string_view::npos)
        return {};
    std::u16string trailer(text.substr(opener + 2));
    // Erasing from the opener to the end of the source also takes the line ends that stood behind
    // the trailer.
    source.erase(opener);
    return trailer;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isWhite(QChar c) {
    return isBlank(c) || c == u'\n' || c == u'\r';
}

// ANSI text goes out without a byte order mark and UTF-8 text with one. Any other code page value
// gives UTF-16 with the mark FF FE. readSourceFile looks for the same marks, so the two have to
// change together.
QByteArray encoded(const std::u16string& text, int codePage) {
    if (codePage == CMethodEditCtrl::ansi)
        return QByteArray(BaseDLL::ConvertToAnsi(text.c_str()));
    if (codePage == CMethodEditCtrl::utf8)
        return QByteArray("\xEF\xBB\xBF") + toQString(text).toUtf8();
    QByteArray bytes("\xFF\xFE");
    // Each unit is written low byte first by hand, so the bytes fit the mark FF FE whatever the
    // byte order of the machine.
    for (char16_t unit : text) {
        bytes.append(static_cast<char>(unit & 0xFF));
        bytes.append(static_cast<char>(unit >> 8));
    }
    return bytes;
}

QString decodedUtf16(const QByteArray& bytes, bool bigEndian) {
    QString text;
    // Stops before a single byte left at the end, which is dropped. The bytes 41 00 give 0x0041,
    // the letter A, when the low byte comes first; with bigEndian the same letter is stored as 00
    // 41.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

// The find dialog's buttons reach the editor it was opened for.
void findDialogCallback(unsigned command, QWidget* editor) {
    if (auto* control = dynamic_cast<CMethodEditCtrl*>(editor))
        control->OnCommand(command);
}

constexpr unsigned backspaceCode = 8;

// Qt searches forward, without regard to case and inside words unless told otherwise, so a flag is
// needed only for a departure from that.
QTextDocument::FindFlags findFlags(bool forward, bool matchCase, bool wholeWord) {
    QTextDocument::FindFlags flags;
    if (!forward)
        flags |= QTextDocument::FindBackward;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// The places of a plain text from the start on, each found where the one before ends, as
// successive finds visit them.
std::vector<TextPattern::Range> plainHits(const QTextDocument& document, const QString& text,
                                          QTextDocument::FindFlags flags) {
    // A find that starts from a cursor with a selection goes on behind that selection, so the hits
    // come in ascending order and do not overlap: "aa" in "aaaa" is found at 0 and at 2.
    // ReplaceAll and unfoldAround rely on that order.
    std::vector<TextPattern::Range> hits;
    for (QTextCursor hit = document.find(text, 0, flags); !hit.isNull();
         hit = document.find(text, hit, flags)) {
        const auto start = static_cast<std::size_t>(hit.selectionStart());
        hits.push_back({start, static_cast<std::size_t>(hit.selectionEnd()) - start});
    }
    return hits;
}

// The code incremental search reads a key by: the characters' own codes, and those of Enter and
// Escape, which end it; 0 for a key without a character, and for Delete and the other control
// characters that neither end the search nor belong in its text.
unsigned incrementalCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return backspaceCode;
    default:
        break;
    }
    // A key whose text is longer than one unit, or that goes with Ctrl, has no code here, so
    // keyPressEvent treats it as a key without a character.
    const QString text = event.text();
    if (text.size() != 1 || (event.modifiers() & Qt::ControlModifier))
        return 0;
    const char16_t code = text.front().unicode();
    // A typed Tab is searched for like any character; Delete and the codes no key types are not.
    return (code < u'\n' && code != backspaceCode && code != u'\t') || code == u'\x7F' ? 0 : code;
}

constexpr unsigned findCommand = 34231;
constexpr unsigned replaceDialogCommand = 34251;
constexpr unsigned findPreviousCommand = 34232;
constexpr unsigned findNextKeyCommand = 34253;
constexpr unsigned incrementalSearchCommand = 34252;
constexpr unsigned autoCompleteCommand = 34250;

} // namespace

// Only forgets the choices of the session. Attributes that an open editor has already taken over
// from them are not turned back.
void CMethodEditCtrl::ResetSessionSettings() {
    for (const SessionSwitch& each : sessionSwitches)
        *each.value = -1;
    s_nLogicalFontHeight = -1;
}

// A value of -1 leaves the attribute as the editor has it. The answer is the object passed in,
// changed in place, so that callers can go on with it directly.
CMethodEditCtrl::Attributes& CMethodEditCtrl::ApplySessionSettings(Attributes& attributes) {
    for (const SessionSwitch& each : sessionSwitches)
        if (*each.value != -1)
            attributes.check(each.attribute, *each.value != 0);
    return attributes;
}

CMethodEditCtrl::CMethodEditCtrl(QWidget* parent)
    : QPlainTextEdit(parent), highlighter_(new CMethodEditCtrlHighlighter(document())),
      margin_(new CMethodEditCtrlMargin(*this)), indentation_(*document()),
      flashTimer_(new QTimer(this)) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Moves without a button pressed close the tip window.
    viewport()->setMouseTracking(true);
    // flashErrorLine starts this timer, and starting it again while it runs begins the time anew.
    // Its end takes the marked line away, whichever call of setSourceLine set it last.
    flashTimer_->setSingleShot(true);
    QObject::connect(flashTimer_, &QTimer::timeout, this, [this] { resetSourceLine(); });
    QObject::connect(document(), &QTextDocument::contentsChange, this,
                     [this](int position, int removed, int added) {
                         // Qt reports an edit in characters, not in lines, so the lines gained or
                         // lost are the difference from the count kept after the edit before.
                         // Enter in a text of 10 lines gives 11 - 10 = 1. While suppressChanges_
                         // is set the count is still brought up to date, but the markers stay on
                         // their line numbers.
                         const int delta = lineCount() - lineCountBeforeEdit_;
                         lineCountBeforeEdit_ = lineCount();
                         if (delta != 0 && !suppressChanges_)
                             moveMarkers(position, delta);
                         moveFolds(position, removed, added);
                     });
    QObject::connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // Qt sends this signal after contentsChange, once the edit is complete. The outline is
        // only marked stale here, so the text is not parsed for an editor without folds until
        // something asks for the outline.
        outlineValid_ = false;
        // Set by moveFolds during the same edit. The lines that a fold hides are stored in the
        // blocks' visibility, so they have to be worked out again after the folds have shifted or
        // their blocks have gone.
        if (foldsMoved_) {
            foldsMoved_ = false;
            outlineChanged();
            // Typing goes on in sight: a line break in a folded block's first line opens it.
            if (const int caret = textCursor().position(); !textCursor().block().isVisible())
                unfoldAround(caret, caret);
        }
        if (!suppressChanges_)
            updateTitle();
    });
    QObject::connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A dy other than 0 means that the view scrolled, and the margin shifts its picture by the
        // same amount. Otherwise it repaints just the band of rows that the text area repaints.
        if (dy != 0)
            margin_->scroll(0, dy);
        else
            margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
    QObject::connect(this, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { refreshExtraSelections(); });
    // Undo and redo are offered while the document holds a step for them.
    QObject::connect(document(), &QTextDocument::undoAvailable, this,
                     [this](bool available) { attributes_.enable(attrEditUndo, available); });
    QObject::connect(document(), &QTextDocument::redoAvailable, this,
                     [this](bool available) { attributes_.enable(attrEditRedo, available); });
    // Brings parser, indentation and highlighter to the same syntax before any text arrives;
    // setDisplayContent switches them together later if a method needs the other one.
    toggleSyntax(true);
}

CMethodEditCtrl::~CMethodEditCtrl() {
    setEditor(nullptr);
}

// The method is held through a link obtained from it, and the link held before is told to forget
// it. editor_ is already null while forgetIt runs. With null the editor stands for no method, and
// most calls to the core are then skipped.
void CMethodEditCtrl::setEditor(OLObject* editor) {
    if (ObjLink* previous = std::exchange(editor_, nullptr))
        previous->forgetIt();
    if (editor)
        editor_ = editor->getObjLink();
}

void CMethodEditCtrl::Initialize(const QFont& font, int tabSize, bool noOutlining) {
    // The names of the built-in functions, once for every editor of the process.
    static bool coreWordsTaken = false;
    if (VantrixAPI* facade = DialogIF::facade(); facade && !coreWordsTaken) {
        // The flag is set only when a facade is there, so an editor made before the core is ready
        // leaves the words to a later one.
        coreWordsTaken = true;
        for (int list : coreWordLists) {
            QStringList words;
            // The loop asks with the same list number again and again: it relies on the core to
            // hand out the next name at each call and null at the end of the list.
            while (const char* name = facade->GetKorscriptFunctionName(list))
                words.append(QString::fromUtf8(name));
            CMethodEditCtrlHighlighter::addCoreWords(list, words);
        }
        highlighter_->reloadWords();
    }
    setFont(font);
    // Must come after setFont, because SetTabSize measures the tab stop in the current font.
    SetTabSize(tabSize);
    // Completion is on from the start; the command's state still follows the text and selection.
    attributes_.enable(attrEditAutoComplete);
    // The choices of the session have to be in the attributes before the two margins are set up,
    // as both calls below read their state from there.
    ApplySessionSettings(attributes_);
    updateReadOnly();
    SetLineNumbersMargin(attributes_.isChecked(attrViewLineNumbers), lineNumbersMargin);
    // noOutlining wins over the attribute and over the choice of the session, and SetOutlineMargin
    // writes the outcome back into the attribute.
    SetOutlineMargin(!noOutlining && attributes_.isChecked(attrViewOutlining), outlineMargin);
}

// A size below 1 becomes 1, so that neither the indentation nor the tab stop gets a width of
// nothing. One size serves for the indentation step and for the tab, and the stop is that many
// times the width of a space.
void CMethodEditCtrl::SetTabSize(int size) {
    indentSize_ = std::max(size, 1);
    indentation_.setIndentSize(indentSize_);
    indentation_.setTabSize(indentSize_);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * indentSize_);
}

// Applies the choices of the session at each call, so a switch thrown in another editor shows here
// without this editor having been told.
CMethodEditCtrl::Attributes& CMethodEditCtrl::getAttributes() {
    return ApplySessionSettings(attributes_);
}

// The text counts as changed while there is a step to undo. Undoing all steps makes it unchanged
// again, and so does clearing the undo stack. A change of syntax leaves no such step and is
// tracked in syntaxChanged_.
bool CMethodEditCtrl::IsChanged() const {
    return document()->isUndoAvailable();
}

void CMethodEditCtrl::setDisabled(bool disabled) {
    if (attributes_.enableAndTestIfChanged(attrDisabled, disabled)) {
        updateReadOnly();
        viewport()->repaint();
    }
}

// setDisabled updates the read-only state only when the disabled state really changes, so it is
// updated once more here. attrLocked is kept apart from attrDisabled because autoComplete asks for
// the lock alone.
void CMethodEditCtrl::setLocked(bool locked) {
    setDisabled(locked);
    attributes_.enable(attrLocked, locked);
    updateReadOnly();
}

// One of these conditions is enough. Commands have to ask this themselves before they edit: Qt's
// read-only flag stops the user's typing, but not changes made through a QTextCursor.
bool CMethodEditCtrl::isTextReadOnly() const {
    return attributes_.isChecked(attrToolsInherit) || attributes_.isEnabled(attrToolsDecrypt) ||
           attributes_.isEnabled(attrFormulaCore) || attributes_.isEnabled(attrAnonymous) ||
           IsDisabled() || viewOnly_;
}

void CMethodEditCtrl::setViewOnly(bool viewOnly) {
    viewOnly_ = viewOnly;
    updateReadOnly();
}

// Brings Qt's own read-only flag and the inherited colours in line with the attributes, and so has
// to run after a change to one of the attributes that isTextReadOnly reads.
void CMethodEditCtrl::updateReadOnly() {
    setReadOnly(isTextReadOnly());
    setInheritedColors(attributes_.isChecked(attrToolsInherit));
}

// The flag flips with each real change of syntax, so switching there and back leaves the method
// unchanged. A call with the syntax already in use makes toggleSyntax answer false and flips
// nothing.
void CMethodEditCtrl::ToggleSyntaxWasChanged(bool newSyntax) {
    if (toggleSyntax(newSyntax))
        syntaxChanged_ = !syntaxChanged_;
}

bool CMethodEditCtrl::toggleSyntax(bool newSyntax) {
    if (syntaxLoaded_ && newSyntax == newSyntax_)
        return false;
    newSyntax_ = newSyntax;
    syntaxLoaded_ = true;
    parser_.setSyntax(newSyntax);
    indentation_.setNewSyntax(newSyntax);
    // The parser reads the same text differently in the other syntax, so blocks parsed before are
    // no longer valid even though the text did not change.
    outlineValid_ = false;
    highlighter_->setSyntax(newSyntax);
    viewport()->update();
    return true;
}

void CMethodEditCtrl::setInheritedColors(bool inherited) {
    highlighter_->setInherited(inherited);
}

// Null takes the message away, while an empty string is still a message and leaves an empty page.
// While one is set, paintEvent covers the text with it, and a caret of width 0 keeps the caret
// from showing through.
void CMethodEditCtrl::setDisplayMsg(const char16_t* text) {
    if (text)
        displayMsg_ = text;
    else
        displayMsg_.reset();
    setCursorWidth(displayMsg_ ? 0 : 1);
    viewport()->update();
}

// Makes the present text and syntax the unchanged state: with no step left to undo, IsChanged
// answers false, and the title is told the same at once.
void CMethodEditCtrl::resetUndoStatus() {
    syntaxChanged_ = false;
    document()->clearUndoRedoStacks();
    if (VantrixAPI* facade = DialogIF::facade(); editor_ && facade)
        facade->OnEditorUpdateTitle(editor_, window(), false);
}

void CMethodEditCtrl::updateTitle() {
    VantrixAPI* facade = DialogIF::facade();
    if (editor_ && facade)
        facade->OnEditorUpdateTitle(editor_, window(), IsChanged() || syntaxChanged_);
}

void CMethodEditCtrl::SetText(const QString& text) {
    // setPlainText sends the change signals like any edit. The flag keeps the markers from moving
    // and the title from showing a change while one text takes the place of another.
    suppressChanges_ = true;
    setPlainText(text);
    lineCountBeforeEdit_ = lineCount();
    suppressChanges_ = false;
    // Folds and hidden stretches are offsets into the text before, so they mean nothing in the new
    // one.
    folds_.clear();
    userBlocks_.clear();
}

// Lines count from 0. On a line that does not exist the answer is false and the text comes back
// empty, so nothing of an earlier call is left in it.
bool CMethodEditCtrl::GetLine(int line, std::u16string& text) const {
    text.clear();
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid())
        return false;
    text = fromQString(block.text());
    return true;
}

int CMethodEditCtrl::lineCount() const {
    return document()->blockCount();
}

// Content exchange

void CMethodEditCtrl::setDisplayContent(const char* text, bool newSyntax) {
    toggleSyntax(newSyntax);
    // Cleared before the text is looked at, so the descriptions of the method shown before do not
    // stay when the new source is hidden, empty or without a trailer.
    trailer_.clear();
    std::u16string shown;
    if (!attributes_.isEnabled(attrSourceHidden) && text && *text) {
        shown = BaseDLL::toUnicodeString(text);
        trailer_ = cutTrailer(shown);
        // Text in the new syntax is shown with a line end behind its last line: "a" becomes "a\n".
        // getDisplayContent takes white space at the end off again, so this addition does not
        // reach the source. A hidden or missing source gets no line end.
        if (newSyntax && (shown.empty() || shown.back() != u'\n'))
            shown += u'\n';
    }
    SetText(toQString(shown));
    // Loading is not an edit of the user's, so undo must not lead back to the method before and
    // IsChanged has to answer false.
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
    // The count is kept with 1 added, and DiscardedChanges takes that 1 off again. The two must
    // change together.
    lineCountOnLoad_ = lineCount() + 1;
    viewport()->update();
}

std::string CMethodEditCtrl::getDisplayContent() {
    std::u16string text = fromQString(toPlainText());
    // Everything up to code 32 goes from the end, spaces and tabs as well as line ends, in the new
    // syntax only.
    if (newSyntax_)
        while (!text.empty() && text.back() <= u' ')
            text.pop_back();
    if (!trailer_.empty()) {
        // Descriptions of placeholders that were overwritten go.
        std::u16string kept;
        std::size_t at = 0;
        while (at < trailer_.size()) {
            std::size_t end = trailer_.find(u'\n', at);
            end = end == std::u16string::npos ? trailer_.size() : end + 1;
            const std::u16string line = trailer_.substr(at, end - at);
            const std::size_t colon = line.find(u':');
            const bool description = colon != std::u16string::npos && end != trailer_.size();
            if (!description || text.find(placeholderOpen + line.substr(0, colon) +
                                          placeholderClose) != std::u16string::npos)
                kept += line;
            at = end;
        }
        // The shortened trailer is stored as well, so a later call no longer knows the
        // descriptions dropped here.
        trailer_ = kept;
    }
    // A trailer of no more than its end mark holds no descriptions and is not written.
    if (trailer_.size() > trailerEnd.size()) {
        const std::size_t lineStart = text.rfind(u'\n');
        const std::size_t from = lineStart == std::u16string::npos ? 0 : lineStart + 1;
        if (text.find(u"--", from) != std::u16string::npos)
            text += u'\n';
        text += u"/*";
        text += trailer_;
    }
    // The core keeps the source as a C string, which a null character would end early.
    std::replace(text.begin(), text.end(), u'\0', replacementCharacter);
    BaseDLL::LimitToBasicMultilingualPlane(text.data());
    return BaseDLL::toUtf8String(text);
}

// Gives each «name» in the text that has no description yet a row in the trailer, and puts the
// caret behind the opening guillemet of the first one at or after the offset. A negative offset
// counts as 0. Without a core the row gets an empty description.
void CMethodEditCtrl::addTemplateArgs(int offset) {
    const std::u16string text = fromQString(toPlainText());
    VantrixAPI* facade = DialogIF::facade();
    bool caretPlaced = false;
    for (std::size_t open = text.find(placeholderOpen); open != std::u16string::npos;
         open = text.find(placeholderOpen, open + 1)) {
        // If no closing guillemet follows here, none follows a later opening one either, so the
        // search can end.
        const std::size_t close = text.find(placeholderClose, open + 1);
        if (close == std::u16string::npos)
            break;
        const std::u16string name = text.substr(open + 1, close - open - 1);
        // Guillemets around more than a name, such as in a comment, mark no placeholder.
        if (name.find_first_of(u"\n\u00AB") != std::u16string::npos)
            continue;
        if (!caretPlaced && open >= static_cast<std::size_t>(std::max(offset, 0))) {
            QTextCursor caret = textCursor();
            caret.setPosition(static_cast<int>(open + 1));
            setTextCursor(caret);
            caretPlaced = true;
        }
        // The key has to stand at the start of the trailer or right behind a line end. Otherwise
        // the name "b" would be taken as described by a row such as "ab:text".
        const std::u16string key = name + u':';
        if (trailer_.starts_with(key) || trailer_.find(u'\n' + key) != std::u16string::npos)
            continue;
        // The first description needs an end mark to stand before. New rows are put at the front
        // of the trailer, which keeps the end mark last.
        if (trailer_.empty())
            trailer_ = trailerEnd;
        const char16_t* description =
            facade ? facade->CallErrorArgs(MethodTemplates::placeholderTextNumber(name)) : u"";
        trailer_.insert(0, key + description + u'\n');
    }
}

// Inserts a template in one of three ways. A selection that is exactly one placeholder is
// replaced; any other selection is enclosed between the template's head and tail; without a
// selection the whole template goes before the first text of the caret's row. An unknown command
// or a read-only text only beeps.
void CMethodEditCtrl::insertStatementTemplate(unsigned command) {
    const std::optional<MethodTemplates::StatementTemplate> found =
        MethodTemplates::statementTemplate(command, newSyntax_);
    if (!found || isTextReadOnly()) {
        QApplication::beep();
        return;
    }
    const QString whole = QString::fromUtf16(found->text);
    const QTextCursor caret = textCursor();
    const QString selected = caret.selectedText();
    // Gives the offset of the row's first character that is neither space nor tab, or the end of
    // the row if it is blank.
    const auto firstNonBlank = [this](int position) {
        const QTextBlock block = document()->findBlock(position);
        const QString line = block.text();
        int column = 0;
        while (column < line.size() && isBlank(line[column]))
            ++column;
        return block.position() + column;
    };
    QTextCursor edit(document());
    // Insertion and indentation form one edit block, so a single undo takes back both.
    edit.beginEditBlock();
    int insertion = 0;
    // The end of the rows the template went into, with the rest of a row it was inserted in.
    int insertedEnd = 0;
    // The first closing guillemet has to be the last character selected. "«a» + «b»" also begins
    // and ends with guillemets, but its first closing one stands at index 2, so it is enclosed and
    // not replaced.
    if (selected.size() >= 2 && selected.front() == placeholderOpen &&
        selected.indexOf(QChar(placeholderClose)) == selected.size() - 1) {
        insertion = caret.selectionStart();
        edit.setPosition(insertion);
        edit.setPosition(caret.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(whole);
        insertedEnd = edit.position();
    } else if (caret.hasSelection()) {
        // The tail goes behind the line end of the selection's last line, the head before the
        // first line's text, so that the head's insertion leaves the tail's place alone. The
        // tail starts on a line of its own, without a blank line before it.
        const QTextBlock last = document()->findBlock(caret.selectionEnd() - 1);
        // The last row of the document has no line end behind it. The tail then goes to the end of
        // the text and needs a line end in front; otherwise it goes to the start of the row below
        // and must not begin with one.
        const bool lastHasLineEnd = last.next().isValid();
        QString tail = whole.mid(static_cast<qsizetype>(found->tailStart));
        if (lastHasLineEnd && tail.startsWith(u'\n'))
            tail.remove(0, 1);
        else if (!lastHasLineEnd && !tail.startsWith(u'\n'))
            tail.prepend(u'\n');
        edit.setPosition(lastHasLineEnd ? last.next().position()
                                        : last.position() + last.length() - 1);
        edit.insertText(tail);
        // A tail put before a row ends with the line end before it.
        insertedEnd = edit.position() - (lastHasLineEnd ? 1 : 0);
        insertion = firstNonBlank(caret.selectionStart());
        edit.setPosition(insertion);
        const QString head = whole.left(static_cast<qsizetype>(found->headLength));
        edit.insertText(head);
        // The head went in before the tail, so the end recorded above moves on by the head's
        // length: an end at 40 with a head of 6 characters becomes 46.
        insertedEnd += static_cast<int>(head.size());
    } else {
        insertion = firstNonBlank(caret.position());
        edit.setPosition(insertion);
        edit.insertText(whole);
        insertedEnd = edit.position();
    }
    // The insertion point follows the indentation its row gets.
    QTextCursor start(document());
    start.setPosition(insertion);
    reindentInserted(insertion, insertedEnd);
    insertion = start.position();
    edit.endEditBlock();
    // Drops the selection and sets the caret to the insertion point; addTemplateArgs then moves it
    // into the first placeholder from there on, if there is one.
    QTextCursor cleared = textCursor();
    cleared.setPosition(insertion);
    setTextCursor(cleared);
    addTemplateArgs(insertion);
    viewport()->update();
}

// Syntax-controlled indentation

QString CMethodEditCtrl::GetInsertNewLineString(int& offset) {
    // A negative offset stands for the caret. It is passed by reference, so the caller learns the
    // place and inserts there, as insertNewLine does.
    if (offset < 0)
        offset = textCursor().position();
    if (!smartIndent())
        return QStringLiteral("\n");
    return indentation_.insertNewLineString(offset);
}

void CMethodEditCtrl::insertNewLine() {
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    edit.removeSelectedText();
    // Taken only after the selected text is gone, as the removal can move the caret.
    int offset = edit.position();
    const QString inserted = GetInsertNewLineString(offset);
    edit.setPosition(offset);
    edit.insertText(inserted);
    // The caret goes onto the row's first character, unless the row before is empty.
    const QTextBlock row = edit.block();
    const QString text = row.text();
    // Behind an empty row, with the caret at the start of the new one, the caret stays there
    // instead of moving to the first character.
    const bool afterEmpty = edit.atBlockStart() && row.previous().isValid() &&
                            row.previous().text().trimmed().isEmpty();
    if (!afterEmpty && edit.position() >= 2) {
        int column = 0;
        while (column < text.size() && isBlank(text[column]))
            ++column;
        // Puts the caret behind the indentation, before text that the line break carried down from
        // the row above.
        edit.setPosition(row.position() + column);
    }
    edit.endEditBlock();
    setTextCursor(edit);
    ensureCursorVisible();
}

void CMethodEditCtrl::OnAfterTextChanged(int offset, const QString& text, bool inserted) {
    if (!inserted || !smartIndent() || isTextReadOnly())
        return;
    // Blanks behind the completing character do not count, so text ending in ";  " completes a
    // statement just as ";" does.
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    const QChar completing = newSyntax_ ? u'\n' : u';';
    const QTextCursor caret = textCursor();
    if (end == 0 || text[end - 1] != completing || document()->findBlock(offset) != caret.block())
        return;
    // Indents the caret's row alone. The test above has made sure that the insertion began in this
    // row, so rows pasted in one go are left as they were.
    indentation_.reindentRow(caret.position());
}

void CMethodEditCtrl::reformat(int start, int end) {
    // Qt counts one character more than the text has, the separator that closes the last block, so
    // the last valid offset is the count less 1. Offsets outside the text are clamped, and the end
    // never comes before the start.
    const int size = document()->characterCount() - 1;
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    const QTextCursor selection = textCursor();
    const int anchor = selection.anchor();
    const int position = selection.position();
    const int selectionEnd = selection.selectionEnd();
    // A selection that ends at the start of a row does not mean that row. Taking one character off
    // keeps the range in the row before.
    const int last = end > start && end == selectionEnd ? end - 1 : end;
    setUpdatesEnabled(false);
    // The answer is the number of characters that the indentation added, negative if it took some
    // away; it is what the restored selection is moved by.
    const int change = indentation_.reformat(start, last);
    // The selection's end follows the change; its start stays.
    const auto moved = [&](int at) {
        return std::clamp(at == selectionEnd ? at + change : at, 0, size + change);
    };
    // Anchor and position are carried over one by one, so the selection keeps its direction. One
    // from 10 to 50 comes back as 10 to 54 after a change of 4, with the caret at the end where it
    // was before.
    QTextCursor restored(document());
    restored.setPosition(moved(anchor));
    restored.setPosition(moved(position), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    setUpdatesEnabled(true);
    viewport()->update();
}

// The range is widened to the start of the first row, so that row's own indentation is redone too.
// Without smart indentation the inserted text stays as it came.
void CMethodEditCtrl::reindentInserted(int start, int last) {
    if (smartIndent())
        indentation_.reformat(document()->findBlock(start).position(), last);
}

void CMethodEditCtrl::insertFromMimeData(const QMimeData* source) {
    // The text and the indentation it completes are one undo step.
    QTextCursor step = textCursor();
    // What is pasted takes the place of the selection, so the new text begins where the selection
    // starts. From there to the caret is what was inserted, and if the caret did not move beyond
    // it there is nothing to indent.
    const int before = step.selectionStart();
    step.beginEditBlock();
    QPlainTextEdit::insertFromMimeData(source);
    if (const int after = textCursor().position(); after > before)
        OnAfterTextChanged(before, toPlainText().mid(before, after - before), true);
    step.endEditBlock();
}

void CMethodEditCtrl::AppliedChanges() {
    lineCountOnLoad_ = lineCount() + 1;
    // The user may have deleted the closing line end that text in the new syntax is shown with. It
    // is put back here, and suppressChanges_ keeps the title from reporting it as a change.
    if (newSyntax_ && !toPlainText().endsWith(u'\n')) {
        // The line end is no change of the user's: it leaves no undo step.
        suppressChanges_ = true;
        const bool undo = document()->isUndoRedoEnabled();
        document()->setUndoRedoEnabled(false);
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\n"));
        document()->setUndoRedoEnabled(undo);
        suppressChanges_ = false;
    }
}

void CMethodEditCtrl::DiscardedChanges() {
    const int recorded = lineCountOnLoad_ - 1;
    std::erase_if(marks_, [recorded](int line) { return line >= recorded; });
    std::erase_if(classBreakPoints_, [recorded](int line) { return line >= recorded; });
    std::erase_if(instanceBreakPoints_, [recorded](int line) { return line >= recorded; });
    markersChanged();
}

// Files

bool CMethodEditCtrl::WriteSourceToFile(const std::u16string& path, const std::u16string& name,
                                        const std::u16string& text, int codePage) {
    // The name goes in front as a line comment of its own. Importing such a file brings this line
    // into the text, as importFile takes the content as it is.
    std::u16string whole = u"-- " + name + u"\r\n" + text + u"\r\n";
    // An existing file is replaced only once the new source is complete.
    FileReplacement replacement{std::filesystem::path(path)};
    QFile file(toQString(replacement.temporary().u16string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = encoded(whole, codePage);
    // A full disk often shows only when the buffered bytes go out.
    bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // Closing can fail as well, so the error is asked for once more. Only a file written in full
    // may be committed in place of the old one.
    written = written && file.error() == QFileDevice::NoError;
    return written && replacement.commit();
}

// No value means that the file could not be opened or read. An empty file is a success and gives
// an empty string.
std::optional<std::u16string> CMethodEditCtrl::readSourceFile(const std::u16string& path) {
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text;
    // The order matters: byte order marks come first, as they leave no doubt. A file without one
    // but with a zero byte is read as UTF-16 with the low byte first. What remains is tried as
    // UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        text = decodedUtf16(bytes.mid(2), false);
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = decodedUtf16(bytes.mid(2), true);
    } else if (bytes.contains('\0')) {
        text = decodedUtf16(bytes, false);
    } else {
        // Without state kept between calls, a sequence cut off at the end of the file counts as an
        // error too. One error is enough to read the whole file as ANSI, so bytes of that code
        // page are not lost as replacement characters.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError())
            text = QString::fromUtf16(BaseDLL::ConvertAnsiToUnicode(bytes.constData()));
    }
    // A "\r\n" becomes "\n", the single line end that the offsets of the document count with.
    text.remove(u'\r');
    return fromQString(text);
}

bool CMethodEditCtrl::importFile(const std::u16string& path) {
    std::optional<std::u16string> text = readSourceFile(path);
    if (!text) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->DisplayNwMessage(cannotReadMessage, 1, 1);
        return false;
    }
    // Replacing the selected whole text through a cursor keeps the undo history, so the import is
    // one step the user can take back. setPlainText would have cleared the history.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.insertText(toQString(*text));
    return true;
}

bool CMethodEditCtrl::exportFile(const std::u16string& path, int codePage) {
    // The path of the method heads the file and stays empty without a core or a method. The text
    // goes out as shown, without the trailer of descriptions.
    std::u16string name;
    VantrixAPI* facade = DialogIF::facade();
    if (facade && editor_)
        if (const char* objectPath = facade->GetObjPath(editor_))
            name = BaseDLL::toUnicodeString(objectPath);
    if (WriteSourceToFile(path, name, fromQString(toPlainText()), codePage))
        return true;
    if (facade)
        facade->DisplayNwMessage(cannotCreateMessage, 1, 1);
    return false;
}

// Printing

int CMethodEditCtrl::printTo(QPagedPaintDevice& device) {
    // Answers the number of pages printed, or 0 if the painter could not start on the device or
    // could not finish.
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const QRect page = painter.viewport();
    std::u16string path;
    VantrixAPI* facade = DialogIF::facade();
    if (facade && editor_)
        if (const char* objectPath = facade->GetObjPath(editor_))
            path = BaseDLL::toUnicodeString(objectPath);
    const char16_t* method = facade ? facade->CallErrorArgs(methodText) : nullptr;
    const QString header =
        (method && *method ? toQString(method) : QStringLiteral("Method")) + u' ' + toQString(path);
    // Two and a half rows at the top hold the header and the rule, two at the bottom the page
    // number. With rows of 20 the text starts 50 below the top of the page and ends 40 above its
    // bottom.
    const int bodyTop = page.top() + lineHeight * 5 / 2;
    const int bodyBottom = page.bottom() - lineHeight * 2;
    const QStringList lines = toPlainText().split(u'\n');
    int pages = 0;
    // Starting at the bottom makes the first row overflow at once, so the first page gets its
    // header and number by the same steps as the later ones.
    int y = bodyBottom;
    for (qsizetype line = 0; line < lines.size() || pages == 0; ++line) {
        if (y + lineHeight > bodyBottom) {
            // The painter opens with a page ready, so a new one is asked for only from the second
            // on.
            if (pages > 0)
                device.newPage();
            ++pages;
            painter.drawText(QRect(page.left(), page.top(), page.width(), lineHeight),
                             Qt::AlignHCenter | Qt::TextSingleLine,
                             metrics.elidedText(header, Qt::ElideMiddle, page.width()));
            const int rule = page.top() + lineHeight * 3 / 2;
            painter.fillRect(QRect(page.left(), rule, page.width(), std::max(3, lineHeight / 8)),
                             Qt::black);
            painter.drawText(
                QRect(page.left(), page.bottom() - lineHeight, page.width(), lineHeight),
                Qt::AlignHCenter | Qt::TextSingleLine,
                QStringLiteral("\u2013 %1 \u2013").arg(pages));
            y = bodyTop;
        }
        if (line < lines.size())
            painter.drawText(QRect(page.left(), y, page.width(), lineHeight),
                             Qt::TextSingleLine | Qt::TextExpandTabs, lines[line]);
        y += lineHeight;
    }
    return painter.end() ? pages : 0;
}

void CMethodEditCtrl::printText() {
    // Stays false in a build without print support, so the user then gets the message. Cancelling
    // the dialog returns before that and says nothing.
    bool printed = false;
#ifdef KORVANT_PRINT_SUPPORT
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printed = printTo(printer) > 0;
#endif
    if (!printed)
        if (VantrixAPI* facade = DialogIF::facade())
            facade->DisplayNwMessage(cannotPrintMessage, 1, 1);
}

// Source line, flash, bookmarks, breakpoints

void CMethodEditCtrl::setSourceLine(int line, int kind) {
    sourceLine_ = line;
    // The kind is an index into the table of colours, so it must not leave the range of its rows.
    sourceLineKind_ = std::clamp(kind, 0, 4);
    const QTextBlock block = document()->findBlockByNumber(line);
    // If the caret is already on the line, neither its column nor the selection changes. A line
    // that does not exist moves nothing and, as refreshExtraSelections checks it again, shows no
    // mark.
    if (block.isValid() && textCursor().blockNumber() != line) {
        setTextCursor(QTextCursor(block));
        ensureCursorVisible();
    }
    refreshExtraSelections();
}

void CMethodEditCtrl::resetSourceLine() {
    // A value of -1 means that no line is marked; refreshExtraSelections tests for it.
    sourceLine_ = -1;
    refreshExtraSelections();
}

void CMethodEditCtrl::flashErrorLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor caret(block);
    const QString text = block.text();
    int first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    caret.setPosition(block.position() + first);
    setTextCursor(caret);
    ensureCursorVisible();
    // The caret already stands on the line, so setSourceLine leaves it on the first character of
    // the text instead of taking it to column 0.
    setSourceLine(line, errorLineKind);
    flashTimer_->start(flashMilliseconds);
}

bool CMethodEditCtrl::isFlashing() const {
    return flashTimer_->isActive();
}

// A negative line means the caret's line. The answer is false if the line lies behind the text or
// already has a bookmark; the toggle command uses that to take the bookmark away.
bool CMethodEditCtrl::addMark(int line) {
    if (line < 0)
        line = textCursor().blockNumber();
    if (line >= lineCount())
        return false;
    const bool added = marks_.insert(line).second;
    markersChanged();
    return added;
}

bool CMethodEditCtrl::hasMark(int line) const {
    return marks_.count(line < 0 ? textCursor().blockNumber() : line) != 0;
}

void CMethodEditCtrl::clearMarks() {
    marks_.clear();
    markersChanged();
}

// Only records the line and shows it; the core is not told. The user's wish to set or remove a
// breakpoint takes the other way, through toggleBreakPoint to the core.
void CMethodEditCtrl::addBreakPoint(int line, bool instance) {
    (instance ? instanceBreakPoints_ : classBreakPoints_).insert(line);
    markersChanged();
}

void CMethodEditCtrl::clearBreakPoints(bool instance) {
    (instance ? instanceBreakPoints_ : classBreakPoints_).clear();
    markersChanged();
}

// Has to run after lines were put into or taken out of one of the three sets, or the commands for
// them would stay offered, or withheld, wrongly.
void CMethodEditCtrl::markersChanged() {
    // Going to, or clearing, markers of a kind is offered while the kind has any.
    attributes_.enable(attrEditGotoMark, !marks_.empty());
    attributes_.enable(attrRunClassBreakPointAvailable, !classBreakPoints_.empty());
    attributes_.enable(attrRunInstanceBreakPointAvailable, !instanceBreakPoints_.empty());
    attributes_.enable(attrRunBreakPointAvailable,
                       !classBreakPoints_.empty() || !instanceBreakPoints_.empty());
    margin_->update();
}

std::vector<int> CMethodEditCtrl::breakPointLines(bool instance) const {
    // A set is sorted, so the lines come out in ascending order and without duplicates.
    const std::set<int>& lines = instance ? instanceBreakPoints_ : classBreakPoints_;
    return {lines.begin(), lines.end()};
}

void CMethodEditCtrl::toggleBreakPoint(bool instance) {
    VantrixAPI* facade = DialogIF::facade();
    int line = attributes_.isEnabled(attrSourceHidden) ? 0 : textCursor().blockNumber();
    if (editor_ && facade)
        facade->OnEditorToggleBreakPoint(editor_, line, instance, false);
}

bool CMethodEditCtrl::changeBreakPoint(bool instance, int from, int& to) {
    VantrixAPI* facade = DialogIF::facade();
    return editor_ && facade && facade->OnEditorChangeBreakPoint(editor_, from, to, instance);
}

void CMethodEditCtrl::moveMarkers(int position, int lineDelta) {
    const QTextBlock edited = document()->findBlock(position);
    const int editLine = edited.blockNumber();
    // Lines put in front of a line move it along; lines removed take the markers in them to the
    // line where the removal began.
    const bool onEditLine = lineDelta > 0 && position == edited.position();
    std::set<int> moved;
    for (int line : marks_)
        moved.insert(line > editLine || (line == editLine && onEditLine)
                         ? std::max(editLine, line + lineDelta)
                         : line);
    marks_ = moved;
    moveBreakPoints(false, editLine, onEditLine, lineDelta);
    moveBreakPoints(true, editLine, onEditLine, lineDelta);
    refreshExtraSelections();
    margin_->update();
}

void CMethodEditCtrl::moveBreakPoints(bool instance, int editLine, bool onEditLine, int lineDelta) {
    // The core shows the moved breakpoints again; the copy keeps the order of the walk. Walking
    // away from the edit lets no breakpoint land on one that has yet to move.
    const std::set<int> lines = instance ? instanceBreakPoints_ : classBreakPoints_;
    const auto move = [&](int line) {
        if (line < editLine || (line == editLine && !onEditLine))
            return;
        int to = std::max(editLine, line + lineDelta);
        changeBreakPoint(instance, line, to);
    };
    // With breakpoints on 4 and 5 and one line put in above them, 5 goes to 6 first and then 4 to
    // 5. The other way round 4 would land on the 5 still waiting. When lines go, the walk starts
    // from the top for the same reason.
    if (lineDelta > 0)
        std::for_each(lines.rbegin(), lines.rend(), move);
    else
        std::for_each(lines.begin(), lines.end(), move);
}

// setExtraSelections replaces the whole list, so the caret's line and the source line are both
// built anew whenever one of them changes.
void CMethodEditCtrl::refreshExtraSelections() {
    QList<QTextEdit::ExtraSelection> marks;
    if (attributes_.isChecked(attrViewCurrentLine)) {
        QTextEdit::ExtraSelection current;
        current.format.setBackground(QColor(232, 242, 254));
        current.format.setProperty(QTextFormat::FullWidthSelection, true);
        current.cursor = textCursor();
        // A full-width mark needs just the place of the line. With the user's selection left in
        // it, the mark would cover the rows of that selection.
        current.cursor.clearSelection();
        marks.append(current);
    }
    if (const QTextBlock block = document()->findBlockByNumber(sourceLine_);
        sourceLine_ >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection source;
        const LineColors& colors = sourceLineColors[sourceLineKind_];
        source.format.setBackground(colors.background);
        source.format.setForeground(colors.text);
        source.format.setProperty(QTextFormat::FullWidthSelection, true);
        source.cursor = QTextCursor(block);
        marks.append(source);
    }
    setExtraSelections(marks);
}

// Outline

const std::vector<CMethodEditCtrlOutlineParser::Block>& CMethodEditCtrl::outline() {
    // Parses only when the text, the syntax or the hidden stretches have changed. The reference
    // stays good until the next parse, so callers must not keep it, or an index into it, across an
    // edit.
    if (!outlineValid_) {
        std::vector<CMethodEditCtrlOutlineParser::Block> parsed =
            parser_.parse(fromQString(toPlainText()));
        if (!userBlocks_.empty()) {
            // Stretches hidden by the user join the parsed blocks under a type of their own, so
            // that folding, painting and moving through the outline treat both alike.
            for (const UserBlock& hidden : userBlocks_)
                parsed.push_back({static_cast<std::size_t>(hidden.start.position()),
                                  static_cast<std::size_t>(hidden.end.position()), userBlockType,
                                  u"...", 0});
            // Outer blocks before the blocks they hold, each as deep as the blocks around it.
            std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) {
                return a.start != b.start ? a.start < b.start : a.end > b.end;
            });
            // Holds the ends of the blocks that are still open around the current one; their
            // number is its depth. The blocks 0 to 100, 10 to 50, 20 to 30 and 60 to 90 get the
            // depths 0, 1, 2 and 1, as the ends 30 and 50 are dropped before 60.
            std::vector<std::size_t> openEnds;
            for (auto& block : parsed) {
                while (!openEnds.empty() && openEnds.back() <= block.start)
                    openEnds.pop_back();
                block.depth = static_cast<int>(openEnds.size());
                openEnds.push_back(block.end);
            }
        }
        // A block of the same type and place as a fold keeps it.
        std::set<Fold> kept;
        for (const auto& block : parsed)
            // A user block is folded for as long as it exists.
            if (isFolded(block) || block.type == userBlockType)
                kept.insert(foldOf(block));
        // moveFolds has already shifted the folds to where their blocks should now be. A fold
        // whose block the parser no longer finds at that place is dropped here, and its lines show
        // again.
        folds_ = std::move(kept);
        blocks_ = std::move(parsed);
        outlineValid_ = true;
    }
    return blocks_;
}

// Place and type identify a block from one parse to the next. Depth and replacement text are left
// out, so a fold survives when only the blocks around it change.
CMethodEditCtrl::Fold CMethodEditCtrl::foldOf(const CMethodEditCtrlOutlineParser::Block& block) {
    return {block.start, block.end, block.type};
}

bool CMethodEditCtrl::isFolded(const CMethodEditCtrlOutlineParser::Block& block) const {
    return folds_.count(foldOf(block)) != 0;
}

void CMethodEditCtrl::moveFolds(int position, int removed, int added) {
    if (folds_.empty())
        return;
    // Whether the blocks are still there the outline tells once the edit is done.
    foldsMoved_ = true;
    // With as many characters added as removed no offset moves. Whether the blocks themselves
    // survived is left to the next parse.
    if (removed == added)
        return;
    const auto from = static_cast<std::size_t>(position);
    const std::size_t to = from + static_cast<std::size_t>(removed);
    const std::size_t grown = static_cast<std::size_t>(added);
    std::set<Fold> moved;
    for (Fold fold : folds_) {
        // Behind the edit the whole fold moves. If 2 characters go at 10 and 5 come in, to is 12
        // and a fold from 50 to 80 becomes 53 to 83. Subtracting first cannot go below zero, as
        // the start is at least to.
        if (fold.start >= to) {
            fold.start = fold.start - to + from + grown;
            fold.end = fold.end - to + from + grown;
        } else if (fold.start < from && fold.end >= to) {
            // The edit lies inside the fold, so just its end moves.
            fold.end = fold.end - to + from + grown;
        } else if (fold.end > from) {
            // The edit cut across the start or the end of the fold, so the block is no longer the
            // one that was folded and the fold goes. A fold that ends before the edit gets past
            // all three tests and stays as it is.
            continue;
        }
        moved.insert(fold);
    }
    folds_ = std::move(moved);
}

int CMethodEditCtrl::lineOf(std::size_t position) const {
    return document()->findBlock(static_cast<int>(position)).blockNumber();
}

// Gives the innermost block at the position, or -1. Outer blocks stand before the blocks they
// hold, so the last match is the deepest. An empty block still covers the one character at its
// start.
int CMethodEditCtrl::blockAt(std::size_t position) {
    const auto& blocks = outline();
    int found = -1;
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        const auto& block = blocks[static_cast<std::size_t>(i)];
        if (block.start <= position && position < std::max(block.end, block.start + 1))
            found = i;
    }
    return found;
}

// Answers false, and changes nothing, for an index outside the outline and for a block within one
// line, which has no further line to hide.
bool CMethodEditCtrl::collapse(int index, bool collapsed) {
    const auto& blocks = outline();
    if (index < 0 || index >= static_cast<int>(blocks.size()))
        return false;
    const auto& block = blocks[static_cast<std::size_t>(index)];
    // A fold starts and ends on whole lines: the block's first line stays and shows the
    // replacement text, the lines up to its last are hidden.
    const int first = lineOf(block.start);
    // The end is exclusive, so the last line is that of the character before it. Otherwise a block
    // that ends with a line end would also hide the line below.
    const int last = lineOf(block.end > 0 ? block.end - 1 : 0);
    if (last <= first)
        return false;
    if (collapsed)
        folds_.insert(foldOf(block));
    else
        folds_.erase(foldOf(block));
    outlineChanged();
    return true;
}

void CMethodEditCtrl::outlineChanged() {
    const auto& blocks = outline();
    // Visibility is worked out from scratch: all lines are shown and each fold hides its own
    // again. So opening an outer block leaves the folds inside it closed, and opening an inner one
    // does not uncover lines that an outer fold still hides.
    for (QTextBlock line = document()->begin(); line.isValid(); line = line.next())
        line.setVisible(true);
    for (const auto& block : blocks) {
        if (!isFolded(block))
            continue;
        const int first = lineOf(block.start);
        const int last = lineOf(block.end > 0 ? block.end - 1 : 0);
        for (int line = first + 1; line <= last; ++line)
            document()->findBlockByNumber(line).setVisible(false);
    }
    // Setting the visibility of a line does not lay it out again; marking the whole text dirty
    // makes the layout give hidden lines no height.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
    margin_->update();
}

bool CMethodEditCtrl::isCollapsed(int index) const {
    // Reads the blocks of the last parse without starting a new one, so the index has to come from
    // a call of outline() with no edit in between.
    return index >= 0 && index < static_cast<int>(blocks_.size()) &&
           isFolded(blocks_[static_cast<std::size_t>(index)]);
}

// Gives the text before the block on its first line, followed by the replacement text. If "a := b"
// has a hidden stretch from column 5 on, the result is "a := ...". On a line where no folded block
// starts it is empty.
std::u16string CMethodEditCtrl::collapsedTextAt(int line) {
    for (const auto& block : outline())
        if (isFolded(block) && lineOf(block.start) == line)
            return fromQString(document()->findBlockByNumber(line).text().left(
                       static_cast<int>(block.start) -
                       document()->findBlockByNumber(line).position())) +
                   block.replacement;
    return {};
}

// -1 means a folded block starts on the line, 1 an open one that could be folded, and 0 neither.
// Blocks within one line are passed over. If several start here, the outermost decides, as it
// comes first.
int CMethodEditCtrl::foldStateAt(int line) {
    for (const auto& block : outline())
        if (lineOf(block.start) == line && lineOf(block.end > 0 ? block.end - 1 : 0) > line)
            return isFolded(block) ? -1 : 1;
    return 0;
}

void CMethodEditCtrl::toggleOutlineAtLine(int line) {
    const auto& blocks = outline();
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i)
        if (lineOf(blocks[static_cast<std::size_t>(i)].start) == line) {
            collapse(i, !isCollapsed(i));
            return;
        }
}

void CMethodEditCtrl::goToOutline(bool forward) {
    const QTextCursor caret = textCursor();
    const QString row = caret.block().text();
    int first = 0;
    while (first < row.size() && isBlank(row[first]))
        ++first;
    // The block is looked up at the row's first text, so the caret may stand anywhere in the row,
    // in its indentation too.
    const int reference = blockAt(static_cast<std::size_t>(caret.block().position() + first));
    const auto& blocks = outline();
    const int count = static_cast<int>(blocks.size());
    // The blocks stand in the order of a walk down the outline: the next block is the first
    // child, the next sibling or an ancestor's next sibling; the one before is the previous
    // sibling's last descendant or the parent.
    int found = -1;
    if (reference >= 0) {
        found = forward ? reference + 1 : reference - 1;
    } else if (forward) {
        if (count > 0 && blocks.front().start > static_cast<std::size_t>(caret.position()))
            found = 0;
    } else {
        for (int i = count - 1; i >= 0 && found < 0; --i)
            if (blocks[static_cast<std::size_t>(i)].depth == 0)
                found = i;
    }
    QTextCursor moved = caret;
    if (found >= 0 && found < count) {
        moved.setPosition(static_cast<int>(blocks[static_cast<std::size_t>(found)].start));
    } else if (reference == 0) {
        moved.movePosition(QTextCursor::Start);
    } else {
        QApplication::beep();
        return;
    }
    setTextCursor(moved);
}

void CMethodEditCtrl::hideOrUnhideText() {
    QTextCursor caret = textCursor();
    const QTextBlock row = caret.block();
    int first = 0;
    while (first < row.text().size() && isBlank(row.text()[first]))
        ++first;
    // In the indentation the position moves on to the row's text, so a hidden stretch that starts
    // there is found from the start of the row as well.
    const int position = std::max(caret.position(), row.position() + first);
    const int index = blockAt(static_cast<std::size_t>(position));
    if (index >= 0 && blocks_[static_cast<std::size_t>(index)].type == userBlockType) {
        // A copy, because the blocks are parsed again below and a reference into them would not
        // last. The hidden stretch must leave userBlocks_ too, or the next parse would fold it
        // again.
        const auto block = blocks_[static_cast<std::size_t>(index)];
        std::erase_if(userBlocks_, [&](const UserBlock& hidden) {
            return static_cast<std::size_t>(hidden.start.position()) == block.start &&
                   static_cast<std::size_t>(hidden.end.position()) == block.end;
        });
        folds_.erase(foldOf(block));
        outlineValid_ = false;
        caret.setPosition(static_cast<int>(
            static_cast<std::size_t>(caret.position()) > block.end ? block.end : block.start));
        setTextCursor(caret);
        outlineChanged();
        return;
    }
    if (!caret.hasSelection()) {
        QApplication::beep();
        return;
    }
    const int from = caret.selectionStart();
    int to = caret.selectionEnd();
    // A selection of whole lines keeps its last line end out of the block, so that the line
    // behind it stays visible.
    const QChar last = document()->characterAt(to - 1);
    // For whole rows from 10 to 21, with the line end at 20, the hidden stretch is 10 to 20.
    if (to - from > 2 && (last == QChar::ParagraphSeparator || last == u'\n'))
        --to;
    // The ends are kept as cursors of the document, which Qt moves along with edits, so the hidden
    // stretch follows the text without being recomputed here.
    UserBlock hidden{QTextCursor(document()), QTextCursor(document())};
    hidden.start.setPosition(from);
    hidden.end.setPosition(to);
    userBlocks_.push_back(hidden);
    outlineValid_ = false;
    // The start lies on the row that stays in view. The fold itself is not set here: outline()
    // folds a user block each time it parses.
    caret.setPosition(from);
    setTextCursor(caret);
    outlineChanged();
}

void CMethodEditCtrl::expandAll() {
    folds_.clear();
    outlineChanged();
}

void CMethodEditCtrl::collapseAll() {
    // Blocks within one line are left out, by the same test as in collapse, as they have nothing
    // to hide.
    for (const CMethodEditCtrlOutlineParser::Block& block : outline())
        if (lineOf(block.end > 0 ? block.end - 1 : 0) > lineOf(block.start))
            folds_.insert(foldOf(block));
    outlineChanged();
}

// Margins

void CMethodEditCtrl::SetLineNumbersMargin(bool shown, int width) {
    // A width of 0 means hidden; the command that switches the numbers tests for just that. Line
    // numbers and outline marks share one margin widget, so it stays visible until marginWidth()
    // is 0.
    lineNumbersWidth_ = shown ? width : 0;
    attributes_.check(attrViewLineNumbers, shown);
    setViewportMargins(marginWidth(), 0, 0, 0);
    margin_->setVisible(marginWidth() > 0);
    margin_->update();
}

void CMethodEditCtrl::SetOutlineMargin(bool shown, int width) {
    outlineWidth_ = shown ? width : 0;
    attributes_.check(attrViewOutlining, shown);
    // The outline commands are offered only while the outline margin is shown.
    attributes_.enable(attrEditOutlineCommands, shown);
    setViewportMargins(marginWidth(), 0, 0, 0);
    margin_->setVisible(marginWidth() > 0);
    margin_->update();
}

std::vector<CMethodEditCtrl::VisibleLine> CMethodEditCtrl::visibleLines() const {
    std::vector<VisibleLine> lines;
    // Walks from the first row in view until a row starts below the viewport. Tops are in viewport
    // coordinates. Rows hidden by a fold are left out of the list, so neighbours in it need not
    // have consecutive numbers.
    QTextBlock block = firstVisibleBlock();
    auto top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= viewport()->height()) {
        const auto height = static_cast<int>(blockBoundingRect(block).height());
        if (block.isVisible())
            lines.push_back({block.blockNumber(), top, height});
        top += height;
        block = block.next();
    }
    return lines;
}

void CMethodEditCtrl::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), marginWidth(), area.height());
}

void CMethodEditCtrl::paintEvent(QPaintEvent* event) {
    // Qt draws the text first, and the message or the replacement text of a fold is then painted
    // over it.
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    if (displayMsg_) {
        painter.fillRect(viewport()->rect(), palette().base());
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop,
                         toQString(*displayMsg_));
        return;
    }
    // Collapsed blocks show their replacement text on their first line.
    for (const VisibleLine& line : visibleLines()) {
        // Only -1, a folded block, gets its row painted over; 0 and 1 leave the row as Qt drew it.
        if (foldStateAt(line.number) >= 0)
            continue;
        const QRect rect(0, line.top, viewport()->width(), line.height);
        painter.fillRect(rect, palette().base());
        painter.setPen(Qt::gray);
        painter.drawText(rect.adjusted(static_cast<int>(document()->documentMargin()), 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(collapsedTextAt(line.number)));
    }
}

// Commands

bool CMethodEditCtrl::OnCommand(unsigned command) {
    VantrixAPI* facade = DialogIF::facade();
    // The answer tells whether the core took the command. handleCommand answers false even after
    // carrying one out, so false does not mean that nothing happened.
    if (editor_ && facade && facade->OnEditorCommand(editor_, command))
        return true;
    return handleCommand(command);
}

bool CMethodEditCtrl::OnUpdateCommandUI(CommandState& state, int attribute) {
    // The questions go in a fixed order: a read-only text, then a disabled editor, then the core,
    // then the editor itself. The first one that applies settles the state, so the core cannot
    // enable a command that the first two forbid.
    if (Attributes::forbidWithReadOnly(attribute) && isTextReadOnly()) {
        state.enabled = false;
        return true;
    }
    if (Attributes::forbidWithDisabled(attribute) && IsDisabled()) {
        state.enabled = false;
        if (attribute == attrViewNewSyntax)
            state.checked = false;
        return true;
    }
    bool enabled = false;
    bool checked = false;
    bool hasText = false;
    std::u16string text;
    VantrixAPI* facade = DialogIF::facade();
    if (!Attributes::isUIOnly(attribute) && editor_ && facade &&
        facade->OnEditorUpdateCommandUI(editor_, static_cast<unsigned>(attribute), enabled, checked,
                                        hasText, text)) {
        state.enabled = enabled;
        state.checked = checked;
        if (hasText)
            state.text = text;
        // The core may have changed the attributes while answering, so the read-only state is
        // brought in line here too.
        updateReadOnly();
        return true;
    }
    state.enabled = enabled;
    state.checked = checked;
    if (hasText)
        state.text = text;
    // A command that belongs to the core alone and was not answered by it stays disabled and
    // unchecked, and false says that nobody handled it.
    if (Attributes::isCoreOnly(attribute))
        return false;
    const bool handled = handleUpdateCommandUI(state, attribute);
    if (handled)
        updateReadOnly();
    return handled;
}

bool CMethodEditCtrl::handleUpdateCommandUI(CommandState& state, int attribute) {
    if (Attributes::isCoreOnly(attribute))
        return false;
    if (Attributes::isTolvane(attribute)) {
        state.enabled =
            attributes_.isEnabled(attribute) &&
            !(attribute == attrViewNewSyntax && attributes_.isChecked(attrToolsInherit));
        if (Attributes::isSetCheck(attribute))
            state.checked = attributes_.isChecked(attribute);
        return true;
    }
    const bool selection = textCursor().hasSelection();
    switch (attribute) {
    case attrEditToggleMark:
        state.enabled = true;
        state.checked = hasMark(-1);
        break;
    case attrEditCut:
    case attrEditDelete:
        state.enabled = attributes_.isEnabled(attribute) && selection;
        break;
    case attrEditPaste:
        state.enabled = attributes_.isEnabled(attribute) && canPaste();
        break;
    case attrEditReformat:
        state.enabled = attributes_.isEnabled(attribute) && selection;
        break;
    case attrEditAutoComplete:
        state.enabled = attributes_.isEnabled(attribute) && !selection;
        break;
    case attrEditCopy:
        state.enabled = editor_ && !IsDisabled() && selection;
        break;
    case attrEditFind:
        state.enabled = editor_ && !IsDisabled();
        break;
    case attrRunClassBreakPoint:
        state.enabled = true;
        state.checked = hasClassBreakPoint(textCursor().blockNumber());
        break;
    case attrRunInstanceBreakPoint:
        state.enabled = true;
        state.checked = hasInstanceBreakPoint(textCursor().blockNumber());
        break;
    default:
        break;
    }
    attributes_.enable(attribute, state.enabled);
    if (Attributes::isSetCheck(attribute))
        attributes_.check(attribute, state.checked);
    return true;
}

bool CMethodEditCtrl::handleCommand(unsigned command) {
    for (const OutlineCommand& row : outlineCommands)
        if (row.command == command) {
            QTextCursor caret = textCursor();
            std::size_t position = static_cast<std::size_t>(caret.position());
            const QString line = caret.block().text();
            // At either end of a row the row as a whole is meant. With the caret in column 0 of an
            // indented row, the block that starts behind the indentation is found, which the
            // caret's own offset would miss.
            if (caret.atBlockStart() || caret.atBlockEnd()) {
                int first = 0;
                while (first < line.size() && isBlank(line[first]))
                    ++first;
                position = static_cast<std::size_t>(caret.block().position() + first);
            }
            const int block = blockAt(position);
            if (block < 0) {
                QApplication::beep();
                return false;
            }
            collapse(block, row.action == OutlineAction::collapse ||
                                (row.action == OutlineAction::toggle && !isCollapsed(block)));
            return false;
        }
    if (command >= MethodTemplates::firstStatementCommand &&
        command <= MethodTemplates::lastStatementCommand) {
        insertStatementTemplate(command);
        return false;
    }
    if (command == hideTextCommand) {
        hideOrUnhideText();
        return false;
    }
    if (command == nextOutlineCommand || command == previousOutlineCommand) {
        goToOutline(command == nextOutlineCommand);
        return false;
    }
    for (const MarkerCommand& row : markerCommands)
        if (row.command == command) {
            // The union of both kinds of breakpoint, built just for the command that walks through
            // both; a line with both counts once.
            std::set<int> any;
            if (row.kind == MarkerKind::anyBreakPoint) {
                any = classBreakPoints_;
                any.insert(instanceBreakPoints_.begin(), instanceBreakPoints_.end());
            }
            const std::set<int>& lines =
                row.kind == MarkerKind::bookmark             ? marks_
                : row.kind == MarkerKind::classBreakPoint    ? classBreakPoints_
                : row.kind == MarkerKind::instanceBreakPoint ? instanceBreakPoints_
                                                             : any;
            goToNextMarker(lines, row.forward);
            return false;
        }
    if (command >= firstLineCommand && command <= lastLineCommand) {
        // 1118, the third of the line commands, copies and changes nothing, so it is allowed in a
        // read-only text too.
        if (!isTextReadOnly() || command == firstLineCommand + 2)
            lineCommand(command);
        return false;
    }
    switch (command) {
    case commandToggleComment:
    case commandComment:
    case commandUncomment:
        if (!isTextReadOnly())
            comment(command);
        break;
    case commandImport: {
        VantrixAPI* facade = DialogIF::facade();
        std::u16string path;
        if (isTextReadOnly())
            QApplication::beep();
        else if (facade && facade->OpenFileSelectBox(true, false, VantrixAPI::textFiles, path,
                                                     nullptr, nullptr))
            importFile(path);
        break;
    }
    case commandExport: {
        VantrixAPI* facade = DialogIF::facade();
        std::u16string path;
        // The number of the file type chosen in the dialog decides the encoding: 1 is ANSI, 2 is
        // UTF-8, and any other number is UTF-16.
        unsigned long type = 0;
        if (!attributes_.isEnabled(attrToolsEncrypt))
            QApplication::beep();
        else if (facade && facade->OpenFileSelectBox(false, false, VantrixAPI::textFiles, path,
                                                     &type, nullptr))
            exportFile(path, type == 1 ? ansi : type == 2 ? utf8 : utf16);
        break;
    }
    case 34226:
        cut();
        break;
    case 34227:
        copy();
        break;
    case 34228:
        paste();
        break;
    case 34229:
        // The document would undo into a text that may not change.
        if (!isTextReadOnly())
            undo();
        break;
    case 34230:
        if (!isTextReadOnly())
            redo();
        break;
    case 34234:
        // A refusal means that the caret's line already has a bookmark, so the same command takes
        // it away.
        if (!addMark(-1)) {
            marks_.erase(textCursor().blockNumber());
            markersChanged();
        }
        break;
    case 34235:
        clearMarks();
        break;
    case incrementalStepCommand:
        incrementalStep();
        break;
    case findNextCommand:
    case markAllCommand:
    case replaceCommand:
    case replaceAllCommand:
        findDialogCommand(command);
        break;
    case findCommand:
    case replaceDialogCommand:
        openFindDialog(command == replaceDialogCommand);
        break;
    case findPreviousCommand:
    case findNextKeyCommand:
        findAgain(command == findNextKeyCommand);
        break;
    case incrementalSearchCommand:
        toggleIncrementalSearch();
        break;
    case autoCompleteCommand:
        autoComplete();
        break;
    case 34246:
        selectAll();
        break;
    case 34257:
        SetLineNumbersMargin(lineNumbersWidth_ == 0, lineNumbersMargin);
        // The new state is also kept for the session, so the other editors take it over when they
        // next apply the settings of the session.
        s_bLineNumbers = lineNumbersWidth_ > 0 ? 1 : 0;
        break;
    case 34399:
        SetOutlineMargin(outlineWidth_ == 0, outlineMargin);
        s_bOutlining = outlineWidth_ > 0 ? 1 : 0;
        break;
    case 34001:
        attributes_.toggleChecked(attrViewCurrentLine);
        s_bLineHighlighting = attributes_.isChecked(attrViewCurrentLine) ? 1 : 0;
        refreshExtraSelections();
        break;
    case 34582:
        expandAll();
        break;
    case 34584:
        collapseAll();
        break;
    case 34261:
        toggleBreakPoint(false);
        break;
    case 34262:
        toggleBreakPoint(true);
        break;
    case 34603:
        if (!isTextReadOnly())
            textCursor().removeSelectedText();
        break;
    case selectTemplateCommand: {
        if (isTextReadOnly()) {
            QApplication::beep();
            break;
        }
        CSelectTemplate dialog(this);
        if (dialog.DoModal() == QDialog::Accepted)
            loadTemplate(dialog.getSelMethodTemplate());
        break;
    }
    case 34243:
        printText();
        break;
    case reformatCommand:
        if (IsDisabled())
            QApplication::beep();
        else if (!isTextReadOnly())
            reformat(textCursor().selectionStart(), textCursor().selectionEnd());
        break;
    case templateKeyCommand:
        // The next key that is no mere modifier picks a template; keyPressEvent then ends this
        // state. The caret as wide as a character shows that the editor is waiting for it.
        templateKey_ = true;
        setCursorWidth(std::max(2, fontMetrics().averageCharWidth()));
        break;
    default:
        break;
    }
    return false;
}

// A snippet goes in at the caret or replaces the selection, and a whole method replaces the text.
// In both cases cutTrailer first separates the descriptions, which go into the editor's trailer
// and not into the text. Null, or a template whose text cannot be read, changes nothing.
void CMethodEditCtrl::loadTemplate(const MethodTemplateStore::MethodTemplate* chosen) {
    if (!chosen)
        return;
    // Text that may not change takes no template, locked or not.
    if (isTextReadOnly()) {
        QApplication::beep();
        return;
    }
    std::optional<std::u16string> text = MethodTemplateStore::readText(*chosen);
    if (!text)
        return;
    std::u16string descriptions = cutTrailer(*text);
    // Descriptions may start on the line after the "/*".
    descriptions.erase(0, descriptions.find_first_not_of(u'\n'));
    QTextCursor edit = textCursor();
    if (chosen->snippet) {
        // The snippet's descriptions join those the text has, before the trailer's end.
        if (trailer_.empty() || !trailer_.ends_with(trailerEnd))
            trailer_ += descriptions;
        else if (!descriptions.empty())
            trailer_.insert(trailer_.size() - trailerEnd.size(),
                            descriptions.substr(0, descriptions.size() - trailerEnd.size()));
    } else {
        // A whole method: its text and descriptions take the place of those shown, as a change
        // the user can undo or apply.
        trailer_ = descriptions;
        if (newSyntax_ && (text->empty() || text->back() != u'\n'))
            *text += u'\n';
        edit.select(QTextCursor::Document);
    }
    const QString inserted = toQString(*text);
    const int start = edit.selectionStart();
    edit.beginEditBlock();
    edit.insertText(inserted);
    // If the snippet ends with a line end, the last offset is taken back by 1, so that the row
    // behind the snippet keeps its indentation.
    if (chosen->snippet)
        reindentInserted(start, edit.position() - (inserted.endsWith(u'\n') ? 1 : 0));
    edit.endEditBlock();
    setTextCursor(edit);
    // Puts the caret into the first placeholder of the text and adds descriptions for placeholders
    // that the template left without one.
    addTemplateArgs(0);
    viewport()->update();
}

std::u16string CMethodEditCtrl::placeholderDescription(const std::u16string& name) const {
    const std::u16string key = name + u':';
    std::size_t at = trailer_.starts_with(key) ? 0 : trailer_.find(u'\n' + key);
    if (at == std::u16string::npos)
        return {};
    // A key found behind a line end has that line end in front, which must be skipped as well. In
    // "a:one\nbc:two\n" the name bc is found at 5; 5 + 3 + 1 = 9 is where "two" starts.
    at += at == 0 ? key.size() : key.size() + 1;
    return trailer_.substr(at, trailer_.find(u'\n', at) - at);
}

void CMethodEditCtrl::openTooltip(const QPoint& point, const QString& text,
                                  const QColor& background, QChar separator) {
    const QFontMetrics metrics(font());
    // One line more than there are separators, as the last line has none behind it.
    const int lines = static_cast<int>(text.count(separator)) + 1;
    // Beside the point: the tip's text starts two characters to its left.
    const int dx = -2 * metrics.averageCharWidth();
    // Text with lines of its own is lifted by its full height to stand above the point: three
    // lines of 15 give -45. With another separator the tip stands one line below.
    const int dy = separator == u'\n' ? -lines * metrics.lineSpacing() : metrics.lineSpacing();
    // The tip window is placed in the coordinates of the editor, which differ from those of the
    // viewport by the margin on the left.
    const QPoint at = viewport()->mapTo(this, point);
    if (ZYQ_ToolTipWnd::current() &&
        ZYQ_ToolTipWnd::updateToolTip(at.x(), at.y(), dx, dy, text, separator, -1))
        return;
    ZYQ_ToolTipWnd::openToolTip(text, at.x(), at.y(), dx, dy, this, background, separator, 0);
}

void CMethodEditCtrl::informMousemove(const QPoint& point) {
    const QPoint at = viewport()->mapTo(this, point);
    ZYQ_ToolTipWnd::trackToolTipMouse(this, at.x(), at.y());
}

void CMethodEditCtrl::mouseMoveEvent(QMouseEvent* event) {
    informMousemove(event->position().toPoint());
    QPlainTextEdit::mouseMoveEvent(event);
}

bool CMethodEditCtrl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    const QPoint point = static_cast<QHelpEvent*>(event)->pos();
    const QString text = toPlainText();
    // The offset nearest to the mouse can lie just behind the closing guillemet. The test below
    // allows for this by adding 1 to the place of that guillemet.
    const int hit = cursorForPosition(point).position();
    // The placeholder around the character hit: its "«" before, its "»" at or after.
    const qsizetype open = text.lastIndexOf(QChar(placeholderOpen), hit);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QChar(placeholderClose), open);
    std::u16string description;
    if (open >= 0 && close + 1 >= hit && !text.mid(open, close - open).contains(u'\n'))
        description = placeholderDescription(fromQString(text.mid(open + 1, close - open - 1)));
    if (description.empty()) {
        // Without a description an open tip is closed. The event counts as handled in both cases,
        // so Qt shows no tip of its own.
        ZYQ_ToolTipWnd::closeToolTip();
        return true;
    }
    openTooltip(point, toQString(description), placeholderTipColor, u'|');
    return true;
}

// A key is offered in a fixed order: to incremental search, to a waiting template key, to the line
// break with indentation, and last to Qt. A stage that uses the key up returns, so the later ones
// do not see it.
void CMethodEditCtrl::keyPressEvent(QKeyEvent* event) {
    const bool modifierOnly = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                              event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
    if (attributes_.isChecked(attrEditIncrementalSearch) && event->key() == Qt::Key_Control) {
        // Ctrl ends the search with the key it goes with, so that Ctrl+I can switch it off.
        event->accept();
        return;
    }
    if (attributes_.isChecked(attrEditIncrementalSearch) &&
        (event->modifiers() & Qt::ControlModifier)) {
        endIncrementalSearch();
        if (event->key() == Qt::Key_I && event->modifiers() == Qt::ControlModifier) {
            event->accept();
            return;
        }
    }
    // Pressing Shift on the way to a capital letter, or Alt or Meta, must not reach the search as
    // a key of its own.
    if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Alt &&
        event->key() != Qt::Key_Meta) {
        const unsigned code = incrementalCode(*event);
        // The codes of Enter and Escape lie in this range. They are passed on like keys without a
        // character, with fromKeyDown set, but ProcessIncrementalSearch tests the range first and
        // ends the search.
        const bool ends = code >= 10 && code <= 31;
        if (ProcessIncrementalSearch(code == 0 || ends, code)) {
            event->accept();
            return;
        }
    }
    // The state ends with this key whether a template is found or not. A key that names none beeps
    // and is then handled as usual.
    if (templateKey_ && !modifierOnly) {
        templateKey_ = false;
        setCursorWidth(1);
        const QString typed = event->text();
        VantrixAPI* facade = DialogIF::facade();
        const MethodTemplateStore::MethodTemplate* chosen =
            typed.size() == 1
                ? CSelectTemplate::GetMethodTemplate(typed.front().unicode(),
                                                     facade ? facade->GetModelLanguage2()
                                                            : MethodTemplateStore::englishLanguage)
                : nullptr;
        if (chosen) {
            loadTemplate(chosen);
            event->accept();
            return;
        }
        QApplication::beep();
    }
    // The Enter key of the number pad carries a modifier of its own, which must not keep it from
    // being a plain line break. With Shift or Ctrl the key goes to Qt.
    const bool lineBreak = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (lineBreak && smartIndent() && !isTextReadOnly()) {
        insertNewLine();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A character and the indentation it completes are one undo step.
    const bool completes = smartIndent() && !newSyntax_ && typed == u";" &&
                           !(event->modifiers() & Qt::ControlModifier);
    QTextCursor step = textCursor();
    const int before = step.selectionStart();
    // The block is opened only when it is closed again below. An edit block left open would hold
    // back the change signals of the document.
    if (completes)
        step.beginEditBlock();
    QPlainTextEdit::keyPressEvent(event);
    if (completes) {
        OnAfterTextChanged(before, typed, true);
        step.endEditBlock();
    }
    // Only keys that can have changed the text by a character, and Backspace, ask for new symbols;
    // cursor keys and shortcuts do not.
    if (!typed.isEmpty() && (typed.front().isPrint() || event->key() == Qt::Key_Backspace) &&
        !(event->modifiers() & Qt::ControlModifier))
        refreshSymbols();
}

void CMethodEditCtrl::refreshSymbols() {
    // The core receives the whole text each time, so the pause keeps fast typing from sending it
    // at every key.
    if (!CompletionPause::passed() || isTextReadOnly())
        return;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->EditorGetMethodSymbols(editor_, fromQString(toPlainText()));
    CompletionPause::start();
}

void CMethodEditCtrl::focusInEvent(QFocusEvent* event) {
    CompletionPause::reset();
    QPlainTextEdit::focusInEvent(event);
}

// Search

int CMethodEditCtrl::regexpFindText(const char16_t* pattern, bool matchCase, bool forward,
                                    bool wrap, int start, int* end) {
    // On entry end carries the limit of the search and on return the end of the hit, so it has to
    // be read before it is reset. Without a hit both the result and end are -1. An invalid
    // expression is reported to the user and counts as no hit.
    const int limit = end ? *end : -1;
    if (end)
        *end = -1;
    if (!pattern)
        return -1;
    MethodTextSearch::Hit hit;
    bool wrapped = false;
    const MethodTextSearch::Result result = MethodTextSearch::find(
        fromQString(toPlainText()), pattern, matchCase, forward, wrap, start, limit, hit, wrapped);
    if (wrapped)
        QApplication::beep();
    if (result == MethodTextSearch::Result::invalid)
        MethodTextSearch::reportInvalid();
    if (result != MethodTextSearch::Result::found)
        return -1;
    if (end)
        *end = hit.end;
    return hit.start;
}

bool CMethodEditCtrl::findRegexFrom(const char16_t* pattern, int start, bool next, bool matchCase,
                                    bool wrap) {
    int end = -1;
    const int found = regexpFindText(pattern, matchCase, next, wrap, start, &end);
    if (found < 0)
        return false;
    // The hit becomes the selection, which is also where the next search starts from.
    selectHit(found, end);
    return true;
}

// Selects the next hit and answers whether there is one. An empty pattern finds nothing.
// Expressions go through the text search, plain text through Qt's own find, and both end in
// selectHit, so the caret stands in the same place afterwards.
bool CMethodEditCtrl::FindTextW(const char16_t* pattern, bool next, bool matchCase, bool wholeWord,
                                bool regularExpression, bool wrap) {
    if (!pattern || !*pattern)
        return false;
    const QTextCursor caret = textCursor();
    // selectHit leaves the caret at the start of a hit. From a hit at 10 to 13 the search goes on
    // at 11 when looking forward, so an overlapping hit can be found, and at 10 when looking
    // backward.
    if (regularExpression) {
        // From a selected hit the search moves on: forward one character past the caret on the
        // hit's start, backward from the selection's start, which leaves the hit behind.
        const int start = !caret.hasSelection() ? caret.position()
                          : next                ? caret.position() + 1
                                                : caret.selectionStart();
        return findRegexFrom(pattern, start, next, matchCase, wrap);
    }
    const QTextDocument::FindFlags flags = findFlags(next, matchCase, wholeWord);
    const QString text = toQString(pattern);
    QTextCursor found = document()->find(text, caret, flags);
    // Starts once more from the other end of the text, the start when searching forward and the
    // end when searching backward. The beep tells the user of this, whether or not a hit follows.
    if (found.isNull() && wrap) {
        QApplication::beep();
        QTextCursor from(document());
        if (!next)
            from.movePosition(QTextCursor::End);
        found = document()->find(text, from, flags);
    }
    if (found.isNull())
        return false;
    selectHit(found.selectionStart(), found.selectionEnd());
    return true;
}

// The anchor goes to the end and the caret to the start of the hit; FindTextW and incrementalStep
// build on this. The folds are opened first, because a caret in a hidden line cannot be brought
// into view.
void CMethodEditCtrl::selectHit(int start, int end) {
    unfoldAround(start, end);
    QTextCursor hit(document());
    hit.setPosition(end);
    hit.setPosition(start, QTextCursor::KeepAnchor);
    setTextCursor(hit);
    ensureCursorVisible();
}

bool CMethodEditCtrl::unfoldAround(int start, int end) {
    const TextPattern::Range range{static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(std::max(start, end) - start)};
    return unfoldAround(std::span(&range, 1));
}

// Opens the folds that hide part of a range and answers whether it opened one. The ranges must be
// sorted by their start and must not overlap, as the search below halves them and then looks at a
// single one per block.
bool CMethodEditCtrl::unfoldAround(std::span<const TextPattern::Range> ranges) {
    if (folds_.empty() || ranges.empty())
        return false;
    bool unfolded = false;
    for (const CMethodEditCtrlOutlineParser::Block& block : outline()) {
        if (!isFolded(block))
            continue;
        // Of the ranges that start before the block's end, the last reaches furthest into it.
        const auto beyond = std::partition_point(
            ranges.begin(), ranges.end(),
            [&block](const TextPattern::Range& range) { return range.start < block.end; });
        if (beyond == ranges.begin())
            continue;
        const TextPattern::Range& last = *std::prev(beyond);
        // An empty range counts as one character, so a hit of no length still opens the fold
        // around it.
        const std::size_t to = std::max(last.start + 1, last.start + last.length);
        // A collapsed block's first line stays in view; the lines after it are hidden.
        if (block.start < to && lineOf(to - 1) > lineOf(block.start)) {
            folds_.erase(foldOf(block));
            unfolded = true;
        }
    }
    // The lines are worked out once after the loop. Inside it only folds_ changes, and the outline
    // being walked stays valid.
    if (unfolded)
        outlineChanged();
    return unfolded;
}

bool CMethodEditCtrl::ReplaceTextW(const char16_t* pattern, const char16_t* replacement, bool next,
                                   bool matchCase, bool wholeWord, bool regularExpression,
                                   bool wrap) {
    // Replaces the selection only if it is itself a hit, and otherwise just goes to the next one.
    // So the first call usually selects and the second replaces. The answer tells whether a next
    // hit was found, not whether something was replaced.
    if (!pattern || !replacement || isTextReadOnly())
        return false;
    QTextCursor selection = textCursor();
    bool replace = false;
    if (selection.hasSelection()) {
        if (regularExpression) {
            std::vector<TextPattern::Range> matches;
            const MethodTextSearch::Result result = MethodTextSearch::findAll(
                fromQString(toPlainText()), MethodTextSearch::ecmaScript(pattern), matchCase,
                matches);
            if (result == MethodTextSearch::Result::invalid) {
                MethodTextSearch::reportInvalid();
                return false;
            }
            // The selection has to be one of the hits in the whole text, at the same place and of
            // the same length. Tested on its own, the selected text could match an expression that
            // its surroundings rule out, such as one tied to a line start.
            const auto start = static_cast<std::size_t>(selection.selectionStart());
            const auto length = static_cast<std::size_t>(selection.selectionEnd()) - start;
            replace = std::any_of(matches.begin(), matches.end(), [&](const auto& match) {
                return match.start == start && match.length == length;
            });
        } else {
            replace =
                selection.selectedText().compare(
                    toQString(pattern), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
        }
    }
    if (!replace)
        return FindTextW(pattern, next, matchCase, wholeWord, regularExpression, wrap);
    const int start = selection.selectionStart();
    selection.insertText(toQString(replacement));
    const int end = selection.position();
    // The replacement becomes the selection, so the plain search that follows goes on behind it,
    // or in front of it when searching backward.
    selection.setPosition(start);
    selection.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // The next match is looked for beyond the replacement, never inside it.
    if (regularExpression)
        return findRegexFrom(pattern, next ? end : start, next, matchCase, wrap);
    return FindTextW(pattern, next, matchCase, wholeWord, false, wrap);
}

// Answers the number of hits replaced, 0 also for a read-only text, and -1 for an invalid
// expression. The direction does not matter and is not read.
int CMethodEditCtrl::ReplaceAll(const char16_t* pattern, const char16_t* replacement, bool,
                                bool matchCase, bool wholeWord, bool regularExpression) {
    if (!pattern || !*pattern || !replacement || isTextReadOnly())
        return 0;
    std::vector<TextPattern::Range> matches;
    // All hits are collected before the first change, so a replacement that contains the pattern
    // is not found again.
    if (!regularExpression) {
        matches = plainHits(*document(), toQString(pattern), findFlags(true, matchCase, wholeWord));
    } else if (MethodTextSearch::findAll(fromQString(toPlainText()),
                                         MethodTextSearch::ecmaScript(pattern), matchCase,
                                         matches) == MethodTextSearch::Result::invalid) {
        MethodTextSearch::reportInvalid();
        return -1;
    }
    const WaitCursor wait;
    setUpdatesEnabled(false);
    const QString replaceBy = toQString(replacement);
    // Every match is shown before the text changes, while the outline read once holds.
    unfoldAround(matches);
    // From the last match to the first, so that the places before stay where they were found;
    // the replacements before the last move its replacement on by what they add.
    long long moved = 0;
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        const int start = static_cast<int>(match->start);
        const int end = static_cast<int>(match->start + match->length);
        QTextCursor edit(document());
        edit.setPosition(start);
        edit.setPosition(end, QTextCursor::KeepAnchor);
        edit.insertText(replaceBy);
        // The last hit is handled first and is left out of the sum; the others each shift it. With
        // hits of 2 characters at 0 and 10 and a replacement of 5, moved is 3 and the selection
        // runs from 13 to 18.
        if (match != matches.rbegin())
            moved +=
                static_cast<long long>(replaceBy.size()) - static_cast<long long>(match->length);
    }
    QTextCursor caret = textCursor();
    if (matches.empty()) {
        caret.clearSelection();
        setTextCursor(caret);
    } else {
        const int start = static_cast<int>(static_cast<long long>(matches.back().start) + moved);
        caret.setPosition(start);
        caret.setPosition(start + static_cast<int>(replaceBy.size()), QTextCursor::KeepAnchor);
        setTextCursor(caret);
        // Replacing changed the text, so a block parsed anew may still hide the last replacement,
        // although the folds around the hits were opened before.
        unfoldAround(caret.selectionStart(), caret.selectionEnd());
    }
    setUpdatesEnabled(true);
    viewport()->update();
    return static_cast<int>(matches.size());
}

int CMethodEditCtrl::MarkAll(const char16_t* pattern, bool, bool matchCase, bool wholeWord, bool) {
    if (!pattern || !*pattern)
        return 0;
    const WaitCursor wait;
    std::vector<TextPattern::Range> matches;
    const MethodTextSearch::Result result = MethodTextSearch::findAll(
        fromQString(toPlainText()), MethodTextSearch::ecmaScript(pattern, wholeWord), matchCase,
        matches);
    if (result == MethodTextSearch::Result::invalid) {
        MethodTextSearch::reportInvalid();
        return -1;
    }
    // The lines go into the set of bookmarks, where bookmarks set before stay. Three hits in one
    // line make one bookmark, but the answer counts all three.
    for (const TextPattern::Range& match : matches)
        marks_.insert(lineOf(match.start));
    unfoldAround(matches);
    markersChanged();
    return static_cast<int>(matches.size());
}

void CMethodEditCtrl::setSearchString(const char16_t* text, bool matchCase, bool wholeWord,
                                      bool regularExpression, bool searchDown) {
    // A dialog that is already open is used as it is. Otherwise one is made without an editor
    // behind it.
    CFind_Dialog* dialog = CFind_Dialog::instance();
    if (!dialog)
        dialog = CFind_Dialog::create(findDialogCallback, nullptr, CFind_Dialog::findMode);
    const std::u16string searched = text ? text : u"";
    CFind_Dialog::SetSearchString(searched);
    dialog->SetValues(matchCase, wholeWord, regularExpression, searchDown);
    dialog->setFindText(searched);
}

CMethodEditCtrl::DialogSearch CMethodEditCtrl::dialogSearch() const {
    // Without an open dialog the defaults of the structure are the answer.
    DialogSearch search;
    if (const CFind_Dialog* dialog = CFind_Dialog::instance())
        dialog->GetValues(search.find, search.replaceBy, search.matchCase, search.wholeWord,
                          search.regularExpression, search.down);
    return search;
}

bool CMethodEditCtrl::wraps() const {
    return !attributes_.isEnabled(attrSearchNoWrap);
}

void CMethodEditCtrl::openFindDialog(bool replace) {
    CFind_Dialog* dialog = CFind_Dialog::create(
        findDialogCallback, this, replace ? CFind_Dialog::replaceMode : CFind_Dialog::findMode);
    const QTextCursor caret = textCursor();
    const bool selection = caret.hasSelection();
    // The attribute stores the opposite of the dialog's box: it says that case is ignored, the
    // dialog that it matters. The same turn is made again when the values are read back.
    dialog->SetValues(
        !attributes_.isEnabled(attrSearchIgnoreCase),
        attributes_.isEnabled(attrSearchWholeWord) && !(selection && !lastSearch_.empty()),
        attributes_.isEnabled(attrSearchRegularExpression), attributes_.isEnabled(attrSearchDown));
    const std::u16string text = selection ? fromQString(caret.selectedText()) : lastSearch_;
    // Without either the text the model-wide search handed over stays.
    if (!text.empty())
        dialog->setFindText(text);
    // Returns only when the dialog is closed. Until then its buttons reach the editor through
    // findDialogCallback and OnCommand, and the options the user left are stored afterwards for
    // the next search.
    dialog->exec();
    bool matchCase = false, wholeWord = false, regularExpression = false, down = true;
    dialog->GetValues(matchCase, wholeWord, regularExpression, down);
    attributes_.enable(attrSearchIgnoreCase, !matchCase);
    attributes_.enable(attrSearchWholeWord, wholeWord);
    attributes_.enable(attrSearchRegularExpression, regularExpression);
    attributes_.enable(attrSearchDown, down);
}

void CMethodEditCtrl::findAgain(bool forward) {
    // With neither an earlier plain search nor a dialog there is nothing to repeat, so the dialog
    // opens instead.
    if (lastSearch_.empty() && !CFind_Dialog::instance()) {
        openFindDialog(false);
        return;
    }
    bool found = false;
    // The last plain search comes first and is repeated with the options stored in the attributes.
    // Only without one do the dialog's values count, and if its text is empty the selected text is
    // used.
    if (!lastSearch_.empty()) {
        found =
            FindTextW(lastSearch_.c_str(), forward, !attributes_.isEnabled(attrSearchIgnoreCase),
                      attributes_.isEnabled(attrSearchWholeWord), false, wraps());
    } else {
        DialogSearch search = dialogSearch();
        if (search.find.empty())
            search.find = fromQString(textCursor().selectedText());
        found = FindTextW(search.find.c_str(), forward, search.matchCase, search.wholeWord,
                          search.regularExpression, wraps());
    }
    if (!found)
        QApplication::beep();
}

void CMethodEditCtrl::findDialogCommand(unsigned command) {
    const DialogSearch search = dialogSearch();
    // Stays true for marking and replacing all, so these two do not beep when they find nothing.
    bool found = true;
    switch (command) {
    case findNextCommand:
        // What the plain search looked for is what find next looks for again.
        if (!search.regularExpression)
            lastSearch_ = search.find;
        found = FindTextW(search.find.c_str(), search.down, search.matchCase, search.wholeWord,
                          search.regularExpression, wraps());
        break;
    case markAllCommand:
        MarkAll(search.find.c_str(), search.down, search.matchCase, search.wholeWord,
                search.regularExpression);
        break;
    case replaceCommand:
        found = ReplaceTextW(search.find.c_str(), search.replaceBy.c_str(), search.down,
                             search.matchCase, search.wholeWord, search.regularExpression, wraps());
        break;
    case replaceAllCommand:
        ReplaceAll(search.find.c_str(), search.replaceBy.c_str(), search.down, search.matchCase,
                   search.wholeWord, search.regularExpression);
        break;
    default:
        break;
    }
    if (!found)
        QApplication::beep();
}

void CMethodEditCtrl::toggleIncrementalSearch() {
    attributes_.toggleChecked(attrEditIncrementalSearch);
    if (!attributes_.isChecked(attrEditIncrementalSearch)) {
        endIncrementalSearch();
        return;
    }
    // Incremental search looks forward for the plain text.
    attributes_.enable(attrSearchRegularExpression, false);
    attributes_.enable(attrSearchWholeWord, false);
    attributes_.enable(attrSearchDown, true);
    incremental_.clear();
    // A wider caret shows that keys now go to the search; endIncrementalSearch sets it back to 1.
    setCursorWidth(std::max(2, fontMetrics().averageCharWidth() / 3));
}

void CMethodEditCtrl::endIncrementalSearch() {
    lastIncremental_ = incremental_;
    incremental_.clear();
    attributes_.uncheck(attrEditIncrementalSearch);
    // The hit is still selected at this point. Without clearing it, the next character typed would
    // overwrite the hit.
    QTextCursor caret = textCursor();
    caret.clearSelection();
    setTextCursor(caret);
    setCursorWidth(1);
}

void CMethodEditCtrl::autoComplete() {
    // The search has to end first, as it would otherwise take the keys meant for the completion.
    if (attributes_.isChecked(attrEditIncrementalSearch))
        endIncrementalSearch();
    if (attributes_.isEnabled(attrLocked))
        return;
    ZYQ_ToolTipWnd::closeToolTip();
    if (InvokeIntelliSense())
        return;
    // No completion is offered at the caret: it stays where it is, and a beep says so.
    setTextCursor(textCursor());
    QApplication::beep();
}

bool CMethodEditCtrl::InvokeIntelliSense() {
    return MethodEditCompletion(*this).invoke();
}

bool CMethodEditCtrl::hasString(int offset) const {
    const std::u16string text = fromQString(toPlainText());
    return MethodObjectPath(text, newSyntax_).hasString(offset);
}

void CMethodEditCtrl::parseObjectPath(std::u16string& path, std::u16string& name, int caret) const {
    const std::u16string text = fromQString(toPlainText());
    // A negative caret means the place of the editor's own caret.
    MethodObjectPath::Split split =
        MethodObjectPath(text, newSyntax_).parse(caret < 0 ? textCursor().position() : caret);
    path = std::move(split.path);
    name = std::move(split.name);
}

void CMethodEditCtrl::setStatusBarText(const char16_t* text) {
    // The frame need not be the direct parent, so the search goes up through the parents to the
    // nearest one. An editor outside a frame ignores the text.
    for (QWidget* at = parentWidget(); at; at = at->parentWidget())
        if (auto* frame = dynamic_cast<CMethodEditCtrlFrame*>(at)) {
            frame->setStatusBarText(text);
            return;
        }
}

bool CMethodEditCtrl::ProcessIncrementalSearch(bool fromKeyDown, unsigned code) {
    // Answers whether the key is used up. With the search off nothing is, so the key gets its
    // usual meaning.
    if (!attributes_.isChecked(attrEditIncrementalSearch))
        return false;
    // Has to come before the test of fromKeyDown, as Enter and Escape are passed with that flag
    // set and would be swallowed without ending the search.
    if (code >= 10 && code <= 31) {
        endIncrementalSearch();
        return true;
    }
    if (fromKeyDown)
        return true;
    if (code == backspaceCode) {
        if (!incremental_.empty())
            incremental_.pop_back();
    } else {
        incremental_ += static_cast<char16_t>(code);
    }
    // Goes through OnCommand and not straight to incrementalStep, so the core is offered this step
    // like other commands.
    OnCommand(incrementalStepCommand);
    return true;
}

void CMethodEditCtrl::incrementalStep() {
    if (incremental_.empty() || attributes_.isEnabled(attrSearchRegularExpression))
        return;
    // The search starts again where the hit so far starts, so that it grows with the text.
    QTextCursor caret = textCursor();
    // With "ab" found at 10 and a "c" typed, "abc" is looked for from 10 on again. Starting behind
    // the selection would miss the very place that the user has been narrowing down.
    caret.setPosition(caret.selectionStart());
    setTextCursor(caret);
    if (!FindTextW(incremental_.c_str(), true, !attributes_.isEnabled(attrSearchIgnoreCase), false,
                   false, wraps()))
        QApplication::beep();
}

// Markers and lines

bool CMethodEditCtrl::goToNextMarker(const std::set<int>& lines, bool forward) {
    if (lines.empty()) {
        QApplication::beep();
        return false;
    }
    // The marker on the caret's own line is passed over, and the walk goes round at both ends.
    // With markers on 3, 8 and 12 and the caret on 8, forward leads to 12 and backward to 3; from
    // 12, forward leads to 3.
    const int caretLine = textCursor().blockNumber();
    int target = 0;
    if (forward) {
        auto next = lines.upper_bound(caretLine);
        target = next == lines.end() ? *lines.begin() : *next;
    } else {
        auto next = lines.lower_bound(caretLine);
        target = next == lines.begin() ? *lines.rbegin() : *std::prev(next);
    }
    const QTextBlock block = document()->findBlockByNumber(target);
    if (!block.isValid())
        return false;
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
    return true;
}

// Gives the start of the first line and the place behind the line end of the last one. A selection
// that ends at the start of a line does not touch that line. On the last line of the text the end
// lies one behind the text, as Qt counts a separator there too.
std::pair<int, int> CMethodEditCtrl::touchedLines() const {
    const QTextCursor caret = textCursor();
    const int last = caret.hasSelection()
                         ? std::max(caret.selectionEnd() - 1, caret.selectionStart())
                         : caret.position();
    const QTextBlock first = document()->findBlock(caret.selectionStart());
    const QTextBlock end = document()->findBlock(last);
    return {first.position(), end.position() + static_cast<int>(end.length())};
}

void CMethodEditCtrl::lineCommand(unsigned command) {
    const auto [start, end] = touchedLines();
    const int textEnd = document()->characterCount() - 1;
    QString lines = toPlainText().mid(start, end - start);
    // Only the last line of the text comes without a line end. With one added, all commands work
    // with whole lines.
    if (!lines.endsWith(u'\n'))
        lines += u'\n';
    QTextCursor caret = textCursor();
    switch (command - firstLineCommand) {
    case 0: // duplicate below, the caret stays
        // Behind the last line there is no line end to insert after, so it moves from the end to
        // the front: duplicating a last line "b" inserts "\nb" at the end of the text.
        insertText(std::min(end, textEnd), end > textEnd ? u'\n' + lines.chopped(1) : lines);
        setTextCursor(caret);
        break;
    case 1: // delete
        removeText(start, std::min(end, textEnd) - start);
        break;
    case 2: // copy
        QApplication::clipboard()->setText(lines);
        break;
    case 3: // cut
        QApplication::clipboard()->setText(lines);
        removeText(start, std::min(end, textEnd) - start);
        break;
    case 4:   // move up
    case 5: { // move down: the neighbouring line goes to the other side of the lines
        const bool up = command == lastLineCommand - 1;
        QStringList all = toPlainText().split(u'\n');
        const int first = document()->findBlock(start).blockNumber();
        const int last =
            document()->findBlock(std::max(std::min(end, textEnd) - 1, start)).blockNumber();
        // Moving lines up is done by carrying the line above them to below them, and moving down
        // the other way round, so one line moves however many are selected. An empty last row is
        // no line to change places with.
        const int neighbour = up ? first - 1 : last + 1;
        if (neighbour < 0 || neighbour >= static_cast<int>(all.size()) ||
            (!up && neighbour == static_cast<int>(all.size()) - 1 && all.back().isEmpty())) {
            QApplication::beep();
            break;
        }
        const QString moved = all.takeAt(neighbour);
        all.insert(up ? last : first, moved);
        // The whole text is replaced below, which would leave the caret at its end, so its line
        // and column are noted before.
        const int column = caret.position() - caret.block().position();
        const int caretLine = caret.blockNumber() + (up ? -1 : 1);
        QTextCursor whole(document());
        whole.select(QTextCursor::Document);
        whole.insertText(all.join(u'\n'));
        const QTextBlock line = document()->findBlockByNumber(caretLine);
        caret = QTextCursor(line);
        // The length of a block includes its separator, so the last column is one less.
        caret.setPosition(line.position() + std::min(column, static_cast<int>(line.length()) - 1));
        setTextCursor(caret);
        break;
    }
    default:
        break;
    }
}

// Comments

void CMethodEditCtrl::removeText(int at, int count) {
    QTextCursor cursor(document());
    cursor.setPosition(at);
    cursor.setPosition(at + count, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void CMethodEditCtrl::insertText(int at, const QString& text) {
    QTextCursor cursor(document());
    cursor.setPosition(at);
    cursor.insertText(text);
}

void CMethodEditCtrl::comment(unsigned command) {
    QTextCursor caret = textCursor();
    if (caret.hasSelection())
        commentSelection(command, caret.selectionStart(), caret.selectionEnd());
    else
        commentWord(command);
}

void CMethodEditCtrl::commentSelection(unsigned command, int start, int end) {
    // Qt gives one line end per block, so an index into this copy is also an offset in the
    // document. The copy does not follow the edits below, so the decisions are made from it before
    // the text changes.
    const QString text = toPlainText();
    const QString marker = QString::fromUtf16(lineCommentMarker());
    const bool mayUncomment = command != commandComment;
    const bool mayComment = command != commandUncomment;
    // A selection of a whole line takes its line end with it. Leaving out this one character lets
    // the comment end in the line itself.
    if (end > start && isWhite(text[end - 1]))
        --end;
    QTextCursor caret = textCursor();
    const int caretAt = caret.position();
    const QTextBlock startLine = document()->findBlock(start);
    const bool oneLine = startLine == document()->findBlock(std::max(end - 1, start));
    // The place behind the last character of the first line that is not white, so a selection that
    // leaves out only the blanks at the end still reaches the line's end.
    int lastNonBlank = startLine.position() + static_cast<int>(startLine.text().size());
    while (lastNonBlank > startLine.position() && isWhite(text[lastNonBlank - 1]))
        --lastNonBlank;
    const bool opensBlock = text.mid(start, 2) == u"/*";
    const bool closesBlock = end - start >= 4 && text.mid(end - 2, 2) == u"*/";
    auto placeCaret = [this](int at) {
        QTextCursor moved = textCursor();
        moved.setPosition(std::clamp(at, 0, document()->characterCount() - 1));
        setTextCursor(moved);
    };
    // A selection to the end of one line takes a line comment, any other a block comment.
    const bool toLineEnd = oneLine && end >= lastNonBlank;
    if (toLineEnd && mayUncomment && text.mid(start, 2) == marker) {
        removeText(start, 2);
        placeCaret(caretAt > start ? caretAt - 2 : caretAt);
        return;
    }
    if (mayUncomment && opensBlock && closesBlock) {
        // The rear mark goes first, as its removal leaves the offset of the front one as it is.
        removeText(end - 2, 2);
        removeText(start, 2);
        // A caret at the start stays, one at the end has both marks before it and moves back by 4,
        // and one in between has only the front mark before it and moves back by 2.
        placeCaret(caretAt == start ? start : caretAt >= end ? caretAt - 4 : caretAt - 2);
        return;
    }
    if (toLineEnd) {
        if (mayComment && text[start] != marker[0] &&
            (start + 1 >= text.size() || text[start + 1] != marker[1])) {
            insertText(start, marker);
            placeCaret(caretAt + 2);
        }
        return;
    }
    if (mayComment && !opensBlock && text.mid(end - 2, 2) != u"*/") {
        // Again the rear mark first, so that start still fits. With a selection from 4 to 10 and
        // the caret at 10, the caret ends at 14, behind both marks.
        insertText(end, QStringLiteral("*/"));
        insertText(start, QStringLiteral("/*"));
        placeCaret(caretAt == start ? start : caretAt >= end ? caretAt + 4 : caretAt + 2);
    }
}

void CMethodEditCtrl::commentWord(unsigned command) {
    const QString text = toPlainText();
    const QString marker = QString::fromUtf16(lineCommentMarker());
    QTextCursor caret = textCursor();
    const int lineStart = caret.block().position();
    int wordStart = caret.position();
    // Goes back to the start of the word at the caret, but not beyond the line.
    while (wordStart > lineStart && !isWhite(text[wordStart - 1]))
        --wordStart;
    // The scan stays on the caret's line and reaches its first character.
    int scan = wordStart;
    int found = -1;
    // Looks back from the word for the nearest comment mark in this line. The loop leaves scan at
    // the line's start at the lowest, so the offset cannot fall into the line before.
    for (; scan >= lineStart; --scan) {
        const QStringView pair = QStringView(text).mid(scan, 2);
        if (pair == marker || pair == u"/*") {
            found = scan;
            break;
        }
        if (scan == lineStart)
            break;
    }
    if (command != commandComment && found >= 0 && QStringView(text).mid(found, 2) == marker) {
        removeText(found, 2);
        caret.setPosition(std::max(caret.position() - 2, found));
        setTextCursor(caret);
        return;
    }
    if (command != commandComment && found >= 0) {
        // The closing mark may stand in a later line. Without one, the opening mark is left alone
        // and the code below decides what to do.
        const int closer = text.indexOf(QStringLiteral("*/"), wordStart);
        if (closer >= 0) {
            removeText(closer, 2);
            removeText(found, 2);
            caret.setPosition(std::max(caret.position() - 4, found));
            setTextCursor(caret);
            return;
        }
    }
    if (command == commandUncomment)
        return;
    const int stop = std::max(scan, lineStart);
    if (text.mid(stop, 1) == marker.left(1) || text.mid(stop + 1, 1) == marker.mid(1, 1))
        return;
    insertText(wordStart, marker);
}
