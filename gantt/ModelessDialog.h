// A modeless dialog of the chart with OK, Cancel and Apply that does no work of its own: it tells
// its holder what the user did by notice codes. OK gives applyNotice then closedAfterOk, Apply
// applyNotice, Cancel, Escape and the close box cancelNotice. The holder ends it with dismiss.
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace gantt {

class ModelessDialog : public QDialog {
public:
    enum Notice : int { closedAfterOk = -3, applyNotice = -2, cancelNotice = -1 };
    using NoticeHandler = std::function<void(int notice)>;

    explicit ModelessDialog(const QString& caption);

    void setNoticeHandler(NoticeHandler handler) { handler_ = std::move(handler); }
    // Hides the dialog and deletes it once control is back in the event loop, so that a holder
    // may end it from inside one of its own button handlers; it reports nothing more.
    void dismiss();

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }

    void reject() override;

protected:
    // Where the controls go, above the buttons.
    QVBoxLayout* body() const { return body_; }
    void notify(int notice);

private:
    QVBoxLayout* body_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    NoticeHandler handler_;
};

} // namespace gantt
