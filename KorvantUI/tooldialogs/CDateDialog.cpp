#include "KorvantUI/tooldialogs/CDateDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using DateChoice = CDateDialog;

constexpr std::array<DialogControlRow, 4> dateRows = {{
    {0, Kind::staticText, 0, 7, 7, 120, 8, u"&Available formats:"},
    {DateChoice::formatsId, Kind::list, 0, 7, 17, 160, 110},
    {DateChoice::okId, Kind::button, 0, 174, 17, 50, 14, u"OK"},
    {DateChoice::cancelId, Kind::button, 0, 174, 35, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate dateLayout{DateChoice::templateId, 0, 231, 134, dateRows};

// The short date formats, then the long ones, then the time formats.
enum class DateFormatPart { date, time };
struct DateLocaleFormat {
    DateFormatPart part;
    QLocale::FormatType type;
};
constexpr std::array<DateLocaleFormat, 5> localeFormats = {{
    {DateFormatPart::date, QLocale::ShortFormat},
    {DateFormatPart::date, QLocale::NarrowFormat},
    {DateFormatPart::date, QLocale::LongFormat},
    {DateFormatPart::time, QLocale::ShortFormat},
    {DateFormatPart::time, QLocale::LongFormat},
}};

} // namespace

CDateDialog::CDateDialog(QWidget* parent, const QDateTime& now, const QLocale& locale)
    : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Date and Time"));
    DialogTemplates::add(dateLayout);
    DialogTemplates::build(dateLayout, *this);
    fill(now, locale);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
    connect(&formats(), &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

QListWidget& CDateDialog::formats() const {
    return *static_cast<QListWidget*>(control(formatsId));
}

void CDateDialog::fill(const QDateTime& now, const QLocale& locale) {
    QListWidget& list = formats();
    for (const DateLocaleFormat& format : localeFormats) {
        const QString line =
            (format.part == DateFormatPart::date ? locale.toString(now.date(), format.type)
                                                 : locale.toString(now.time(), format.type))
                .left(longestLine);
        // Formats that give the same text for this time show once.
        if (!line.isEmpty() && list.findItems(line, Qt::MatchExactly).isEmpty())
            list.addItem(line);
    }
    if (list.count() > 0)
        list.setCurrentRow(0);
}

void CDateDialog::OnOK() {
    if (const QListWidgetItem* selected = formats().currentItem())
        text = selected->text();
    accept();
}
