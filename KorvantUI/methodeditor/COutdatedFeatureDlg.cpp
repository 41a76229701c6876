/*
 * Steps through the uses of one outdated feature and has the facade show or replace them.
 * showFeature loads a feature and resets the position; findNext and replace both run through step,
 * which asks for one use at a time, while replaceAll asks for whole places. The rows of the list,
 * the entries of uses_ and the facade's own places share one index, so a place must leave all
 * three together, which is the work of removePlace. The position is the pair searchedRow_ and
 * stepped_: the row last searched and the number of its uses already shown.
 */
#include "KorvantUI/methodeditor/COutdatedFeatureDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The core's answers beside 0 (shown) and 1 (replaced) name the sound of their failure.
constexpr int foundAndShown = 0;
constexpr int replacedOne = 1;
constexpr int errorAnswer = 16;
constexpr int warningAnswer = 48;

// Answers other than these two failures get the standard sound.
UiSound soundOf(int answer) {
    return answer == errorAnswer     ? UiSound::error
           : answer == warningAnswer ? UiSound::warning
                                     : UiSound::standard;
}

// The button has no parent yet; it becomes a child of the dialog when its layout joins the
// top-level one. Auto-default is off because a QDialog would otherwise let whichever button has
// the focus take over the Enter key.
QPushButton* button(const QString& text, const char* name) {
    auto* made = new QPushButton(text);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

COutdatedFeatureDlg::COutdatedFeatureDlg(QWidget* parent)
    : QDialog(parent), places_(new QListWidget), findWhat_(new QLineEdit),
      useSuccessor_(new QRadioButton), successor_(new QLineEdit), useAlternative_(new QRadioButton),
      alternative_(new QLineEdit),
      replaceAll_(button(QStringLiteral("Replace &All"), "replaceAll")) {
    setWindowTitle(QStringLiteral("Find and Replace"));
    // Shown beside the method editor without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    places_->setObjectName(QStringLiteral("places"));
    // Several places can be selected for Replace All; single steps work on the topmost of them.
    places_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    findWhat_->setObjectName(QStringLiteral("findWhat"));
    findWhat_->setReadOnly(true);
    successor_->setObjectName(QStringLiteral("successor"));
    alternative_->setObjectName(QStringLiteral("alternative"));
    useSuccessor_->setObjectName(QStringLiteral("useSuccessor"));
    useAlternative_->setObjectName(QStringLiteral("useAlternative"));
    // The limit also holds for setText, so a proposed text longer than this is cut when
    // showFeature fills the field.
    successor_->setMaxLength(replacementLength);
    alternative_->setMaxLength(replacementLength);

    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"));
    findLabel->setBuddy(findWhat_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findWhat_, 0, 1, 1, 2);
    auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"));
    replaceLabel->setBuddy(successor_);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(useSuccessor_, 1, 1);
    fields->addWidget(successor_, 1, 2);
    fields->addWidget(useAlternative_, 2, 1);
    fields->addWidget(alternative_, 2, 2);

    QPushButton* findNextButton = button(QStringLiteral("&Find Next"), "findNext");
    // With auto-default off on the other buttons, Enter keeps triggering Find Next.
    findNextButton->setDefault(true);
    QPushButton* replaceButton = button(QStringLiteral("&Replace"), "replace");
    QPushButton* cancelButton = button(QStringLiteral("Cancel"), "cancel");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {findNextButton, replaceButton, replaceAll_, cancelButton})
        buttons->addWidget(each);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(places_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    QObject::connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(); });
    QObject::connect(replaceButton, &QPushButton::clicked, this, [this] { replace(); });
    QObject::connect(replaceAll_, &QPushButton::clicked, this, [this] { replaceAll(); });
    QObject::connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(places_, &QListWidget::itemDoubleClicked, this, [this] { findNext(); });
    // Its first size is its smallest.
    setMinimumSize(sizeHint());
}

void COutdatedFeatureDlg::showFeature(const OutdatedFeature* feature, const std::u16string& name,
                                      const std::optional<std::u16string>& successor,
                                      const std::optional<std::u16string>& alternative,
                                      const std::vector<Place>& places) {
    // The record is kept as a pointer, not copied, so it must outlive its use here. The row of -1
    // matches no place, which makes the first step start counting from zero.
    feature_ = feature;
    searchedRow_ = -1;
    stepped_ = 0;
    findWhat_->setText(toQString(name));
    successor_->setText(successor ? toQString(*successor) : QString());
    alternative_->setText(alternative ? toQString(*alternative) : QString());
    replaceAll_->setEnabled(successor.has_value());
    useSuccessor_->setVisible(alternative.has_value());
    useAlternative_->setVisible(alternative.has_value());
    alternative_->setVisible(alternative.has_value());
    // The two radio buttons exclude each other as siblings, so this also clears an alternative
    // chosen for an earlier feature. It matters even while both are hidden, because replacement()
    // still reads the choice.
    useSuccessor_->setChecked(true);
    places_->clear();
    uses_.clear();
    // Both containers grow in the same pass, so that row n of the list has its number of uses in
    // uses_[n].
    for (const Place& place : places) {
        places_->addItem(toQString(place.text));
        uses_.push_back(place.uses);
    }
    show();
}

// An empty field counts as no replacement, which lets the callers refuse it instead of passing on
// an empty text.
std::optional<std::u16string> COutdatedFeatureDlg::replacement() const {
    const QLineEdit* chosen = useSuccessor_->isChecked() ? successor_ : alternative_;
    if (chosen->text().isEmpty())
        return std::nullopt;
    return fromQString(chosen->text());
}

// The selected items need not come in row order, so the smallest row is searched for. The result
// is -1 when nothing is selected.
int COutdatedFeatureDlg::firstSelectedRow() const {
    int first = -1;
    for (const QListWidgetItem* item : places_->selectedItems()) {
        const int row = places_->row(item);
        if (first < 0 || row < first)
            first = row;
    }
    return first;
}

void COutdatedFeatureDlg::findNext() {
    step(false);
}

void COutdatedFeatureDlg::replace() {
    step(true);
}

// Finding and replacing share one position, so a replacement continues from the use that Find Next
// showed.
void COutdatedFeatureDlg::step(bool replacing) {
    VantrixAPI* facade = DialogIF::facade();
    if (!feature_ || !facade)
        return;
    // With nothing selected the step begins at the top; an empty list leaves the row at -1 and
    // ends in the warning sound below.
    if (places_->selectedItems().isEmpty() && places_->count() > 0)
        places_->item(0)->setSelected(true);
    const int row = firstSelectedRow();
    const std::optional<std::u16string> text = replacing ? replacement() : std::nullopt;
    // Nothing to replace with would delete the name.
    if (row < 0 || (replacing && !text)) {
        UiApplication::beep(UiSound::warning);
        return;
    }
    // A different topmost selection is a new search, so the count of the former row must not carry
    // over.
    if (row != searchedRow_) {
        searchedRow_ = row;
        stepped_ = 0;
    }
    // After the last use the search wraps round. With 3 uses, three finds leave stepped_ at 3; the
    // next step sounds and starts again at use 0.
    if (stepped_ >= uses_[static_cast<std::size_t>(row)]) {
        UiApplication::beep(UiSound::standard);
        stepped_ = 0;
    }
    const std::u16string find = fromQString(findWhat_->text());
    // The null text marks a request that is just a find. The strings are locals that live until
    // the call returns.
    const int answer = facade->FindReplaceOutdatedFeature(
        find.c_str(), text ? text->c_str() : nullptr, *feature_, row, stepped_);
    if (answer == foundAndShown) {
        ++stepped_;
        return;
    }
    if (answer != replacedOne) {
        UiApplication::beep(soundOf(answer));
        return;
    }
    // The use shown last is gone.
    int& left = uses_[static_cast<std::size_t>(row)];
    // stepped_ is one past the use shown last. After the second of 3 uses it is 2, so index 1
    // goes; after a wrap it is 0, and the use shown last was the final one, index 2.
    facade->removeUseFromOutdatedFeature(*feature_, row, stepped_ > 0 ? stepped_ - 1 : left - 1);
    // removePlace erases the entry that the reference points to, so it comes last and the
    // reference is not used after it.
    if (--left <= 0)
        removePlace(row);
}

void COutdatedFeatureDlg::replaceAll() {
    VantrixAPI* facade = DialogIF::facade();
    const std::optional<std::u16string> text = replacement();
    if (!feature_ || !facade || !text)
        return;
    if (places_->selectedItems().isEmpty())
        places_->selectAll();
    std::vector<int> rows;
    for (const QListWidgetItem* item : places_->selectedItems())
        rows.push_back(places_->row(item));
    // Highest row first, because removing a row moves those below it up. For rows 1, 3 and 4 the
    // order is 4, 3, 1, and the rows still waiting keep their numbers.
    std::sort(rows.rbegin(), rows.rend());
    const std::u16string find = fromQString(findWhat_->text());
    bool failed = false;
    for (int row : rows) {
        // The use index of -1 stands for all uses of the place. A failure is remembered and
        // sounded once after the loop, so that one bad place does not stop the others.
        if (facade->FindReplaceOutdatedFeature(find.c_str(), text->c_str(), *feature_, row, -1) !=
            foundAndShown)
            failed = true;
        removePlace(row);
    }
    if (failed)
        UiApplication::beep(UiSound::error);
    stepped_ = 0;
}

// Needs a feature_ that is not null and a row that exists; the callers check both before they come
// here.
void COutdatedFeatureDlg::removePlace(int row) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->removeMethodFromOutdatedFeature(*feature_, row);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete places_->takeItem(row);
    uses_.erase(uses_.begin() + row);
    // The searched row follows its place: if row 2 goes while row 4 was searched, it becomes 3. If
    // the searched row itself goes, -1 makes the next step count afresh.
    if (searchedRow_ == row)
        searchedRow_ = -1;
    else if (searchedRow_ > row)
        --searchedRow_;
}

void COutdatedFeatureDlg::informMethodWasClosed(int place) {
    if (firstSelectedRow() != place || place < 0)
        return;
    // Deselected first, so that the test below sees whether other places are still chosen. After
    // the last place nothing is selected, and the next step starts at the top.
    places_->item(place)->setSelected(false);
    if (places_->selectedItems().isEmpty() && place + 1 < places_->count())
        places_->item(place + 1)->setSelected(true);
}

void COutdatedFeatureDlg::reject() {
    QDialog::reject();
    // Deletion waits for the event loop, because Cancel gets here from the clicked signal of a
    // button that this dialog owns.
    deleteLater();
}
