#include "install/InstallWindow.h"

#include "install/InstallTexts.h"
#include "platform/codepage/CodePageConverter.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Dialog units of the layout in pixels, as an 8-point sans-serif font gives them.
QRect dialogUnits(int x, int y, int width, int height) {
    auto across = [](int units) { return units * 3 / 2; };
    auto down = [](int units) { return units * 13 / 8; };
    return {across(x), down(y), across(width), down(height)};
}

struct BannerText {
    const char* heading;
    const char* line; // null: the heading alone
};

// Light grey shading, the heading in bold at the top left, the line below it and the maker's
// word mark at the top right.
QPixmap banner(const BannerText& text) {
    QPixmap picture(483, 53);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 483, 0);
    shade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    shade.setColorAt(1, QColor(0xD4, 0xD4, 0xD4));
    painter.fillRect(picture.rect(), shade);
    QFont heading = painter.font();
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(12, 20), QString::fromUtf8(text.heading));
    painter.drawText(QRect(0, 4, 475, 20), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("QUANDREL"));
    if (text.line) {
        QFont plain = heading;
        plain.setBold(false);
        painter.setFont(plain);
        painter.drawText(QPoint(24, 40), QString::fromUtf8(text.line));
    }
    return picture;
}

QString fromCodePage(const std::string& bytes) {
    const std::size_t size = CodePageConverter::measure(
        CodePageConverter::systemCodePage, CodePageConverter::utf8, bytes.data(), bytes.size());
    std::string utf8(size, '\0');
    const std::optional<std::size_t> written =
        CodePageConverter::convert(CodePageConverter::systemCodePage, CodePageConverter::utf8,
                                   bytes.data(), bytes.size(), utf8.data(), utf8.size());
    utf8.resize(written.value_or(0));
    return QString::fromStdString(utf8);
}

QLabel* bannerLabel(QWidget* parent, const BannerText& text) {
    auto* label = new QLabel(parent);
    label->setPixmap(banner(text));
    label->setGeometry(0, 0, 483, 53);
    return label;
}

} // namespace

InstallWindow::InstallWindow(bool german, const std::string& changeLog)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromStdU16String(std::u16string(InstallTexts::caption)));
    setFixedSize(dialogUnits(0, 0, 322, 170).size());
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(8);
    setFont(font);

    copyingBanner_ = bannerLabel(
        this, german
                  ? BannerText{"Dateien kopieren", "Die Dateien werden in den Zielordner kopiert."}
                  : BannerText{"Copying Files", "The files are copied to the target folder."});
    completedBanner_ = bannerLabel(this, german ? BannerText{"Installation abgeschlossen", nullptr}
                                                : BannerText{"Installation Completed", nullptr});
    completedBanner_->hide();

    auto* heading = new QLabel(german ? QStringLiteral("Simulationsrelevante Änderungen:")
                                      : QStringLiteral("Simulation relevant changes:"),
                               this);
    heading->setGeometry(dialogUnits(24, 36, 140, 8));

    changeLog_ = new QPlainTextEdit(fromCodePage(changeLog), this);
    changeLog_->setReadOnly(true);
    changeLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    changeLog_->setGeometry(dialogUnits(23, 47, 276, 92));

    progress_ = new QProgressBar(this);
    progress_->setRange(0, progressSteps);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setGeometry(dialogUnits(23, 147, 211, 14));

    finish_ = new QPushButton(german ? QStringLiteral("Beenden") : QStringLiteral("Finish"), this);
    finish_->setGeometry(dialogUnits(249, 147, 50, 14));
    finish_->setDefault(true);
    finish_->setEnabled(false);
    connect(finish_, &QPushButton::clicked, this, [this] { finished_ = true; });
}

void InstallWindow::fileStarted() {
    progress_->setValue(std::min(progress_->value() + 1, progressSteps));
}

void InstallWindow::folderDone() {
    QApplication::processEvents();
}

void InstallWindow::showCompleted() {
    finish_->setEnabled(true);
    finish_->setFocus();
    progress_->hide();
    copyingBanner_->hide();
    completedBanner_->show();
}

void InstallWindow::waitForFinish() {
    while (!finished_ && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void InstallWindow::reject() {
    // Only "Finish" ends the installer.
}
