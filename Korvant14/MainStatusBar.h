// The main window's status bar of seven panes: the prompt and status text (stretching), the
// progress bar of a run (80 pixels at 96 dots per inch, shown only while a progress is), the
// simulation time (150 pixels), and the indicators of the method editor's overwrite mode and of
// the caps, num and scroll locks (shown off: neither the editor nor a query of the lock keys
// exists yet).
#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;

class MainStatusBar : public QStatusBar {
public:
    static constexpr int paneCount = 7;

    explicit MainStatusBar(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString timeText() const;
    void setTimeText(const QString& text);
    // A total of -1 removes the progress bar.
    void showProgress(int total, bool showText);
    bool progressVisible() const;
    void setProgress(int position);
    int progress() const;
    // The panes in their order.
    QList<QWidget*> panes() const;

private:
    QLabel* text_;
    QProgressBar* progress_;
    QLabel* time_;
    QList<QWidget*> panes_;
};
