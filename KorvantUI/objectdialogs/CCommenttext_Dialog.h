// The window that shows a comment's content read-only in a rich-edit control filling it; the
// control's menu offers Copy and Select All. It goes when closed.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CRichEditCtrlEx.h"

#include <QDialog>

class KORVANT_UI_API CCommenttext_Dialog : public QDialog {
public:
    CCommenttext_Dialog();

    CRichEditCtrlEx& text() { return text_; }
    void showContent(const QString& content);

private:
    CRichEditCtrlEx text_;
};
