// The content page of an extended HTML report's dialog: the report's description in a plain
// multi-line editor, with the inherit button of the content. Typing makes the content own and
// marks it changed, so that Cancel can ask before dropping it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"

#include <QPlainTextEdit>

class KORVANT_UI_API CNwHtmlReportEXContent : public CBasePropertyPage {
public:
    static constexpr int templateId = 3829;
    static constexpr int editorId = 3830;
    static constexpr int inheritId = 3831;
    static constexpr int maxCharacters = 0x80000;

    CNwHtmlReportEXContent();

    // The text without marking it changed, the first visible line kept; own or inherited.
    void showContent(const QString& text, bool own);
    bool contentChanged() const { return contentChanged_; }

    QPlainTextEdit editor;
    // Pressed while the content is the origin's.
    CInheritButton inherit;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onContentsChange(int position, int added);

    bool contentChanged_ = false;
    bool showing_ = false;
};
