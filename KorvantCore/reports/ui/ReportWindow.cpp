#include "KorvantCore/reports/ui/ReportWindow.h"

#include "KorvantCore/util/ResMessage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ButtonRow {
    const char* name;
    std::uint32_t title;
};
constexpr ButtonRow buttonRows[] = {{"save", 9274}, {"refresh", 9275}};

} // namespace

ReportWindow::ReportWindow(Post post, Closed closed)
    : post_(std::move(post)), closed_(std::move(closed)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    for (const ButtonRow& row : buttonRows) {
        auto* button = new QToolButton(this);
        button->setObjectName(row.name);
        button->setText(QString::fromUtf8(row.name));
        button->setToolTip(QString::fromUtf8(loadResourceStringUtf8(row.title)));
        const std::string name = row.name;
        connect(button, &QToolButton::clicked, this, [this, name] { post_(name); });
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    browser_ = new QTextBrowser(this);
    // Links into the model and the web open nothing by themselves.
    browser_->setOpenLinks(false);
    layout->addWidget(browser_);
}

void ReportWindow::setPage(const QString& title, const std::string& page, bool focus) {
    setWindowTitle(title);
    page_ = page;
    browser_->setHtml(QString::fromStdString(page));
    if (focus) {
        show();
        raise();
        activateWindow();
    }
}

QToolButton& ReportWindow::button(const char* name) {
    return *findChild<QToolButton*>(QString::fromUtf8(name));
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    const QRect placement = normalGeometry();
    if (closed_)
        closed_(placement.width(), placement.height());
    closed_ = nullptr;
    QWidget::closeEvent(event);
}
