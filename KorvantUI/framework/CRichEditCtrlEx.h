// The rich-text field of comments: plain or rich text, the Tab key types a tab, and a click on
// a link opens it, but only a web or mail link and only while the model may reach the
// computer, so that a model's text cannot start programs or open files.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QTextEdit>
#include <QUrl>

#include <optional>
#include <string>

class KORVANT_UI_API CRichEditCtrlEx : public QTextEdit {
public:
    explicit CRichEditCtrlEx(QWidget* parent = nullptr);

    // Null when the field is empty.
    std::optional<std::u16string> getPlainText() const;
    void setPlainText(const char16_t* text);
    // Switches between rich and plain text, keeping the content.
    void UpdateTextMode(bool rich);
    bool isRichTextMode() const { return acceptRichText(); }

    // The address a link's text opens: http, https and mailto while the facade allows the
    // computer to be reached; none otherwise.
    static std::optional<QUrl> linkToOpen(const QString& link);
    // Opens the link through the desktop's handler when linkToOpen allows it; whether it did.
    static bool openLink(const QString& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
