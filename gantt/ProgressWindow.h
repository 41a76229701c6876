// The modeless window that long operations show while they run: a text and a bar from 0 to
// 100, painted at once. A long text keeps its head up to the first ':' and its tail's ends; a
// text wider than the window widens it.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QDialog;
class QLabel;
class QProgressBar;

namespace gantt {

class ProgressWindow {
public:
    // The longest tail shown whole, and what a longer one keeps of its start and end.
    static constexpr std::size_t longestTail = 80;
    static constexpr std::size_t keptHead = 39;
    static constexpr std::size_t keptEnd = 40;

    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows the window with the text (UTF-8); an empty text shows "please_wait" in the user's
    // language.
    void open(std::string_view text);
    void setPosition(int value);
    void close();

    bool isOpen() const { return dialog_ != nullptr; }
    QDialog* dialog() const { return dialog_.get(); }
    QString shownText() const;
    int position() const;

    // The text as the window shows it: up to and with the first ':' and the white space behind
    // it, then the rest, shortened to its first 39 characters, "…" and its last 40 when longer
    // than 80.
    static std::u16string shortened(std::u16string_view text);

private:
    std::unique_ptr<QDialog> dialog_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace gantt
