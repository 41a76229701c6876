#include "KorvantUI/tooldialogs/CPredestUnits.h"

#include "KorvantUI/tooldialogs/NamedWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int currencyLength = 3;

} // namespace

CPredestUnits::CPredestUnits()
    : length(named(new QComboBox, "length")), luUnit(named(new QComboBox, "luUnit")),
      luFactor(named(new QLineEdit, "luFactor")), speed(named(new QComboBox, "speed")),
      acceleration(named(new QComboBox, "acceleration")), mass(named(new QComboBox, "mass")),
      currency(named(new QComboBox, "currency")),
      dayLight(new QGroupBox(QStringLiteral("Daylight saving time"))),
      timeScale(named(new QLineEdit, "timeScale")),
      hoursPerDay(named(new QLineEdit, "hoursPerDay")),
      minutesPerHour(named(new QLineEdit, "minutesPerHour")),
      secondsPerMinute(named(new QLineEdit, "secondsPerMinute")) {
    currency->setEditable(true);
    dayLight->setObjectName(QStringLiteral("dayLight"));
    dayLight->setCheckable(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Length:"), length);
    auto* lu = new QHBoxLayout;
    lu->addWidget(luFactor);
    lu->addWidget(luUnit);
    layout->addRow(QStringLiteral("1 LU ="), lu);
    layout->addRow(QStringLiteral("Speed:"), speed);
    layout->addRow(QStringLiteral("Acceleration:"), acceleration);
    layout->addRow(QStringLiteral("Mass:"), mass);
    layout->addRow(QStringLiteral("Currency:"), currency);

    // The edits enable and disable with the group's check box.
    auto* rule = new QGridLayout(dayLight);
    const char* const columns[] = {"Month", "Week", "Day", "Hour"};
    for (int column = 0; column < 4; ++column) {
        rule->addWidget(new QLabel(QString::fromLatin1(columns[column])), 0, column + 1);
        dayLightStart[column] = new QLineEdit;
        dayLightEnd[column] = new QLineEdit;
        rule->addWidget(dayLightStart[column], 1, column + 1);
        rule->addWidget(dayLightEnd[column], 2, column + 1);
    }
    rule->addWidget(new QLabel(QStringLiteral("Start:")), 1, 0);
    rule->addWidget(new QLabel(QStringLiteral("End:")), 2, 0);
    layout->addRow(dayLight);

    layout->addRow(QStringLiteral("Time scale 1/"), timeScale);
    auto* day = new QHBoxLayout;
    day->addWidget(hoursPerDay);
    day->addWidget(new QLabel(QStringLiteral(":")));
    day->addWidget(minutesPerHour);
    day->addWidget(new QLabel(QStringLiteral(":")));
    day->addWidget(secondsPerMinute);
    layout->addRow(QStringLiteral("Transfer if:"), day);

    QObject::connect(currency, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.size() <= currencyLength)
            return;
        currency->setEditText(text.left(currencyLength));
        currency->lineEdit()->setCursorPosition(currencyLength);
    });
}
