#include "KorvantUI/tooldialogs/CPredestSimulation.h"

#include "KorvantUI/tooldialogs/NamedWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int dividers[] = {1, 2, 3, 4, 5, 10, 20};

int roundedQuotient(double dividend, double divisor) {
    return static_cast<int>(std::floor(dividend / divisor + 0.5));
}

} // namespace

CPredestSimulation::CPredestSimulation()
    : maxCallDepth(named(new QLineEdit, "maxCallDepth")),
      maxCallChains(named(new QLineEdit, "maxCallChains")),
      maxSuspended(named(new QLineEdit, "maxSuspended")),
      maxSamples(named(new QLineEdit, "maxSamples")), epsilon(named(new QLineEdit, "epsilon")),
      frameRate(named(new QLineEdit, "frameRate")), panelRate(new QComboBox),
      panelRateText(new QLabel) {
    panelRate->setObjectName(QStringLiteral("panelRate"));
    for (int divider : dividers)
        panelRate->addItem(QStringLiteral("1/%1").arg(divider));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Maximum depth of calls:"), maxCallDepth);
    layout->addRow(QStringLiteral("Maximum number of call chains:"), maxCallChains);
    layout->addRow(QStringLiteral("Maximum number of suspended methods:"), maxSuspended);
    layout->addRow(QStringLiteral("Maximum number of samples:"), maxSamples);
    layout->addRow(QStringLiteral("Epsilon:"), epsilon);
    auto* rate = new QHBoxLayout;
    rate->addWidget(frameRate);
    rate->addWidget(new QLabel(QStringLiteral("frames per second")));
    layout->addRow(QStringLiteral("Frame rate:"), rate);
    auto* panels = new QHBoxLayout;
    panels->addWidget(panelRate);
    panels->addWidget(panelRateText);
    layout->addRow(QStringLiteral("Display panel frame rate:"), panels);
    QObject::connect(frameRate, &QLineEdit::editingFinished, this, [this] {
        setAniEventLoopTime(getAniEventLoopTime());
        showPanelRate();
    });
    QObject::connect(panelRate, &QComboBox::currentIndexChanged, this, [this] {
        setAniEventLoopTime(getAniEventLoopTime());
        showPanelRate();
    });
}

void CPredestSimulation::setAniEventLoopTime(int milliseconds) {
    frameRate->setText(QString::number(roundedQuotient(1000.0, std::max(milliseconds, 1))));
}

int CPredestSimulation::getAniEventLoopTime() const {
    const int framesPerSecond = std::clamp(frameRate->text().toInt(), 1, 100);
    return roundedQuotient(1000.0, framesPerSecond);
}

void CPredestSimulation::setDashboardFPSDivider(int divider) {
    const QSignalBlocker quiet(panelRate);
    panelRate->setCurrentIndex(divider <= 5 ? std::max(divider, 1) - 1 : divider <= 10 ? 5 : 6);
    showPanelRate();
}

int CPredestSimulation::getDashboardFPSDivider() const {
    const int entry = panelRate->currentIndex();
    return entry >= 0 && entry < static_cast<int>(std::size(dividers)) ? dividers[entry] : 20;
}

void CPredestSimulation::showPanelRate() {
    const int rate = roundedQuotient(1000.0, getDashboardFPSDivider() * getAniEventLoopTime());
    panelRateText->setText(QStringLiteral("(%1 fps)").arg(rate));
}
