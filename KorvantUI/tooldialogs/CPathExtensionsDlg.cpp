/*
 * Offers the possible continuations of a path in a popup list that can be filtered by toolbar
 * buttons and narrowed by typing. fill() asks the core for the entries passing filter_ and records
 * in lines_ which entry each row stands for. Typing hides rows without refilling, so row numbers
 * keep matching lines_; a filter button refills the list and then applies the narrowing and the
 * selection again. The list keeps the focus, and an event filter on it directs the keys. Accepting
 * stores the entry's index, not its row, in chosen_.
 */
#include "KorvantUI/tooldialogs/CPathExtensionsDlg.h"

#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The toolbar's buttons: the filter byte each switches a bit of, and the bit.
enum class FilterByte { levels, categories, kinds };
// The index of a row is also the index of its action in filterActions_, so both must keep the same
// order.
struct FilterButton {
    unsigned command;
    const char* shortName;
    const char* toolTip;
    FilterByte byte;
    std::uint8_t bit;
    // A separator goes before the button.
    bool startsGroup;
};
constexpr FilterButton filterButtons[] = {
    {34434, "Std", "Show attributes and methods for standard users.", FilterByte::levels, 0x01,
     false},
    {34436, "Exp", "Show attributes and methods for expert users.", FilterByte::levels, 0x02,
     false},
    {34437, "Gen", "Show general attributes and methods.", FilterByte::categories, 0x01, true},
    {34438, "UI", "Show attributes and methods for the user interface and for animation.",
     FilterByte::categories, 0x02, false},
    {34439, "Ctl", "Show control attributes and methods.", FilterByte::categories, 0x04, false},
    {34440, "Sim", "Show simulation attributes und methods.", FilterByte::categories, 0x08, false},
    {34435, "Enr", "Show energy attributes and methods.", FilterByte::categories, 0x10, false},
    {34433, "3D", "Show 3D attributes and methods.", FilterByte::categories, 0x20, false},
    {34441, "Stat", "Show statistics attributes and methods.", FilterByte::categories, 0x40, false},
    {34442, "Attr", "Show attributes and variables.", FilterByte::kinds, 0x01, true},
    {34444, "RO", "Show read-only attributes.", FilterByte::kinds, 0x02, false},
    {34443, "Meth", "Show methods.", FilterByte::kinds, 0x04, false},
    {34445, "Func", "Show global functions.", FilterByte::kinds, 0x08, false},
    {34446, "Obj", "Show objects.", FilterByte::kinds, 0x10, false},
    {34447, "Key", "Show Korscript keywords.", FilterByte::kinds, 0x20, false},
};
// The same bit as the "3D" button's, so that the button starts unchecked when startFilter leaves
// the category out.
constexpr std::uint8_t threeDCategory = 0x20;

// The levels are kept in the member called sources. The kinds leave the switch and share the final
// return, which gives every path a result.
std::uint8_t& filterByte(PathExtensionFilter& filter, FilterByte byte) {
    switch (byte) {
    case FilterByte::levels:
        return filter.sources;
    case FilterByte::categories:
        return filter.categories;
    case FilterByte::kinds:
        break;
    }
    return filter.kinds;
}

// Both user levels, every kind, and every category but 3D while the 3D view is not started.
PathExtensionFilter startFilter() {
    VantrixAPI* facade = DialogIF::facade();
    const bool threeD = facade && facade->Is3dStarted();
    // Without 3D the categories are 0x7F & ~0x20, which is 0x5F; the cast is needed because the
    // arithmetic yields an int.
    return {0x03, static_cast<std::uint8_t>(threeD ? 0x7F : 0x7F & ~threeDCategory), 0x3F};
}

bool startsWithIgnoringCase(const std::u16string& name, const std::u16string& start) {
    return toQString(name).startsWith(toQString(start), Qt::CaseInsensitive);
}

} // namespace

CPathExtensionsDlg::CPathExtensionsDlg(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), toolBar_(new QToolBar(this)),
      list_box_(new QListWidget(this)),
      hint_(new QLabel(QStringLiteral("Press <Esc> to close this window."), this)),
      filter_(startFilter()) {
    setObjectName(QString::number(templateId));
    list_box_->setObjectName(QString::number(listId));
    hint_->setObjectName(QString::number(hintId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    for (std::size_t button = 0; button < std::size(filterButtons); ++button) {
        const FilterButton& row = filterButtons[button];
        if (row.startsGroup)
            toolBar_->addSeparator();
        QAction* action = toolBar_->addAction(QString::fromUtf8(row.shortName));
        action->setToolTip(QString::fromUtf8(row.toolTip));
        action->setCheckable(true);
        // Set before the signal is connected; otherwise checking the button would already run
        // toggleFilter and refill the list during construction.
        action->setChecked((filterByte(filter_, row.byte) & row.bit) != 0);
        QObject::connect(action, &QAction::toggled, this,
                         [this, button](bool on) { toggleFilter(button, on); });
        filterActions_.push_back(action);
    }
    layout->addWidget(toolBar_);
    layout->addWidget(list_box_, 1);
    layout->addWidget(hint_);
    // Wide enough for every button of the toolbar.
    const QMargins margins = layout->contentsMargins();
    setMinimumSize(
        std::max(smallestWidth, toolBar_->sizeHint().width() + margins.left() + margins.right()),
        smallestHeight);
    list_box_->installEventFilter(this);
    QObject::connect(list_box_, &QListWidget::itemDoubleClicked, this, [this] { take(); });
}

// The list is filled on each run. adjustSize has to come before the move, since only then is the
// list's top known: with the caret at (100, 200) and the list 30 below the window's top, the
// window goes to (100, 170).
int CPathExtensionsDlg::DoModal() {
    fill();
    // The list's top at the caret's point, the toolbar above it.
    adjustSize();
    move(position_ - QPoint(0, list_box_->geometry().top()));
    list_box_->setFocus();
    return exec();
}

// Without a facade or a list the box stays empty, and selectedIndex then gives -1.
void CPathExtensionsDlg::fill() {
    list_box_->clear();
    lines_.clear();
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !list_)
        return;
    std::vector<std::u16string> texts;
    facade->EditorFillPathExtensionListbox(list_, filter_, line_, texts);
    // The lines stand for the entries that passed the filter, in list order.
    const std::unique_ptr<VantrixAPI::PathExtensionUI> entry =
        facade->EditorCreatePathExtensionUI();
    const int size = facade->EditorGetPathExtensionListSize(list_);
    // Hidden entries get no line, so rows and indices drift apart: with entry 1 of 0, 1 and 2
    // invisible, row 1 stands for entry 2. Stopping at the number of texts keeps texts[line] below
    // within range.
    for (int index = 0; index < size && lines_.size() < texts.size(); ++index) {
        entry->set(*list_, index);
        if (entry->visible)
            lines_.push_back({index, entry->name});
    }
    for (std::size_t line = 0; line < lines_.size(); ++line)
        list_box_->addItem(toQString(texts[line]));
    if (list_box_->count() > 0)
        list_box_->setCurrentRow(0);
}

// Gives null for a command that no button has.
QAction* CPathExtensionsDlg::filterAction(unsigned command) const {
    for (std::size_t button = 0; button < std::size(filterButtons); ++button)
        if (filterButtons[button].command == command)
            return filterActions_[button];
    return nullptr;
}

void CPathExtensionsDlg::toggleFilter(std::size_t button, bool on) {
    const FilterButton& row = filterButtons[button];
    std::uint8_t& bits = filterByte(filter_, row.byte);
    bits = on ? bits | row.bit : bits & ~row.bit;
    const int current = list_box_->currentRow();
    // The name is copied before fill() clears lines_. A row number would not do, because the new
    // filter can shift the rows.
    const std::u16string selected = current >= 0 && current < static_cast<int>(lines_.size())
                                        ? lines_[static_cast<std::size_t>(current)].name
                                        : std::u16string();
    fill();
    // fill() shows every row again, so the typed start is applied anew. If no name fits it any
    // more, it is dropped and the whole refilled list stays visible.
    if (!narrowing_.empty() && !narrow(narrowing_))
        narrowing_.clear();
    // The first visible line with the old name becomes current again; without one, the row chosen
    // by fill() or narrow() remains.
    for (std::size_t line = 0; line < lines_.size(); ++line)
        if (!selected.empty() && lines_[line].name == selected &&
            !list_box_->item(static_cast<int>(line))->isHidden()) {
            list_box_->setCurrentRow(static_cast<int>(line));
            return;
        }
}

// Compares names with typed_ followed by the new characters, ignoring case: "Nu" and "m" keep only
// names starting with "Num". The search comes before any hiding, so a failed attempt changes
// neither the rows nor narrowing_ and the caller can simply beep.
bool CPathExtensionsDlg::narrow(const std::u16string& typed) {
    const std::u16string start = typed_ + typed;
    int first = -1;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        if (startsWithIgnoringCase(lines_[line].name, start)) {
            first = static_cast<int>(line);
            break;
        }
    if (first < 0)
        return false;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        list_box_->item(static_cast<int>(line))
            ->setHidden(!startsWithIgnoringCase(lines_[line].name, start));
    list_box_->setCurrentRow(first);
    narrowing_ = typed;
    return true;
}

// A hidden row counts as no selection, even if the list still has it as current.
int CPathExtensionsDlg::selectedIndex() const {
    const int row = list_box_->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size()) || list_box_->item(row)->isHidden())
        return -1;
    return lines_[static_cast<std::size_t>(row)].index;
}

// Accepts even when nothing is selected; chosen_ is then -1, so acceptance alone does not mean an
// entry was picked.
void CPathExtensionsDlg::take() {
    chosen_ = selectedIndex();
    accept();
}

bool CPathExtensionsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_box_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Tab is caught here because it would otherwise move the focus out of the list.
    case Qt::Key_Tab:
        take();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        // Takes back only characters typed in this window. With none left it beeps, and typed_ is
        // never shortened.
        if (narrowing_.empty() || !narrow(narrowing_.substr(0, narrowing_.size() - 1)))
            QApplication::beep();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Arrow keys produce no printable text and fall through to the list's own navigation, as do
    // combinations with Ctrl or Alt.
    if (text.size() == 1 && text.front().isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A character that no name goes on with is refused.
        if (!narrow(narrowing_ + fromQString(text)))
            QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
