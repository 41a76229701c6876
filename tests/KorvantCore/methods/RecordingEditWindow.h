// A method editor's control as the core's editor sees it, recording what the editor shows; the
// text typed into it stands in `text`.
#pragma once

#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantCore/methods/MethodEditWindow.h"

#include <bitset>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RecordingWindow final : public MethodEditWindow {
public:
    void initialize(int) override {}
    void resetSettings(int) override {}
    void setDisplayContent(const char* shown, bool newSyntax) override {
        text = shown ? shown : "";
        newSyntaxShown = newSyntax;
        changed = false;
    }
    std::string displayContent() override { return text; }
    void replaceText(const char* replaced) override { type(replaced); }
    std::u16string plainText() const override { return std::u16string(text.begin(), text.end()); }
    int caretIndex() const override { return caret; }
    bool isChanged() const override { return changed; }
    bool wasSyntaxChanged() const override { return syntaxChanged; }
    void toggleSyntaxWasChanged(bool) override { syntaxChanged = !syntaxChanged; }
    void appliedChanges() override { changed = false; }
    void discardedChanges() override {}
    void resetUndoStatus() override { changed = false; }
    void setDisplayMessage(const char* shown) override { message = shown ? shown : ""; }
    void flashErrorLine(int line) override { flashed.push_back(line); }
    void setCaretLine(int line) override { caretLine = line; }
    void addTemplateArgs(int) override {}
    bool isEnabled(int attribute) const override { return enabled.test(attribute); }
    bool isChecked(int attribute) const override { return checked.test(attribute); }
    void enable(int attribute, bool on) override { enabled.set(attribute, on); }
    void check(int attribute, bool on) override { checked.set(attribute, on); }
    void setDisabled(bool on) override { enabled.set(attrDisabled, on); }
    void setLocked(bool on) override {
        setDisabled(on);
        enabled.set(attrLocked, on);
    }
    bool isLocked() const override {
        return enabled.test(attrDisabled) && enabled.test(attrLocked);
    }
    void showLineNumbers(bool) override {}
    void showOutlining(bool) override {}
    void addBreakPoint(int line, bool instance) override { lines(instance).push_back(line); }
    void clearBreakPoints(bool instance) override { lines(instance).clear(); }
    std::string title() const override { return shownTitle; }
    void setTitle(const std::string& title) override { shownTitle = title; }
    void setStatusText(const char* shown) override { status = shown ? shown : ""; }
    std::optional<std::pair<int, int>> normalSize() const override { return std::nullopt; }
    void activate() override {}
    void release() override { released = true; }

    // The user types a new text.
    void type(const std::string& typed) {
        text = typed;
        changed = true;
    }

    // ASCII only: each byte one UTF-16 unit.
    std::string text;
    int caret = 0;
    int caretLine = -1;
    bool newSyntaxShown = false;
    bool changed = false;
    bool syntaxChanged = false;
    bool released = false;
    std::string message;
    std::string shownTitle;
    std::string status;
    std::vector<int> flashed;
    std::vector<int> classLines;
    std::vector<int> instanceLines;
    std::bitset<attrCount> enabled;
    std::bitset<attrCount> checked;

private:
    std::vector<int>& lines(bool instance) { return instance ? instanceLines : classLines; }
};
