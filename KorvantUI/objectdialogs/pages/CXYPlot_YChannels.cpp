/*
 * Shows the plotter's channels as lines of text and sends each button's action to the owner. The
 * page changes no channel itself: new content arrives through setLines, and selectedLine tells
 * which row an action concerns.
 */
#include "KorvantUI/objectdialogs/pages/CXYPlot_YChannels.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 6> channelRows = {{
    {CXYPlot_YChannels::listId, DialogControlKind::list, 0, 7, 7, 180, 120},
    {CXYPlot_YChannels::insertId, DialogControlKind::button, 0, 195, 7, 66, 14, u"Insert"},
    {CXYPlot_YChannels::deleteId, DialogControlKind::button, 0, 195, 25, 66, 14, u"Delete"},
    {CXYPlot_YChannels::rescaleId, DialogControlKind::button, 0, 195, 43, 66, 14, u"Rescale"},
    {CXYPlot_YChannels::eraseId, DialogControlKind::button, 0, 195, 61, 66, 14, u"Erase"},
    {CXYPlot_YChannels::editId, DialogControlKind::button, 0, 195, 79, 66, 14, u"Edit..."},
}};
constexpr DialogTemplate channelLayout{CXYPlot_YChannels::templateId, 0, 268, 140, channelRows};

} // namespace

CXYPlot_YChannels::CXYPlot_YChannels() : CBasePropertyPage(templateId) {
    DialogTemplates::add(channelLayout);
    setWindowTitle(QStringLiteral("Channels"));
}

bool CXYPlot_YChannels::OnInitDialog() {
    // Pairs each button with its action, for example deleteId (7733) with deleteAction (2).
    const std::pair<int, int> actions[] = {{insertId, insertAction},
                                           {deleteId, deleteAction},
                                           {rescaleId, rescaleAction},
                                           {eraseId, eraseAction},
                                           {editId, editAction}};
    // The action is captured by value because the array is local and gone by the time a button is
    // clicked. A button that isn't found is skipped, but without the list the page fails.
    for (const auto& [id, action] : actions)
        if (QPushButton* pressed = button(id))
            QObject::connect(pressed, &QPushButton::clicked,
                             [this, action] { invokeOwnerAttribute(this, action, false); });
    return list() != nullptr;
}

QListWidget* CXYPlot_YChannels::list() const {
    return qobject_cast<QListWidget*>(control(listId));
}

QPushButton* CXYPlot_YChannels::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

void CXYPlot_YChannels::setLines(const std::vector<std::string>& lines) {
    QListWidget* shown = list();
    if (!shown)
        return;
    // Read before clear(), which drops the current row along with the items.
    const int selected = shown->currentRow();
    shown->clear();
    for (const std::string& line : lines)
        shown->addItem(QString::fromStdString(line));
    if (lines.empty())
        return;
    // Keeps the row number, not the text. With row 2 selected, four new lines leave row 2
    // selected, while two new lines select row 1, the last. With no earlier selection (-1) the
    // last row is chosen too.
    shown->setCurrentRow(selected >= 0 && selected < shown->count() ? selected
                                                                    : shown->count() - 1);
}

// Gives -1 both for a missing list and for a list without a current row, so check it before using
// it as an index.
int CXYPlot_YChannels::selectedLine() const {
    const QListWidget* shown = list();
    return shown ? shown->currentRow() : -1;
}
