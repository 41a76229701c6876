/*
 * Builds the chart dialog's font page and treats its four font groups alike through one table of
 * control ids. The constructor registers the layout and sets the title; OnInitDialog then works on
 * the finished controls. The accessors turn a group index into a control, and OnInitDialog uses
 * them to wire, hide and fill. The wiring runs one way: a change by the user releases the group's
 * inherit button, and nothing here presses it again.
 */
#include "KorvantUI/objectdialogs/pages/CNwChart_Font.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>

#include <array>

namespace {

// These literal ids must agree with groupIds in the header. After a mismatch the accessors return
// null, and the null checks in OnInitDialog skip the control without an error. The placeholders
// mark where the inherit buttons go.
constexpr std::array<DialogControlRow, 24> chartFontRows = {{
    {7850, DialogControlKind::groupBox, 0, 7, 4, 254, 30, u"Labels"},
    {2361, DialogControlKind::comboBox, 0, 14, 16, 100, 12},
    {2360, DialogControlKind::comboBox, 0, 118, 16, 30, 12},
    {2363, DialogControlKind::checkBox, 0, 154, 16, 40, 12, u"Bold"},
    {2359, DialogControlKind::checkBox, 0, 196, 16, 40, 12, u"Italic"},
    {2364, DialogControlKind::placeholder, 0, 244, 17, 10, 10},
    {7851, DialogControlKind::groupBox, 0, 7, 37, 254, 30, u"Title"},
    {2369, DialogControlKind::comboBox, 0, 14, 49, 100, 12},
    {2368, DialogControlKind::comboBox, 0, 118, 49, 30, 12},
    {2370, DialogControlKind::checkBox, 0, 154, 49, 40, 12, u"Bold"},
    {2362, DialogControlKind::checkBox, 0, 196, 49, 40, 12, u"Italic"},
    {2366, DialogControlKind::placeholder, 0, 244, 50, 10, 10},
    {7852, DialogControlKind::groupBox, 0, 7, 70, 254, 30, u"Subtitle"},
    {2375, DialogControlKind::comboBox, 0, 14, 82, 100, 12},
    {2374, DialogControlKind::comboBox, 0, 118, 82, 30, 12},
    {2376, DialogControlKind::checkBox, 0, 154, 82, 40, 12, u"Bold"},
    {2373, DialogControlKind::checkBox, 0, 196, 82, 40, 12, u"Italic"},
    {2371, DialogControlKind::placeholder, 0, 244, 83, 10, 10},
    {7853, DialogControlKind::groupBox, 0, 7, 103, 254, 30, u"Table"},
    {2381, DialogControlKind::comboBox, 0, 14, 115, 100, 12},
    {2380, DialogControlKind::comboBox, 0, 118, 115, 30, 12},
    {2382, DialogControlKind::checkBox, 0, 154, 115, 40, 12, u"Bold"},
    {2379, DialogControlKind::checkBox, 0, 196, 115, 40, 12, u"Italic"},
    {2377, DialogControlKind::placeholder, 0, 244, 116, 10, 10},
}};
constexpr DialogTemplate chartFontLayout{CNwChart_Font::templateId, 0, 268, 140, chartFontRows};

} // namespace

CNwChart_Font::CNwChart_Font() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartFontLayout);
    setWindowTitle(QStringLiteral("Font"));
}

// The group indexes groupIds unchecked, so it must be 0 to 3. A control that is absent or of
// another type gives null, here and in the three accessors below.
QComboBox* CNwChart_Font::fontName(int group) const {
    return qobject_cast<QComboBox*>(control(groupIds[group].name));
}

QComboBox* CNwChart_Font::fontSize(int group) const {
    return qobject_cast<QComboBox*>(control(groupIds[group].size));
}

QCheckBox* CNwChart_Font::bold(int group) const {
    return qobject_cast<QCheckBox*>(control(groupIds[group].bold));
}

QCheckBox* CNwChart_Font::italic(int group) const {
    return qobject_cast<QCheckBox*>(control(groupIds[group].italic));
}

bool CNwChart_Font::OnInitDialog() {
    for (int group = 0; group < groupCount; ++group) {
        placeOver(inherit[group], groupIds[group].inherit);
        CInheritButton& toggle = inherit[group];
        // The reference is to the page's own array element, so it outlives the loop. Qt emits
        // activated and clicked for user actions, not for setCurrentIndex or setChecked, so
        // filling the page by those calls keeps the inherit state.
        const auto release = [&toggle] { toggle.SetCheck(false, true); };
        for (QComboBox* list : {fontName(group), fontSize(group)})
            if (list)
                QObject::connect(list, &QComboBox::activated, release);
        for (QCheckBox* box : {bold(group), italic(group)})
            if (box)
                QObject::connect(box, &QCheckBox::clicked, release);
    }
    // The subtitle takes no size of its own, the table shows plain text.
    for (QWidget* unused :
         {static_cast<QWidget*>(fontSize(subtitle)), static_cast<QWidget*>(bold(table)),
          static_cast<QWidget*>(italic(table))})
        if (unused) {
            // The widget is only hidden, so its accessor still returns it.
            unused->hide();
            unused->setEnabled(false);
        }
    for (int group : {labels, title, table})
        if (QComboBox* sizes = fontSize(group)) {
            sizes->clear();
            // Index n holds step n + 1, so step 3 sits at index 2.
            for (int step = 1; step <= sizeSteps; ++step)
                sizes->addItem(QString::number(step));
            sizes->setCurrentIndex(0);
        }
    return true;
}
