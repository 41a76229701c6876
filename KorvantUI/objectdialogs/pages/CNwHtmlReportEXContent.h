// The content page of an extended HTML report's dialog: the report's description in a plain
// multi-line editor under a toolbar that inserts the description language's markup (also by
// shortcut keys), with the inherit button of the content. Typing makes the content own and
// marks it changed, so that Cancel can ask before dropping it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"

#include <QPlainTextEdit>
#include <QToolBar>

class QKeyEvent;

class KORVANT_UI_API CNwHtmlReportEXContent : public CBasePropertyPage {
public:
    static constexpr int templateId = 3829;
    static constexpr int editorId = 3830;
    static constexpr int inheritId = 3831;
    static constexpr int maxCharacters = 0x80000;
    // The toolbar's commands.
    static constexpr int boldCommand = 34613;
    static constexpr int italicCommand = 34614;
    static constexpr int numberedListCommand = 34615;
    static constexpr int bulletedListCommand = 34616;
    static constexpr int indentCommand = 34617;
    static constexpr int outdentCommand = 34618;
    static constexpr int addObjectCommand = 34619;
    static constexpr int addImageCommand = 34620;
    static constexpr int newImageCommand = 34621;
    static constexpr int undoCommand = 34622;
    static constexpr int nonBreakingSpaceCommand = 34624;
    static constexpr int pageBreakCommand = 34625;

    CNwHtmlReportEXContent();

    // The text without marking it changed, the first visible line kept; own or inherited.
    void showContent(const QString& text, bool own);
    bool contentChanged() const { return contentChanged_; }
    // A toolbar command: the editor changes and has the focus again.
    bool OnCommand(int command) override;

    QPlainTextEdit editor;
    // Pressed while the content is the origin's.
    CInheritButton inherit;
    QToolBar toolbar;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onContentsChange(int position, int added);
    // A shortcut key of the editor; false for any other key.
    bool onEditorKey(const QKeyEvent& key);

    bool contentChanged_ = false;
    bool showing_ = false;
};
