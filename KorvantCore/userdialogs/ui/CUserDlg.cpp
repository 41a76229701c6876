/*
 * Opens the window of an element dialog and carries data both ways between its controls and the
 * dialog object. Once installed, ElementWindows creates a CUserDlg, whose constructor builds the
 * controls, sizes the window to them and places it, and hands back an ElementView. Through that
 * view the dialog reads and writes controls by id. What the user does travels the other way, from
 * the Qt signals through send to the dialog's action, until the view's destructor detaches the
 * window.
 */
#include "KorvantCore/userdialogs/ui/CUserDlg.h"

#include "KorvantCore/userdialogs/ElementDialogWindows.h"
#include "KorvantCore/userdialogs/UserDialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t labelIdOffset = 1000;
constexpr int smallestWidth = 100;
constexpr int smallestHeight = 20;

// The length is passed along, so text with a null byte inside is not cut short.
QString qUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog's view of its window. The window goes with deleteLater: the dialog may close it
// from within one of the window's own signals.
class ElementView : public ElementDialogView {
public:
    explicit ElementView(CUserDlg* window) : window_(window) {}
    ~ElementView() override {
        // Detaching comes first: hiding can take the focus from an edit and make it emit
        // editingFinished, which must no longer reach the dialog.
        if (window_) {
            window_->detach();
            window_->hide();
            window_->deleteLater();
        }
    }
    // An id without a line edit gives the same empty string as an empty edit.
    std::string inputText(std::uint16_t id) const override {
        const auto* edit = qobject_cast<const QLineEdit*>(window_->control(id));
        return edit ? edit->text().toStdString() : std::string();
    }
    // QLineEdit::setText clears the modified flag, so text set by the dialog is not sent back as
    // user input.
    void setInputText(std::uint16_t id, const std::string& text) override {
        if (auto* edit = qobject_cast<QLineEdit*>(window_->control(id)))
            edit->setText(qUtf8(text));
    }
    std::int32_t selection(std::uint16_t id) const override {
        const auto* list = qobject_cast<const QComboBox*>(window_->control(id));
        return list ? list->currentIndex() : -1;
    }
    // Replaces the whole list. Qt makes the first entry added to an empty combo box current, so
    // the selection goes back to index 0 unless there are no entries.
    void setEntries(std::uint16_t id, const std::vector<std::string>& entries) override {
        auto* list = qobject_cast<QComboBox*>(window_->control(id));
        if (!list)
            return;
        list->clear();
        for (const std::string& entry : entries)
            list->addItem(qUtf8(entry));
    }
    // The index counts from 0. With three entries 2 is accepted, while 3 and -1 return false and
    // leave the selection as it was.
    bool setSelection(std::uint16_t id, std::int32_t index) override {
        auto* list = qobject_cast<QComboBox*>(window_->control(id));
        if (!list || index < 0 || index >= list->count())
            return false;
        list->setCurrentIndex(index);
        return true;
    }
    void setText(std::uint16_t id, const std::string& text) override {
        window_->setCaption(id, qUtf8(text));
    }
    // An input's label is shown and hidden with its edit; for other controls label() gives null
    // and is skipped.
    void setShown(std::uint16_t id, bool shown) override {
        for (QWidget* widget : {window_->control(id), window_->label(id)})
            if (widget)
                widget->setVisible(shown);
    }

private:
    // Turns null when the window is destroyed, which is what the destructor tests.
    QPointer<CUserDlg> window_;
};

class ElementWindows : public ElementDialogWindows {
public:
    std::unique_ptr<ElementDialogView> open(UserDialog& dialog, std::int32_t x,
                                            std::int32_t y) override {
        // The window gets no parent, so the view returned below is what disposes of it. It is
        // shown without an event loop of its own, and open returns at once.
        auto* window = new CUserDlg(dialog, x, y);
        window->show();
        window->raise();
        window->activateWindow();
        return std::make_unique<ElementView>(window);
    }
};

// The measures of the element layout in the window's font.
struct Units {
    // The average character width is rounded to the nearest pixel: an alphabet 364 wide gives 364
    // / 26 = 14, then (14 + 1) / 2 = 7, and hu is 1.75. A font height of 16 gives a line of 24 and
    // vu 2. Later members are computed from earlier ones, so the declaration order below must
    // stay.
    explicit Units(const QFontMetrics& font)
        : avg((font.horizontalAdvance(
                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                   26 +
               1) /
              2),
          hu(avg * 0.25), h(font.height()), line(h + h / 2), vu(h * 0.125) {}
    int avg;
    double hu;
    int h;
    int line;
    double vu;
};

} // namespace

CUserDlg::CUserDlg(UserDialog& dialog, std::int32_t x, std::int32_t y)
    : dialog_(dialog), ok_(new QPushButton(tr("OK"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)), apply_(new QPushButton(tr("Apply"), this)) {
    setObjectName(QStringLiteral("CUserDlg"));
    // Closing must not delete the window, because its ElementView still refers to it and deletes
    // it later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const bool labelled = dialog.label() && *dialog.label();
    setWindowTitle(labelled ? QString::fromUtf16(dialog.label())
                            : QString::fromUtf8(dialog.getName() ? dialog.getName() : ""));
    const std::pair<QPushButton*, std::string_view> buttons[] = {
        {ok_, "usr_ok"}, {cancel_, "usr_cancel"}, {apply_, "usr_apply"}};
    for (auto [button, action] : buttons) {
        // Without this, Enter in an input would also click a button of the dialog.
        button->setAutoDefault(false);
        button->setVisible(dialog.showsStandardButtons());
        connect(button, &QPushButton::clicked, this, [this, action] { send(action); });
    }
    // The controls must exist before placeAt, which measures them to size the window.
    addControls();
    placeAt(x, y);
}

QWidget* CUserDlg::control(std::uint16_t id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* CUserDlg::label(std::uint16_t id) const {
    const auto it = labels_.find(id);
    return it == labels_.end() ? nullptr : it->second;
}

// Creates the controls in element order and numbers them from firstControlId. The ids depend on
// that order alone.
void CUserDlg::addControls() {
    const Units units(fontMetrics());
    const QSize button = ok_->sizeHint();
    const int margin = static_cast<int>(7 * units.hu + 0.5);
    const int pitch = static_cast<int>(4 * units.vu + units.line);
    std::uint16_t id = UserDialog::firstControlId;
    for (const auto& element : dialog_.elements()) {
        // The id advances even for an element that is skipped below, so the third element has
        // firstControlId + 2 whether or not the second got a control.
        const std::uint16_t controlId = id++;
        const QString text = qUtf8(element->text());
        const QString name = qUtf8(element->name());
        const bool sizedByText = (element->kind() == DialogElement::staticText ||
                                  element->kind() == DialogElement::button) &&
                                 !element->text().empty();
        const int width = sizedByText ? fontMetrics().horizontalAdvance(text) : 24 * units.avg;
        const int left = element->x() * units.avg + margin;
        const int top = static_cast<int>(pitch * element->y() + 9 * units.vu);
        QRect rect(left, top, width, units.line);
        QWidget* made = nullptr;
        switch (element->kind()) {
        case DialogElement::staticText:
            made = new QLabel(text, this);
            break;
        case DialogElement::input: {
            auto* edit = new QLineEdit(qUtf8(element->valueText()), this);
            const int editHeight = static_cast<int>(12 * units.vu + 0.5);
            if (!element->text().empty()) {
                auto* caption = new QLabel(text, this);
                caption->setObjectName(name + QStringLiteral("Label"));
                caption->setGeometry(rect);
                caption->setVisible(element->visible());
                labels_[controlId] = caption;
                // The edit starts right after its caption; QRect::right() is the last pixel
                // inside, hence the + 1.
                rect = QRect(rect.right() + 1, top, 24 * units.avg, editHeight);
            } else {
                rect.setHeight(editHeight);
            }
            // Qt emits editingFinished on Enter and again on losing focus. The modified flag lets
            // one change send one action, and it is cleared before sending because the action
            // itself may move the focus.
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, controlId] {
                if (!edit->isModified())
                    return;
                edit->setModified(false);
                send("usr_input", controlId);
            });
            made = edit;
            break;
        }
        case DialogElement::button: {
            auto* pushButton = new QPushButton(text, this);
            pushButton->setAutoDefault(false);
            rect.setSize(button);
            connect(pushButton, &QPushButton::clicked, this,
                    [this, controlId] { send("usr_action", controlId); });
            made = pushButton;
            break;
        }
        case DialogElement::dropDownList: {
            auto* list = new QComboBox(this);
            for (const std::string& entry : element->entries())
                list->addItem(qUtf8(entry));
            // The element's value counts from 1, unlike the view's selection: 3 selects index 2,
            // and 0 is raised to index 0.
            list->setCurrentIndex(std::max(element->valueIndex() - 1, 0));
            rect.setHeight(list->sizeHint().height());
            // QComboBox emits activated for a choice by the user only, so selections set through
            // the view send nothing back.
            connect(list, &QComboBox::activated, this,
                    [this, controlId] { send("usr_poptext", controlId); });
            made = list;
            break;
        }
        default:
            qWarning("Undefined DialogElement !");
            continue;
        }
        made->setObjectName(name);
        made->setGeometry(rect);
        made->setVisible(element->visible());
        controls_[controlId] = made;
    }
}

// An input's label takes precedence over the control with the same id and keeps its width, since
// the edit sits right beside it. An input built without text has no label, so its caption is
// dropped.
void CUserDlg::setCaption(std::uint16_t id, const QString& text) {
    if (auto* caption = qobject_cast<QLabel*>(label(id))) {
        caption->setText(text);
        return;
    }
    QWidget* shown = control(id);
    if (auto* label = qobject_cast<QLabel*>(shown))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(shown))
        button->setText(text);
    else
        return;
    // A static text is as wide as its text; a button keeps the standard size.
    if (qobject_cast<QLabel*>(shown))
        shown->resize(fontMetrics().horizontalAdvance(text), shown->height());
}

void CUserDlg::placeAt(std::int32_t x, std::int32_t y) {
    const Units units(fontMetrics());
    const int margin = static_cast<int>(7 * units.hu);
    int right = 0;
    int bottom = 0;
    for (const auto& [id, widget] : controls_) {
        right = std::max(right, widget->geometry().right() + 1);
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    // Labels count for the height only, as each one's edit lies to its right and is already
    // measured.
    for (const auto& [id, widget] : labels_)
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    int width = right + margin;
    int height = bottom + static_cast<int>(7 * units.vu);
    if (dialog_.showsStandardButtons()) {
        const QSize button = ok_->sizeHint();
        const int gap = static_cast<int>(4 * units.hu + 0.5);
        // Leaves room for three buttons. With buttons 80 wide, gap 7 and margin 12 the least width
        // is 21 + 240 + 24 = 285; left becomes 19, and the last button ends at 273, one margin
        // from the edge.
        width = std::max(width, 3 * gap + 3 * button.width() + 2 * margin);
        int left = width - margin - 3 * button.width() - 2 * gap;
        for (QPushButton* standard : {ok_, cancel_, apply_}) {
            standard->setGeometry(left, height, button.width(), button.height());
            left += button.width() + gap;
        }
        height += button.height() + margin;
    }
    width = std::max(width, smallestWidth);
    height = std::max(height, smallestHeight);
    resize(width, height);
    // If either coordinate is negative, the position is left to Qt and the window system.
    if (x >= 0 && y >= 0)
        move(x, y);
}

void CUserDlg::send(std::string_view action, std::uint16_t id) {
    if (!detached_)
        dialog_.action(action, id);
}

// QDialog sends Escape and the closing of the window here. The base method is not called, so the
// window stays open until the dialog itself drops it.
void CUserDlg::reject() {
    send("usr_cancel");
}

void CUserDlg::install() {
    // Static, because the pointer registered below must stay valid after this call.
    static ElementWindows windows;
    ElementDialogWindows::install(&windows);
}
