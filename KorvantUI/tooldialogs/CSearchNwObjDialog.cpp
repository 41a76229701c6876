/*
 * Searches for objects in a modeless window and works on the lines found. find takes the controls
 * over with updateData, empties the list and hands the dialog to the facade; the lines then offer
 * opening, showing and, after a source code search, replacing. Statics carry settings and history
 * over to the next window. The members hold the settings last taken over, and the context menu and
 * the replace dialog go by these, not by controls changed since. Opening and showing take a line's
 * text up to its first blank as the path.
 */
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

using SearchDialog = CSearchNwObjDialog;

constexpr int informationIcon = 64;
constexpr int okButton = 1;

// "Look in:" is the one static text here, and OnInitDialog relies on that when it takes the first
// label it finds. A further caption could end up with the mnemonic's field instead.
constexpr std::array<DialogControlRow, 12> searchRows = {{
    {SearchDialog::modeId, DialogControlKind::comboBox, 0, 7, 7, 70, 13},
    {SearchDialog::textId, DialogControlKind::comboBox, 0, 82, 7, 150, 13},
    {SearchDialog::expressionId, DialogControlKind::button, 0, 235, 7, 14, 13, u"->"},
    {SearchDialog::findId, DialogControlKind::button, 0, 256, 7, 50, 14, u"&Find"},
    {SearchDialog::wholeWordId, DialogControlKind::checkBox, 0, 7, 26, 110, 10,
     u"Match &whole word only"},
    {SearchDialog::regularExpressionId, DialogControlKind::checkBox, 0, 125, 26, 110, 10,
     u"Regular &expression"},
    {SearchDialog::matchCaseId, DialogControlKind::checkBox, 0, 7, 39, 110, 10, u"Match &case"},
    {SearchDialog::ignoreInheritedId, DialogControlKind::checkBox, 0, 125, 39, 130, 10,
     u"Ignore inherited name or text"},
    {-1, DialogControlKind::staticText, 0, 7, 56, 36, 10, u"Look &in:"},
    {SearchDialog::lookInId, DialogControlKind::placeholder, 0, 45, 54, 160, 13},
    {SearchDialog::subframesId, DialogControlKind::checkBox, 0, 212, 56, 94, 10,
     u"Include &subframes"},
    {SearchDialog::resultsId, DialogControlKind::list, 0, 7, 73, 299, 100},
}};
constexpr DialogTemplate searchLayout{SearchDialog::templateId, SearchDialog::templateId, 313, 180,
                                      searchRows};

// Null both for an unknown id and for a control of another class, so one null test covers either
// case.
template <class Control> Control* controlOf(const CBaseDialog& dialog, int id) {
    return qobject_cast<Control*>(dialog.control(id));
}

// The line up to its first blank: the path of what it names.
std::u16string pathOf(const QString& line) {
    // "net.obj 12" gives "net.obj"; a line without a blank is taken whole.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return fromQString(blank < 0 ? line : line.left(blank));
}

} // namespace

int CSearchNwObjDialog::s_searchMode = 2;
bool CSearchNwObjDialog::s_matchCase = false;
bool CSearchNwObjDialog::s_matchWholeWord = false;
bool CSearchNwObjDialog::s_regularExpression = false;
bool CSearchNwObjDialog::s_includeSubframes = true;
bool CSearchNwObjDialog::s_onlyClasses = false;
std::string CSearchNwObjDialog::s_startNet = ".";
// An index into s_history, and so into the lines of the text box, which fillHistory adds in the
// same order.
int CSearchNwObjDialog::s_lastCondition = 0;
// New texts go in at the front, and the first empty entry marks the end of those in use.
std::array<std::u16string, CSearchNwObjDialog::historySize> CSearchNwObjDialog::s_history;

CSearchNwObjDialog::CSearchNwObjDialog() {
    DialogTemplates::add(searchLayout);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);
}

CSearchNwObjDialog* CSearchNwObjDialog::ShowDialog(const char* path) {
    // Set before Create, because OnInitDialog fills the look-in field from it.
    s_startNet = path && *path ? path : ".";
    auto* dialog = new CSearchNwObjDialog;
    if (!dialog->Create(templateId)) {
        // This dialog was never shown or closed, so DeleteOnClose does not reach it. One that is
        // returned deletes itself on closing, and the caller must not delete it.
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

void CSearchNwObjDialog::OnInitDialog() {
    mode_ = controlOf<QComboBox>(*this, modeId);
    text_ = controlOf<QComboBox>(*this, textId);
    expression_ = controlOf<QPushButton>(*this, expressionId);
    wholeWordBox_ = controlOf<QCheckBox>(*this, wholeWordId);
    regularExpressionBox_ = controlOf<QCheckBox>(*this, regularExpressionId);
    matchCaseBox_ = controlOf<QCheckBox>(*this, matchCaseId);
    ignoreInheritedBox_ = controlOf<QCheckBox>(*this, ignoreInheritedId);
    subframesBox_ = controlOf<QCheckBox>(*this, subframesId);
    find_ = controlOf<QPushButton>(*this, findId);
    results_ = controlOf<QListWidget>(*this, resultsId);
    QWidget* place = control(lookInId);
    // After this test the other methods use these pointers unchecked.
    if (!mode_ || !text_ || !expression_ || !wholeWordBox_ || !regularExpressionBox_ ||
        !matchCaseBox_ || !ignoreInheritedBox_ || !subframesBox_ || !find_ || !results_ || !place) {
        setCreationFailure();
        return;
    }
    lookIn_ = new CObjectEdit(this);
    lookIn_->setGeometry(place->geometry());
    lookIn_->setObjFilter("Network");
    lookIn_->setEditType(CObjectEdit::objectPaths);
    DialogTemplates::setControlId(*lookIn_, lookInId);
    // The look-in field now carries the id, and the hidden placeholder gives it up.
    DialogTemplates::setControlId(*place, 0);
    place->hide();
    lookIn_->setText(QString::fromUtf8(s_startNet));
    // The label's mnemonic goes to the field.
    if (auto* label = findChild<QLabel*>())
        label->setBuddy(lookIn_);

    // One library text holds the mode names, separated by semicolons. Their order matters: the
    // line's index is what gets compared with conditionMode and sourceCodeMode.
    for (const QString& name :
         DialogHelpers::libraryText(modeNamesText).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        mode_->addItem(name);
    text_->setEditable(true);
    // Without this, Enter would make the combo box add the typed text itself, beside the history
    // that updateData keeps.
    text_->setInsertPolicy(QComboBox::NoInsert);
    // An auto-default button becomes the default while it has the focus, and Enter would then open
    // the expression picker instead of searching.
    expression_->setAutoDefault(false);
    find_->setDefault(true);
    // Lines are sorted as they are added, so a row number says nothing about the order in which
    // results came.
    results_->setSortingEnabled(true);
    results_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    results_->setContextMenuPolicy(Qt::CustomContextMenu);

    matchCaseBox_->setChecked(s_matchCase);
    regularExpressionBox_->setChecked(s_regularExpression);
    wholeWordBox_->setChecked(s_matchWholeWord);
    wholeWordBox_->setEnabled(!s_regularExpression);
    ignoreInheritedBox_->setChecked(s_onlyClasses);
    subframesBox_->setChecked(s_includeSubframes);
    fillHistory();
    // The list is empty before the first search, when s_lastCondition is already 0, so the index
    // needs checking.
    if (s_lastCondition >= 0 && s_lastCondition < text_->count())
        text_->setCurrentIndex(s_lastCondition);
    mode_->setCurrentIndex(s_searchMode);
    // Called by hand, since the signal is connected further down and the index set above did not
    // trigger it.
    modeChanged();

    connect(mode_, &QComboBox::currentIndexChanged, this, &CSearchNwObjDialog::modeChanged);
    // Whole word and regular expression exclude each other: switching the latter on clears and
    // greys the former, switching it off just makes it available again.
    connect(regularExpressionBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            wholeWordBox_->setChecked(false);
        wholeWordBox_->setEnabled(!on);
    });
    connect(expression_, &QPushButton::clicked, this, &CSearchNwObjDialog::pickExpression);
    connect(find_, &QPushButton::clicked, this, &CSearchNwObjDialog::find);
    connect(results_, &QListWidget::itemDoubleClicked, this,
            [this] { openCurrent(false, QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    connect(results_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // exec returns after the menu has closed, so the menu can be freed at the end of this
        // block.
        if (std::unique_ptr<QMenu> menu = contextMenuAt(point))
            menu->exec(results_->viewport()->mapToGlobal(point));
    });

    // Everything up to the right edge of "&Find" stays visible, with the margin on its left.
    const int margin = mode_->x();
    // QRect::right is the last pixel inside, hence the 1: a button at x 300 and 75 wide has right
    // 374, and with a margin of 10 the minimum width is 385.
    setMinimumSize(find_->geometry().right() + 1 + margin, smallestHeight);
    resize(std::max(width(), minimumWidth()), std::max(height(), smallestHeight));
}

void CSearchNwObjDialog::fillHistory() {
    // Clearing an editable combo box also clears its text, so what the user typed is saved here
    // and put back at the end.
    const QString shown = text_->currentText();
    text_->clear();
    for (const std::u16string& entry : s_history) {
        if (entry.empty())
            break;
        text_->addItem(toQString(entry));
    }
    text_->setEditText(shown);
}

void CSearchNwObjDialog::modeChanged() {
    const bool textOptions = mode_->currentIndex() != conditionMode;
    for (QWidget* option : std::initializer_list<QWidget*>{
             wholeWordBox_, matchCaseBox_, regularExpressionBox_, ignoreInheritedBox_, expression_})
        option->setEnabled(textOptions);
    // The loop has just enabled the whole word box along with the others; an active regular
    // expression has to grey it again.
    if (textOptions && regularExpressionBox_->isChecked())
        wholeWordBox_->setEnabled(false);
    text_->setFocus();
}

void CSearchNwObjDialog::updateData() {
    searchMode_ = mode_->currentIndex();
    matchCase_ = matchCaseBox_->isChecked();
    regularExpression_ = regularExpressionBox_->isChecked();
    // Whole word is dropped when a regular expression is searched, whatever the box shows.
    wholeWord_ = wholeWordBox_->isChecked() && !regularExpression_;
    s_searchMode = searchMode_;
    s_matchCase = matchCase_;
    s_regularExpression = regularExpression_;
    s_matchWholeWord = wholeWord_;
    s_includeSubframes = subframesBox_->isChecked();
    s_onlyClasses = ignoreInheritedBox_->isChecked();
    s_startNet = lookIn_->text().toStdString();
    searchText_ = fromQString(text_->currentText());
    // A known text keeps its place and just its index is noted. An empty text matches the first
    // free entry: with two texts stored that is index 2, past the list's last line, and the check
    // in OnInitDialog then passes it over.
    const auto known = std::find(s_history.begin(), s_history.end(), searchText_);
    if (known != s_history.end()) {
        s_lastCondition = static_cast<int>(known - s_history.begin());
        return;
    }
    // Moves the entries one place back and drops the last: a, b, c in three places become a, a, b,
    // and the front is then overwritten. It has to run from the end, or a would be copied over the
    // entries behind it.
    std::move_backward(s_history.begin(), s_history.end() - 1, s_history.end());
    s_history.front() = searchText_;
    s_lastCondition = 0;
    fillHistory();
}

void CSearchNwObjDialog::addResultLine(const std::u16string& line) {
    results_->addItem(toQString(line));
}

void CSearchNwObjDialog::find() {
    // Comes first, so that the search sees the current controls and not the settings of the one
    // before.
    updateData();
    results_->clear();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SearchNwObj(this);
}

std::u16string CSearchNwObjDialog::currentPath() const {
    const QListWidgetItem* item = results_->currentItem();
    return item ? pathOf(item->text()) : std::u16string();
}

void CSearchNwObjDialog::openCurrent(bool openClass, bool shiftHeld) {
    const std::u16string path = currentPath();
    VantrixAPI* facade = DialogIF::facade();
    // With no current line the path is empty and nothing is opened.
    if (facade && !path.empty())
        facade->DlgOpenNwObj(path.c_str(), openClass, shiftHeld, this);
}

void CSearchNwObjDialog::showCurrent() {
    VantrixAPI* facade = DialogIF::facade();
    std::string path = BaseDLL::toUtf8String(currentPath().c_str());
    if (!facade || path.empty())
        return;
    // For "net.obj.run" without a link of its own, the second try asks for "net.obj". A path whose
    // last dot is its first character gets no second try, as nothing stands before it.
    ObjLink* link = facade->GetObjLink(path.c_str());
    // A line may name a member of the object: the object is what stands before its last dot.
    if (const std::size_t dot = path.rfind('.'); !link && dot != std::string::npos && dot > 0)
        link = facade->GetObjLink(path.substr(0, dot).c_str());
    if (!link)
        return;
    facade->SetSelected(link, true, true);
    // The link obtained above is given back once the selection is made; the early return has none
    // to give back.
    facade->ForgetObjLink(link);
}

void CSearchNwObjDialog::replaceInSelected() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    CFind_Dialog asked(this, nullptr, nullptr, CFind_Dialog::replaceInMethodsMode);
    // Options come from the settings last taken over, but the text to find is what stands in the
    // box now.
    asked.SetValues(matchCase_, wholeWord_, regularExpression_, true);
    asked.setFindText(fromQString(text_->currentText()));
    if (asked.exec() != QDialog::Accepted)
        return;
    FindReplaceValues values;
    bool down = true;
    asked.GetValues(values.find, values.replaceBy, values.matchCase, values.wholeWord,
                    values.regularExpression, down);
    int replaced = 0;
    bool faulty = false;
    for (int row = 0; row < results_->count(); ++row) {
        const QListWidgetItem* item = results_->item(row);
        if (!item->isSelected())
            continue;
        // Started anew for each line and gathered in faulty, so a later success does not hide an
        // earlier failure.
        bool failed = false;
        // The whole line is passed, not the path cut at the blank as in openCurrent.
        replaced += facade->ReplaceInMethod(fromQString(item->text()).c_str(), values, failed);
        faulty = faulty || failed;
    }
    facade->DisplayNwMessageWith(replacedMessage,
                                 BaseDLL::toUnicodeString(std::to_string(replaced).c_str()).c_str(),
                                 okButton, informationIcon);
    // One error display after the count, however many methods failed.
    if (faulty)
        facade->ShowErrorMeth();
}

std::unique_ptr<QMenu> CSearchNwObjDialog::contextMenuAt(const QPoint& point) {
    QListWidgetItem* item = results_->itemAt(point);
    if (!item)
        return nullptr;
    // Replacing works on every selected method, so a click on one of them keeps them all.
    if (searchMode_ != sourceCodeMode || !item->isSelected()) {
        results_->clearSelection();
        item->setSelected(true);
    }
    // The selection was settled above; with the default flags this call would select the item
    // alone and undo a selection of several lines.
    results_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [&](const char* label, int command) {
        QAction* action = menu->addAction(QString::fromUtf8(label));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    };
    add("&Open", openCommand);
    add("Open &Class", openClassCommand);
    add("&Show", showCommand);
    // Goes by the mode of the search, not by the mode box, which may have been changed since.
    if (searchMode_ == sourceCodeMode) {
        menu->addSeparator();
        add("&Replace With...", replaceCommand);
    }
    return menu;
}

void CSearchNwObjDialog::runCommand(int command) {
    // Read when the command is chosen, so Shift counts if held at that moment, not when the menu
    // opened.
    const bool shiftHeld = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    switch (command) {
    case openCommand:
        openCurrent(false, shiftHeld);
        break;
    case openClassCommand:
        openCurrent(true, shiftHeld);
        break;
    case showCommand:
        showCurrent();
        break;
    case replaceCommand:
        replaceInSelected();
        break;
    default:
        break;
    }
}

void CSearchNwObjDialog::pickExpression() {
    const QPoint corner = expression_->mapToGlobal(expression_->rect().topRight());
    CRegularExpressionDialog picker(this, corner.x(), corner.y());
    const bool chosen = picker.exec() == QDialog::Accepted;
    text_->setFocus();
    // The first character is a digit giving the cursor's place within the rest. With "abc" in the
    // box, "1()" appends "()" and puts the cursor at 3 + 1 = 4, between the parentheses.
    const std::u16string expression = picker.GetExpression();
    if (!chosen || expression.empty())
        return;
    QLineEdit& line = *text_->lineEdit();
    const int before = static_cast<int>(line.text().size());
    line.setText(line.text() + toQString(expression.substr(1)));
    line.setCursorPosition(before + (expression.front() - u'0'));
    // If the box was already checked, no toggled signal comes, so the whole word box is set
    // explicitly below.
    regularExpressionBox_->setChecked(true);
    wholeWordBox_->setChecked(false);
    wholeWordBox_->setEnabled(false);
}

void CSearchNwObjDialog::layoutResults() {
    // A resize can arrive before OnInitDialog has found the controls.
    if (!results_ || !mode_)
        return;
    const int margin = mode_->x();
    const int top = results_->y();
    // The left margin is repeated on the right and at the bottom: a width of 400 with a margin of
    // 10 leaves 380. A window smaller than its margins gives 0, not a negative size.
    results_->setGeometry(margin, top, std::max(0, width() - 2 * margin),
                          std::max(0, height() - top - margin));
}

void CSearchNwObjDialog::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    layoutResults();
}

void CSearchNwObjDialog::accept() {
    // QDialog's accept would hide the window; here it searches and leaves the window open for the
    // results.
    find();
}

void CSearchNwObjDialog::reject() {
    // Cancel closes the window as its close box does: the settings are kept on the way.
    close();
}

void CSearchNwObjDialog::closeEvent(QCloseEvent* event) {
    // mode_ stays null until OnInitDialog has looked up the controls, and updateData cannot run
    // without them.
    if (mode_)
        updateData();
    // The base class is not called: QDialog's closeEvent calls reject on a visible dialog, and
    // reject here calls close again.
    event->accept();
}
