// The editor control of a method editor as its core side drives it: the text going in and out
// (UTF-8, lines ending in a line feed), its change state, the states of its commands, its
// breakpoint markers (lines from 0) and the window around it. The control's own windows
// implement it; the core never sees them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <utility>

class KORVANT_CORE_API MethodEditWindow {
public:
    virtual ~MethodEditWindow();

    // Once, when the editor has applied its flags: the indent size and the core's lists of
    // names for the colours.
    virtual void initialize(int tabSize) = 0;
    // The preferences changed: the switches a user last toggled in any editor are forgotten,
    // and the indent size is taken anew.
    virtual void resetSettings(int tabSize) = 0;

    // The text shown, in the syntax given; the control's undo history starts anew.
    virtual void setDisplayContent(const char* text, bool newSyntax) = 0;
    virtual std::string displayContent() = 0;
    // The whole text is replaced by the user's means: the change can be undone.
    virtual void replaceText(const char* text) = 0;
    // The text as the control holds it and the caret's place in it, in UTF-16 units.
    virtual std::u16string plainText() const = 0;
    virtual int caretIndex() const = 0;
    // The object path that ends at the caret (an index into the text) and the name typed behind
    // it, as the editor control reads its text; none inside a string. A window whose control
    // reads no paths is read the same way, in the syntax given.
    struct ObjectPath {
        std::u16string path;
        std::u16string name;
    };
    virtual std::optional<ObjectPath> objectPathAt(int caret, bool oldSyntax) const;
    // An undo step exists.
    virtual bool isChanged() const = 0;
    virtual bool wasSyntaxChanged() const = 0;
    // The syntax switch went to the new syntax or back: the colours follow, and the text counts
    // as changed until it is switched back.
    virtual void toggleSyntaxWasChanged(bool newSyntax) = 0;
    virtual void appliedChanges() = 0;
    virtual void discardedChanges() = 0;
    virtual void resetUndoStatus() = 0;
    // A text drawn over the editor instead of the method's; null removes it.
    virtual void setDisplayMessage(const char* text) = 0;
    virtual void flashErrorLine(int line) = 0;
    // The caret goes to the start of the line (lines from 0), which comes into view; a line past
    // the text's end leaves it where it is.
    virtual void setCaretLine(int line) = 0;
    // The caret goes onto the first placeholder at or after the offset, and the placeholders'
    // descriptions travel with the text from now on.
    virtual void addTemplateArgs(int offset) = 0;

    virtual bool isEnabled(int attribute) const = 0;
    virtual bool isChecked(int attribute) const = 0;
    virtual void enable(int attribute, bool on) = 0;
    virtual void check(int attribute, bool on) = 0;
    virtual void setDisabled(bool on) = 0;
    virtual void setLocked(bool on) = 0;
    virtual bool isLocked() const = 0;
    // The margins and the view switches, as the editor flags say.
    virtual void showLineNumbers(bool on) = 0;
    virtual void showOutlining(bool on) = 0;

    virtual void addBreakPoint(int line, bool instance) = 0;
    virtual void clearBreakPoints(bool instance) = 0;

    // The host window: the editor's frame.
    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Shown in the status line; null hides it.
    virtual void setStatusText(const char* text) = 0;
    // The host window's width and height while it is neither minimised nor maximised; none
    // without a host.
    virtual std::optional<std::pair<int, int>> normalSize() const = 0;
    // Restored, brought to the top and focused.
    virtual void activate() = 0;
    // The core lets the window go: it closes.
    virtual void release() = 0;
};
