// A composite field of a dialog: it takes the place and size of its "VantrixControl"
// placeholder in the dialog's template and builds its inner controls inside. What it tells
// the dialog comes as command(controlId, code), as a control of the template would.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class KORVANT_UI_API CVantrixCtrl : public QWidget {
    Q_OBJECT

public:
    // The codes of the commands.
    static constexpr int editChange = 0x0300;
    static constexpr int editSetFocus = 0x0100;
    static constexpr int editKillFocus = 0x0200;
    static constexpr int buttonClicked = 0;
    static constexpr int selectionChange = 1;
    static constexpr int editTextChange = 5;

    explicit CVantrixCtrl(QWidget* parent = nullptr) : QWidget(parent) {}

    int controlId() const;
    // Takes over the dialog's placeholder of that id: its place, size, text and id. False when
    // the control took one over already or the dialog has none; a failure marks the dialog's
    // creation as failed.
    virtual bool subclassPlaceholder(QWidget& dialog, int id);

Q_SIGNALS:
    void command(int controlId, int code);

protected:
    // A result 0 marks the dialog's creation as failed; whether the result is exactly 1.
    bool checkCreated(int result);
    // The text the placeholder carried.
    QString placeholderText() const { return placeholderText_; }
    int pointsToPixelsX(int points) const;
    int pointsToPixelsY(int points) const;

private:
    bool tookOver_ = false;
    QString placeholderText_;
};
