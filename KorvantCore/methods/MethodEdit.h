// The core's half of one open method editor window: which method core it shows, which of its
// commands apply and what they do, the window's title and status line, how breakpoints show and
// when changes must be applied. The window (MethodEditWindow) asks the editor through the facade
// with the editor's link; the cores reach it directly. One table of the process holds the open
// editors by core and owns them.
#pragma once

#include "KorvantBase/OLObject.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/CompletionTooltip.h"

#include <cstddef>
#include <cstdint>
#include <string>

class MethodCore;
class MethodEditWindow;
class NwObj;
class PathExtensionList;

class KORVANT_CORE_API MethodEdit : public OLObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    // The editor flags word.
    enum Flag : std::uint32_t {
        flagLineNumbers = 0x00001,
        flagOwnsSource = 0x00002,
        flagInherited = 0x00008,
        flagLocked = 0x00010,
        flagInheritedSource = flagInherited | flagLocked,
        flagRegularExpressions = 0x00040,
        flagIgnoreCase = 0x00080,
        flagNoWrap = 0x00200,
        flagSmartIndent = 0x00400,
        flagDisabled = 0x00800,
        flagTypeTooltips = 0x01000,
        flagWholeWord = 0x02000,
        flagCompletionTooltip = 0x04000,
        flagHighlightLine = 0x08000,
        flagOutlining = 0x10000,
        flagNewSyntax = 0x80000,
        // The bits a new editor never takes from the defaults.
        flagsOfTheCore = 0x0081A,
    };
    static constexpr int defaultTabSize = 4;

    // The messages the editor shows.
    static constexpr std::uint32_t applyChangesQuestion = 8425;
    static constexpr std::uint32_t openObjectText = 8643;
    static constexpr std::uint32_t showObjectText = 8588;

    // How the name under the caret is looked up.
    enum LookupMode : int {
        lookupDirect = 0,
        // Follows what the object named refers to.
        lookupIndirect = 2,
    };

    // The flags every new editor starts from; the preferences change them.
    static std::uint32_t defaultFlags();
    static void setDefaultFlags(std::uint32_t flags);
    // The bits of the defaults that the "Editor" preferences decide.
    static constexpr std::uint32_t preferenceFlags = 0x1F6C1;
    // The "Editor" preferences changed: the defaults take their style bits, and every open
    // editor shows them with the tab size.
    static void takePreferences(std::uint32_t style, int tabSize);

    // An editor of the window, with the flags applied; not yet in the table.
    MethodEdit(MethodEditWindow* window, std::uint32_t flags);
    ~MethodEdit() override;
    MethodEdit(const MethodEdit&) = delete;
    MethodEdit& operator=(const MethodEdit&) = delete;

    // The table of open editors: the editor of the core, or null.
    static MethodEdit* of(const MethodCore& core);
    // The editor becomes the core's entry; the table owns it from now on.
    static void enter(MethodCore& core, MethodEdit* editor);
    // The core's entry leaves the table and is returned, no longer owned by it.
    static MethodEdit* take(const MethodCore& core);
    static std::size_t openCount();
    // The editor behind a link of the user interface, or null.
    static MethodEdit* fromLink(ObjLink* link);

    MethodCore* core() const { return core_; }
    MethodEditWindow* window() const { return window_; }
    std::uint32_t flags() const { return flags_; }
    bool contentShown() const { return contentShown_; }

    // Takes the flags word: the search options and view switches the user changed in this window
    // survive, the control's switches follow the word.
    void applyFlags(std::uint32_t flags, bool keepLine);
    // The flags anew from the defaults, keeping the core's bits and its syntax; the window's
    // switches follow them, whatever the user switched in it.
    void resetSettings(int tabSize);
    // Binds the core and sets the states of the commands that depend on it.
    void setCore(MethodCore* core);
    // The text or the syntax was changed, or the inherit switch disagrees with the core.
    bool isModified() const;
    // Asks whether to apply unapplied changes (Yes applies); true when the user cancelled.
    bool queryApplyChanges();
    // The window's title: the core's path, " *" behind while modified.
    void updateTitle(bool modified);
    void refreshTitle();
    // UTF-8; line feeds show as blanks. Null hides the status line.
    void showStatusText(const char* text);
    // After a compile: the compiler's message when the core has a syntax error, else nothing.
    void showCompileStatus();
    // Shows the text and records that content is shown.
    void showContent(const char* text, bool newSyntax);
    // A skeleton replaces the text as a change still to be applied, with the caret on its first
    // placeholder.
    void insertTemplate(const char* text);
    void setSourceInherited(bool on);
    void setSourceVisible(bool visible);
    void activate();

    // A command of the window, the core's own first; true when it was handled here.
    bool onCommand(unsigned command);
    // The state of a command's attribute as the core decides it, with the command's text when
    // it is not empty (UTF-8); false when the core leaves it to the control.
    bool updateCommandState(int attribute, bool& enabled, bool& checked, std::string& text);
    // The model object (a method too) that the name at the caret stands for as the method
    // resolves it at the caret's line, in the editor's context frame (see withContext): its
    // variables first, then the model from its place. Directly, the name itself; indirectly,
    // what a cell or an element selected by an index on the way holds. Null without one and
    // for a name of 127 characters or more.
    NwObj* objectUnderCursor(LookupMode mode) const;
    // The value tooltip at a place in the text (UTF-16 units): the expression there, " = " and
    // its value, true when there is one. A variable of the method shows its value while the
    // debugger shows a halted run of this method; a path naming a model object seen from the
    // method's place shows the object's path. Expressions of 200 characters or more are not
    // looked at.
    bool valueTooltip(int index, std::string& text) const;
    // The completion candidates for the path that ends at the caret (an index into the
    // window's text) and the length of the name being typed there; null, with length 0,
    // inside a string and where nothing continues the path. The list is the core's one list;
    // the method's variables are those its text declares now.
    PathExtensionList* pathExtensionsAt(int caret, std::size_t& prefixLength, bool shownIn3DOnly);
    // At each keystroke, with the caret after it: whether the completion tooltip is to show,
    // with its text (UTF-8) and where the candidate's name ends in it.
    bool completionTooltip(int caret, char32_t typed, bool shownIn3DOnly, std::string& text,
                           std::size_t& nameEnd);
    // The candidates are fetched anew at the next keystroke.
    void setCompletionValid(bool valid);
    // The menu text of the open command: "Open '%'" with the object's path, of which a path of
    // more than 39 characters shows only "..." and its last 36; of the show command likewise
    // "Show '%'".
    static std::string openObjectMenuText(const std::string& path);
    static std::string showObjectMenuText(const std::string& path);

    // Breakpoints at the control's lines (from 0); a warning beep without a core that takes them.
    // A line the core cannot number from 1 (below 0, or the last an int holds) is refused silently.
    bool toggleBreakPoint(int& line, bool instance);
    // The core's next breakpoint at or after the line (from 0), or -1.
    int findBreakPoint(int line, bool instance) const;
    // Moves the breakpoint at `from` to the statement line at or before `to`, which comes back
    // where it landed; refused with a beep when none stands at `from` or `to` leads to no
    // statement, and the breakpoint then stays.
    bool changeBreakPoint(int from, int& to, bool instance);
    void loadBreakPoints();

    // The window is going: the editor lets it go and leaves the table; an editor outside the
    // table goes with its window.
    void windowClosed();
    // The editor lets go of its window, which closes.
    void releaseWindow();

    // The frame holding the object opens with the object selected alone in its middle; false
    // when no frame holds it.
    static bool showInEnclosingFrame(NwObj& object);

private:
    // The password is asked under the command's caption; encrypting applies the window's text
    // first, decrypting asks again after each wrong password (8184) until it fits or the user
    // cancels. The window then shows what the core now holds.
    void encryptSource();
    // Debug (34238) or Run (34239): unapplied changes are applied first when the user says so;
    // a beep without a core that runs.
    void runMethod(bool debug);
    // Set Next Statement (34105) at the caret's line of this window, for the halted method of
    // the core.
    void setNextStatement();
    // The caret's line in the window, from 1.
    std::int32_t caretLine() const;
    // Modified text is applied when the user says Yes (8425).
    void offerToApply();
    void decryptSource();
    // A method opens in its editor, any other object its dialog; a beep when the caret stands
    // on no object's name.
    void openObjectUnderCursor(LookupMode mode);
    // Show Object (34201): the object under the caret is shown in its frame; a beep when there
    // is none or no frame holds it.
    void showObjectUnderCursor();
    static std::string menuText(std::uint32_t message, const std::string& path);
    // A method's frame as above; a method attribute's object opens its dialog.
    void openLocation();
    // Rename (34265) of a method object: a class's label is edited in the model tree, any other
    // method's name in its dialog, this window; refused with 8625 in a frame whose structure is
    // locked.
    void renameMethod();
    // The model object (a method too) that the path names seen from the method's place.
    NwObj* objectNamed(const std::string& name) const;
    // Runs the look-up in the frame names are resolved in for this editor: the debugger's shown
    // frame while it shows a run of the core, else the editor's scratch frame, which holds the
    // core's place, its parameters' defaults and fresh locals, and is attached to the core only
    // for the look-up, so that between look-ups it counts as no run of the method.
    template <typename LookUp> bool withContext(LookUp&& lookUp) const;
    // The editor's core may take its commands: bound, not the formula core, not a text run at
    // once.
    bool editsCore() const;

    MethodCore* core_ = nullptr;
    MethodEditWindow* window_;
    std::uint32_t flags_ = 0;
    bool flagsSet_ = false;
    bool contentShown_ = false;
    // The text was converted to the default syntax.
    bool syntaxConverted_ = false;
    std::string cachedErrorText_;
    CompletionTooltip completion_;
    bool completionIn3DOnly_ = false;
};
