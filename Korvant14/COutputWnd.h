// The console pane ("Console"): the output window of the whole system. Texts are appended at
// the end; the pane counts what it appended since it was last cleared, and once the count would
// reach 60,000 characters the oldest 6,000 go at once, so long runs keep the text bounded at
// the cost of one removal per 6,000 characters. The pane starts hidden.
#pragma once

#include <QDockWidget>

#include <functional>

class COutputEdit;
class QThread;

class COutputWnd : public QDockWidget {
public:
    static constexpr int paneId = 33008;
    static constexpr qsizetype trimThreshold = 60000;
    static constexpr qsizetype trimmedBlock = 6000;

    explicit COutputWnd(QWidget* parent = nullptr);

    COutputEdit* edit() const { return edit_; }
    void append(const QString& text);
    // Empties the text and restarts the count.
    void clear();
    qsizetype characterCount() const { return count_; }
    // Told when the user closes the pane with its own button.
    void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }

    // The thread that built the pane: the user-interface thread; null before any pane.
    static QThread* userInterfaceThread();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    COutputEdit* edit_;
    std::function<void()> closed_;
    qsizetype count_ = 0;
};
