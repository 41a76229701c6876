#include "gantt/ProgressWindow.h"

#include "gantt/GanttStrings.h"
#include "gantt/MessageTexts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace gantt {

namespace {

// The window's size of 186 × 50 dialog units, in pixels of the usual dialog font.
constexpr int windowWidth = 279;
constexpr int windowHeight = 81;
constexpr int margin = 11;

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

} // namespace

std::u16string ProgressWindow::shortened(std::u16string_view text) {
    std::u16string_view head;
    std::u16string_view tail = text;
    if (const std::size_t colon = text.find(u':'); colon != std::u16string_view::npos) {
        std::size_t end = colon + 1;
        while (end < text.size() && isBlank(text[end]))
            ++end;
        head = text.substr(0, end);
        tail = text.substr(end);
    } else {
        while (!tail.empty() && isBlank(tail.front()))
            tail.remove_prefix(1);
    }
    std::u16string shown(head);
    if (tail.size() > longestTail) {
        shown.append(tail.substr(0, keptHead));
        shown += u'\u2026';
        shown.append(tail.substr(tail.size() - keptEnd));
    } else {
        shown.append(tail);
    }
    return shown;
}

ProgressWindow::ProgressWindow() = default;

ProgressWindow::~ProgressWindow() {
    close();
}

void ProgressWindow::open(std::string_view text) {
    close();
    const std::string given =
        text.empty() ? MessageTexts::messageText("please_wait") : std::string(text);
    dialog_ = std::make_unique<QDialog>();
    dialog_->setWindowTitle(QString::fromUtf8(GanttStrings::applicationTitle));
    dialog_->setModal(false);
    dialog_->resize(windowWidth, windowHeight);
    text_ = new QLabel(QStringLiteral("Info"), dialog_.get());
    text_->setGeometry(margin, margin, windowWidth - 2 * margin, 20);
    bar_ = new QProgressBar(dialog_.get());
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setGeometry(margin, margin + 28, windowWidth - 2 * margin, 18);

    const QString wide = QString::fromUtf8(given.data(), static_cast<qsizetype>(given.size()));
    const std::u16string shown = shortened(std::u16string_view(
        reinterpret_cast<const char16_t*>(wide.utf16()), static_cast<std::size_t>(wide.size())));
    const QString shownText =
        QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
    const int textWidth = text_->fontMetrics().horizontalAdvance(shownText);
    if (textWidth + 2 * text_->x() >= dialog_->width()) {
        dialog_->resize(textWidth + 2 * text_->x(), dialog_->height());
        text_->resize(textWidth, text_->height());
        bar_->resize(textWidth, bar_->height());
    }
    text_->setText(shownText);
    dialog_->show();
    dialog_->repaint();
    QApplication::processEvents();
}

void ProgressWindow::setPosition(int value) {
    if (bar_)
        bar_->setValue(value);
}

void ProgressWindow::close() {
    text_ = nullptr;
    bar_ = nullptr;
    dialog_.reset();
}

QString ProgressWindow::shownText() const {
    return text_ ? text_->text() : QString();
}

int ProgressWindow::position() const {
    return bar_ ? bar_->value() : 0;
}

} // namespace gantt
