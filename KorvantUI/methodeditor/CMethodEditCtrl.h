// The editor control of the method language: the text (positions in UTF-16 units, lines from 0)
// coloured for its syntax, collapsible blocks, line numbers, bookmarks and breakpoints in the
// margin, the source-line marker, the placeholder trailer that travels with the text,
// syntax-controlled indentation (MethodIndentation), and the editor's commands. What needs the
// model is asked of the core through the facade with the editor's link; without one the control
// works alone.
#pragma once

#include "KorvantBase/TextPattern.h"
#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlAttributes.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlOutlineParser.h"
#include "KorvantUI/methodeditor/MethodIndentation.h"
#include "KorvantUI/tooldialogs/MethodTemplateStore.h"

#include <QPlainTextEdit>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class CMethodEditCtrlHighlighter;
class CMethodEditCtrlMargin;
class CMethodEditCtrlView;
class OLObject;
class ObjLink;
class QMimeData;
class QPagedPaintDevice;
class QTimer;

class KORVANT_UI_API CMethodEditCtrl : public QPlainTextEdit {
public:
    using Attributes = CMethodEditCtrlAttributes;

    static constexpr int lineNumbersMargin = 30;
    static constexpr int outlineMargin = 20;
    static constexpr int flashMilliseconds = 200;
    // The kind of the source-line marker that marks an error.
    static constexpr int errorLineKind = 3;
    // The code pages of exported files: the system's ANSI code page, UTF-8, UTF-16 little-endian.
    enum BomCodePages : int { ansi = 0, utf8 = 65001, utf16 = 1200 };

    // The switches as a user last toggled them in this session; -1 while unset.
    static int s_bOutlining;
    static int s_bLineNumbers;
    static int s_bLineHighlighting;
    static int s_bSmartIndent;
    static int s_bToolTips;
    static int s_bExtendedToolTips;
    static int s_nLogicalFontHeight;
    static void ResetSessionSettings();
    // The record with every switch of the session that is set copied into its checked set.
    static Attributes& ApplySessionSettings(Attributes& attributes);

    explicit CMethodEditCtrl(QWidget* parent = nullptr);
    ~CMethodEditCtrl() override;
    CMethodEditCtrl(const CMethodEditCtrl&) = delete;
    CMethodEditCtrl& operator=(const CMethodEditCtrl&) = delete;

    void setView(CMethodEditCtrlView* view) { view_ = view; }
    CMethodEditCtrlView* getView() const { return view_; }
    // The core's editor object, reached through a counted link; null: none.
    void setEditor(OLObject* editor);
    ObjLink* getEditor() const { return editor_; }

    // Once after creation: the font, the indent size and whether outlining is left out.
    void Initialize(const QFont& font, int tabSize, bool noOutlining);
    void SetTabSize(int size);

    // Indentation is written with tabs (on after Initialize) or with blanks only.
    void setKeepTabs(bool keepTabs) { indentation_.setKeepTabs(keepTabs); }

    // The record with the session's switches applied.
    Attributes& getAttributes();
    const Attributes& attributes() const { return attributes_; }
    bool IsChanged() const;
    bool IsDisabled() const { return attributes_.isEnabled(attrDisabled); }
    bool IsLocked() const {
        return attributes_.isEnabled(attrDisabled) && attributes_.isEnabled(attrLocked);
    }
    void setDisabled(bool disabled);
    void setLocked(bool locked);
    // The text may not be changed: inherited, encrypted, of the formula core or of a text run at
    // once, the editor is disabled, or it only shows the text (as the debugger's does).
    bool isTextReadOnly() const;
    void setViewOnly(bool viewOnly);
    void updateReadOnly();

    bool HasNewSyntax() const { return newSyntax_; }
    bool WasSyntaxChanged() const { return syntaxChanged_; }
    void ToggleSyntaxWasChanged(bool newSyntax);
    // The colours, comment markers and outline of the syntax; false when it was shown already.
    bool toggleSyntax(bool newSyntax);
    const char16_t* lineCommentMarker() const { return newSyntax_ ? u"//" : u"--"; }
    void setInheritedColors(bool inherited);

    // A text drawn over the editor instead of the method's; null removes it.
    void setDisplayMsg(const char16_t* text);
    const std::optional<std::u16string>& getDisplayMsg() const { return displayMsg_; }

    void resetUndoStatus();
    void updateTitle();
    // The whole text replaced, the undo history started anew.
    void SetText(const QString& text);
    // The line's text without its line end; false and empty past the end.
    bool GetLine(int line, std::u16string& text) const;
    int lineCount() const;

    // The text going to and from the core (UTF-8), with the trailer of placeholder descriptions.
    void setDisplayContent(const char* text, bool newSyntax);
    std::string getDisplayContent();
    void AppliedChanges();
    void DiscardedChanges();
    const std::u16string& trailer() const { return trailer_; }
    // The caret goes onto the name of the first placeholder at or after the offset; every
    // placeholder whose name the trailer lacks gets the core's description at its front.
    void addTemplateArgs(int offset);
    // The description the trailer holds for the placeholder name; empty without one.
    std::u16string placeholderDescription(const std::u16string& name) const;
    // The editor's tip window at the point (client co-ordinates) with the text, its lines parted
    // by the separator: above the point for line ends, else a line below; a shown tip takes the
    // new text and place. An invalid colour gives the system's tip colours.
    void openTooltip(const QPoint& point, const QString& text, const QColor& background,
                     QChar separator);
    // The mouse moved over the text: a tip closes once it moved away from where it opened.
    void informMousemove(const QPoint& point);
    static constexpr QColor placeholderTipColor{238, 213, 210};

    // The statement template of a command (34333 to 34340) replaces a selected placeholder, wraps
    // the selected lines, or goes in at the caret line's first non-blank character; one undo
    // step, after which the caret stands on its first placeholder.
    void insertStatementTemplate(unsigned command);
    // A method template of the store: a snippet goes in at the caret (over a selection), its
    // placeholder descriptions joining the trailer; any other template replaces the text. Both
    // are a change to apply; the caret then stands on the first placeholder. Nothing (a beep) for
    // text that may not change, nothing when the template's file cannot be read.
    void loadTemplate(const MethodTemplateStore::MethodTemplate* chosen);
    // The next key picks the template of its shortcut; the caret is wide meanwhile.
    bool awaitsTemplateKey() const { return templateKey_; }

    // Syntax-controlled indentation, while ViewSmartIndent is checked. The text a line break
    // at the offset inserts (-1: the caret): the line end and the new row's indentation; the
    // offset's row may be indented anew first, the offset following it.
    QString GetInsertNewLineString(int& offset);
    // Text typed or pasted at the offset: a line completed on the caret's row (by ";" in the old
    // syntax, by a line end in the new) is indented anew.
    void OnAfterTextChanged(int offset, const QString& text, bool inserted);
    // The lines from that of `start` to that of the character before `end` indented anew, the
    // selection kept around them; one undo step.
    void reformat(int start, int end);
    // Inserted rows indented anew when syntax-controlled indentation is on: from the row of
    // `start` to the row of `last`.
    void reindentInserted(int start, int last);
    bool smartIndent() const { return attributes_.isChecked(attrViewSmartIndent); }

    // Completion at the caret (MethodEditCompletion); false when nothing is offered there.
    bool InvokeIntelliSense();
    // What the core reads from the text to complete there (MethodObjectPath): whether the
    // offset stands in a string, and the object path before the caret (-1: the control's) with
    // the name typed behind it.
    bool hasString(int offset) const;
    void parseObjectPath(std::u16string& path, std::u16string& name, int caret = -1) const;
    // The status line of the frame around the control; null clears it. Nothing without a frame.
    void setStatusBarText(const char16_t* text);

    // Writes "-- name" CR LF, the text and CR LF in the code page, with a byte-order mark for
    // UTF-8 and UTF-16; false when the file cannot be written.
    static bool WriteSourceToFile(const std::u16string& path, const std::u16string& name,
                                  const std::u16string& text, int codePage);
    // The text of a file that import reads: a byte-order mark decides its encoding; without one
    // UTF-16LE (its zero bytes show it), else UTF-8 when valid, else Windows-1252. Carriage
    // returns are dropped. None when it cannot be read.
    static std::optional<std::u16string> readSourceFile(const std::u16string& path);
    // The file's text replaces the whole text; false (and a message) when it cannot be read.
    bool importFile(const std::u16string& path);
    bool exportFile(const std::u16string& path, int codePage);

    // The text on the device's pages: "Method" and the method's path above a rule at the top
    // of each, "- n -" at its foot, lines too long for the page cut at its edge. The number of
    // pages; 0 when the device cannot be painted on.
    int printTo(QPagedPaintDevice& device);
    // Print (34243): the print dialog, then the pages on the printer chosen; a message when
    // nothing could be printed.
    void printText();
    static constexpr unsigned cannotPrintMessage = 8293;
    static constexpr unsigned methodText = 8606;

    // The coloured line the debugger and error reports mark (kinds 0 to 4); -1 without one.
    void setSourceLine(int line, int kind);
    int getSourceLine() const { return sourceLine_; }
    int sourceLineKind() const { return sourceLineKind_; }
    void resetSourceLine();
    // The line marked as an error for a moment; the window goes on meanwhile.
    void flashErrorLine(int line);
    bool isFlashing() const;

    // Bookmarks by line; -1 the caret's line. A line past the text's end takes none.
    bool addMark(int line = -1);
    bool hasMark(int line = -1) const;
    void clearMarks();

    // Search, positions in UTF-16 units. The regular expression's match forward or backward
    // from `start` (MethodTextSearch::find; a beep when it wraps round); *end is the limit of
    // the range in (-1 none) and the match's end out (-1 none); -1 when nothing was found. An
    // invalid pattern is reported and gives -1.
    int regexpFindText(const char16_t* pattern, bool matchCase, bool forward, bool wrap, int start,
                       int* end);
    // The next (or previous) match after the caret selected, the caret on its start.
    bool FindTextW(const char16_t* pattern, bool next, bool matchCase, bool wholeWord,
                   bool regularExpression, bool wrap);
    // A selection that is a match is replaced (one undo step) and the next match found; no
    // replacement text or text that may not change: nothing.
    bool ReplaceTextW(const char16_t* pattern, const char16_t* replacement, bool next,
                      bool matchCase, bool wholeWord, bool regularExpression, bool wrap);
    // Every match replaced, each its own undo step, the last one selected afterwards: their
    // number, -1 for an invalid pattern.
    int ReplaceAll(const char16_t* pattern, const char16_t* replacement, bool next, bool matchCase,
                   bool wholeWord, bool regularExpression);
    // A bookmark on the line of every match of the pattern, always a regular expression: the
    // number of matches, -1 for an invalid pattern.
    int MarkAll(const char16_t* pattern, bool searchDown, bool matchCase, bool wholeWord,
                bool regularExpression);
    // The model-wide search hands over what it found: the find dialog takes text and options.
    static void setSearchString(const char16_t* text, bool matchCase, bool wholeWord,
                                bool regularExpression, bool searchDown);
    // Keys and characters while incremental search is on; true when consumed.
    bool ProcessIncrementalSearch(bool fromKeyDown, unsigned code);
    const std::u16string& lastSearchString() const { return lastSearch_; }
    const std::u16string& incrementalText() const { return incremental_; }
    static constexpr unsigned incrementalStepCommand = 22;
    static constexpr unsigned findNextCommand = 23;
    static constexpr unsigned markAllCommand = 24;
    static constexpr unsigned replaceCommand = 253;
    static constexpr unsigned replaceAllCommand = 254;

    // Breakpoint markers, set on the core's behalf.
    void addBreakPoint(int line, bool instance);
    void clearBreakPoints(bool instance);
    std::vector<int> breakPointLines(bool instance) const;
    bool hasClassBreakPoint(int line) const { return classBreakPoints_.count(line) != 0; }
    bool hasInstanceBreakPoint(int line) const { return instanceBreakPoints_.count(line) != 0; }
    // Asks the core to move a breakpoint; `to` comes back where it landed. False when it stays.
    bool changeBreakPoint(bool instance, int from, int& to);

    // The outline of the text as it stands.
    const std::vector<CMethodEditCtrlOutlineParser::Block>& outline();
    // The innermost block at the position; -1 when none holds it.
    int blockAt(std::size_t position);
    bool collapse(int block, bool collapsed);
    bool isCollapsed(int block) const;
    // The text shown on a collapsed block's line; empty when the line heads none.
    std::u16string collapsedTextAt(int line);
    // 1: an expanded block starts on the line, -1 a collapsed one, 0 none.
    int foldStateAt(int line);
    void toggleOutlineAtLine(int line);
    // The caret goes to the start of the next or previous block of the outline.
    void goToOutline(bool forward);
    // The user block at the caret shows its text again; else the selection becomes a user
    // block, collapsed.
    void hideOrUnhideText();
    static constexpr int userBlockType = -1;
    void expandAll();
    // Every block of more than one line folds.
    void collapseAll();

    // The margins.
    void SetLineNumbersMargin(bool shown, int width);
    void SetOutlineMargin(bool shown, int width);
    int lineNumbersWidth() const { return lineNumbersWidth_; }
    bool outliningShown() const { return outlineWidth_ > 0; }
    int marginWidth() const { return lineNumbersWidth_ + outlineWidth_; }
    struct VisibleLine {
        int number;
        int top;
        int height;
    };
    std::vector<VisibleLine> visibleLines() const;

    // A command: the core first, then the control; true when the core handled it.
    virtual bool OnCommand(unsigned command);
    struct CommandState {
        bool enabled = false;
        bool checked = false;
        std::u16string text;
    };
    // The state of a command of the attribute; true when it was decided.
    virtual bool OnUpdateCommandUI(CommandState& state, int attribute);
    // The commands the control carries out itself; false, so that they go on along the frame.
    bool handleCommand(unsigned command);
    bool handleUpdateCommandUI(CommandState& state, int attribute);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Gaining the focus ends the pause after a completion.
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A placeholder the mouse rests on shows its description.
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Enter with syntax-controlled indentation: the selection goes, the line break and the new
    // row's indentation come in, the caret on the row's first character; one undo step.
    void insertNewLine();
    // Comment commands: 1122 toggle, 1123 comment, 1124 uncomment.
    void comment(unsigned command);
    void commentSelection(unsigned command, int start, int end);
    void commentWord(unsigned command);
    // The caret goes to the next (or previous) line of the set after its own, round the end;
    // false, with a beep, when the set is empty.
    bool goToNextMarker(const std::set<int>& lines, bool forward);
    // The start and end of the whole lines the selection touches, or the caret's line, with the
    // line end behind them.
    std::pair<int, int> touchedLines() const;
    // The lines 1116 to 1121 work on: duplicate, delete, copy, cut, move up, move down.
    void lineCommand(unsigned command);
    void removeText(int at, int count);
    void insertText(int at, const QString& text);
    void toggleBreakPoint(bool instance);
    // Lines were inserted or removed at the position: the markers behind it follow, the
    // breakpoints as far as the core agrees.
    void moveMarkers(int position, int lineDelta);
    void moveBreakPoints(bool instance, int editLine, bool onEditLine, int lineDelta);
    // The commands that need markers follow the sets; the margin shows them.
    void markersChanged();
    void refreshExtraSelections();
    void outlineChanged();
    int lineOf(std::size_t position) const;
    // The collapsed blocks that hide part of the range unfold; true when one did.
    bool unfoldAround(int start, int end);
    // The same for every range at once, the ranges in order and apart: the outline is read once.
    bool unfoldAround(std::span<const TextPattern::Range> ranges);
    // The match from `start` to `end` selected, the caret on its start, shown.
    void selectHit(int start, int end);
    // The find and replace dialog for this control, modal; replace mode for Replace.
    void openFindDialog(bool replace);
    // Find previous or next with the last search text or the find dialog's.
    void findAgain(bool forward);
    // The commands the find dialog's buttons send.
    void findDialogCommand(unsigned command);
    bool findRegexFrom(const char16_t* pattern, int start, bool next, bool matchCase, bool wrap);
    void toggleIncrementalSearch();
    // Looks for the incremental text from the start of the hit so far.
    void incrementalStep();
    void endIncrementalSearch();
    // Ends an incremental search; unless locked, closes the tooltip and completes at the caret.
    void autoComplete();
    // A character typed: the core reads the method's symbols anew, unless a completion paused
    // that.
    void refreshSymbols();
    // Search text, options and wrap of the find dialog.
    struct DialogSearch {
        std::u16string find;
        std::u16string replaceBy;
        bool matchCase = false;
        bool wholeWord = false;
        bool regularExpression = false;
        bool down = true;
    };
    DialogSearch dialogSearch() const;
    bool wraps() const;

    CMethodEditCtrlView* view_ = nullptr;
    ObjLink* editor_ = nullptr;
    Attributes attributes_;
    CMethodEditCtrlHighlighter* highlighter_;
    CMethodEditCtrlMargin* margin_;
    CMethodEditCtrlOutlineParser parser_;
    MethodIndentation indentation_;
    std::vector<CMethodEditCtrlOutlineParser::Block> blocks_;
    // A collapsed block by its place and type; edits of the text move it along.
    struct Fold {
        std::size_t start;
        std::size_t end;
        int type;
        auto operator<=>(const Fold&) const = default;
    };
    static Fold foldOf(const CMethodEditCtrlOutlineParser::Block& block);
    bool isFolded(const CMethodEditCtrlOutlineParser::Block& block) const;
    // An edit replaced `removed` units at the position by `added`: the folds behind it move, a
    // fold around it grows or shrinks, a fold whose opener or closer it touched goes.
    void moveFolds(int position, int removed, int added);
    std::set<Fold> folds_;
    // An edit changed the text while blocks were folded: the lines hidden follow the folds
    // once it is done.
    bool foldsMoved_ = false;
    // The blocks the user hid; their ends follow the edits of the text.
    struct UserBlock {
        QTextCursor start;
        QTextCursor end;
    };
    std::vector<UserBlock> userBlocks_;
    bool outlineValid_ = false;
    bool suppressChanges_ = false;
    bool newSyntax_ = true;
    bool templateKey_ = false;
    bool viewOnly_ = false;
    bool syntaxLoaded_ = false;
    bool syntaxChanged_ = false;
    int indentSize_ = 4;
    int lineCountOnLoad_ = 1;
    int lineCountBeforeEdit_ = 1;
    int lineNumbersWidth_ = 0;
    int outlineWidth_ = 0;
    int sourceLine_ = -1;
    int sourceLineKind_ = 0;
    QTimer* flashTimer_;
    std::u16string trailer_;
    std::u16string lastSearch_;
    std::u16string incremental_;
    std::u16string lastIncremental_;
    std::optional<std::u16string> displayMsg_;
    std::set<int> marks_;
    std::set<int> classBreakPoints_;
    std::set<int> instanceBreakPoints_;
};
