/*
 * Carries a line's length to and from the page's text field: fill writes number and unit name, and
 * apply parses that text and offers the value to the line.
 */
#include "KorvantCore/elements/ui/LineAttributesPage.h"

#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

#include <QString>

#include <cstdio>

void LineAttributesPage::fill(const PE_Line& line, CLineAttr& page) {
    // Every digit, so that applying the page unchanged keeps the length.
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    // With a factor of 0.001 a length of 2.5 is shown as 2500; a factor of 0 or less leaves it
    // undivided.
    const double shown = unit.factor > 0 ? line.length() / unit.factor : line.length();
    char text[64];
    std::snprintf(text, sizeof text, "%.15g %s", shown, unit.name);
    page.length.field().setText(QString::fromUtf8(text));
    page.length.SetChangeFlag(line.hasLineFlag(PE_Line::ownLength));
}

void LineAttributesPage::apply(PE_Line& line, CLineAttr& page) {
    const QByteArray text = page.length.field().text().trimmed().toUtf8();
    const UnitText::Reading reading = UnitText::read(text.constData(), TransientObject::kindLength);
    std::uint32_t message = 0;
    // An unknown unit ends the test before the line is asked, so message is still 0 and the
    // general message is reported.
    if (reading.outcome == UnitText::Outcome::unknownUnit ||
        !line.setLengthFromDialog(reading.value, page.length.GetChangeFlag(), message))
        ResMessage::loadUtf8(message ? message : cannotChangeLengthMessage).reportErrorUtf8();
}
