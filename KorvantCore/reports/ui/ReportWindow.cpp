#include "KorvantCore/reports/ui/ReportWindow.h"

#include "KorvantCore/util/ResMessage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ButtonRow {
    const char* name;
    std::uint32_t title;
};
constexpr ButtonRow buttonRows[] = {{"save", 9274}, {"refresh", 9275}};

} // namespace

ReportWindow::ReportWindow(const QRect& rect, const QIcon& icon, Post post, Closed closed)
    : CObjLinkHTMLWindow(u"", rect, icon), post_(std::move(post)), closed_(std::move(closed)) {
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
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
}

void ReportWindow::setPage(const QString& title, const std::string& page, bool focus) {
    setWindowTitle(title);
    page_ = page;
    SetText(page, focus);
    if (focus)
        showInFront();
}

QToolButton& ReportWindow::button(const char* name) {
    return *findChild<QToolButton*>(QString::fromUtf8(name));
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    const QRect placement = normalGeometry();
    if (closed_)
        closed_(placement.width(), placement.height());
    closed_ = nullptr;
    CObjLinkHTMLWindow::closeEvent(event);
}
