/*
 * Asks for a password in a modal dialog, with a second field when it has to be confirmed. The
 * constructors fix the caption and build the controls; preset and note are set afterwards by the
 * caller and read at the first show. OK moves the text from the field into entered_, and DoModal
 * converts it to UTF-8 in typed_, where result points. The intermediate copy and the fields are
 * emptied at the end of each run, typed_ at the next run or on destruction.
 */
#include "KorvantUI/tooldialogs/CPasswordDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Password = CPasswordDialog;

constexpr std::array<DialogControlRow, 6> passwordRows = {{
    {0, Kind::staticText, 0, 7, 9, 70, 8, u"Password:"},
    {Password::passwordId, Kind::edit, 0, 80, 7, 99, 12},
    {Password::confirmationLabelId, Kind::staticText, 0, 7, 25, 70, 8, u"Confirm password:"},
    {Password::confirmationId, Kind::edit, 0, 80, 23, 99, 12},
    {Password::okId, Kind::button, 0, 75, 45, 50, 14, u"OK"},
    {Password::cancelId, Kind::button, 0, 129, 45, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate passwordLayout{Password::templateId, 0, 186, 66, passwordRows};

constexpr int iconError = 1;
constexpr int buttonOk = 1;

// Overwrites the text where it lies before it is let go; volatile keeps the stores.
template <class Text> void wipe(Text& text) {
    volatile auto* characters = text.data();
    for (std::size_t index = 0; index < text.size(); ++index)
        characters[index] = 0;
    text.clear();
}

} // namespace

std::u16string CPasswordDialog::caption_;

// A number above the highest is not looked up at all. Such a number, or one without a text, gives
// an empty caption, and the title set in build stays.
CPasswordDialog::CPasswordDialog(std::uint32_t captionNumber, bool confirm, int dialogTemplate)
    : confirm_(confirm) {
    const std::u16string* text =
        captionNumber <= highestCaptionNumber ? DialogIF::LoadString(captionNumber) : nullptr;
    caption_ = text ? *text : std::u16string();
    build(confirm, dialogTemplate);
}

CPasswordDialog::CPasswordDialog(std::u16string_view caption, bool confirm, int dialogTemplate)
    : confirm_(confirm) {
    caption_ = cleanedCaption(caption);
    build(confirm, dialogTemplate);
}

// typed_ outlives DoModal because result points into it, so it is overwritten here at the latest.
CPasswordDialog::~CPasswordDialog() {
    wipe(entered_);
    wipe(typed_);
}

std::u16string CPasswordDialog::cleanedCaption(std::u16string_view text) {
    std::u16string cleaned;
    cleaned.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Near the end substr just returns fewer characters, so the comparison fails without
        // reading past the text. Skipping two here and one in the loop header drops all three
        // dots: "Pass&word..." gives "Password", and "A && B" gives "A & B".
        if (text.substr(index, 3) == u"...") {
            index += 2;
        } else if (text[index] != u'&') {
            cleaned += text[index];
        } else if (index + 1 < text.size() && text[index + 1] == u'&') {
            cleaned += u'&';
            ++index;
        }
    }
    return cleaned;
}

void CPasswordDialog::build(bool confirm, int dialogTemplate) {
    setObjectName(QStringLiteral("CPasswordDialog"));
    setWindowTitle(QStringLiteral("Password"));
    DialogTemplates::add(passwordLayout);
    // A number that finds no template falls back to the dialog's own. A template that is found
    // must hold both fields, OK and Cancel under this class's ids, since they are used below
    // unchecked; without confirmation the second label is needed too.
    const DialogTemplate* layout =
        dialogTemplate != 0 ? DialogTemplates::find(dialogTemplate) : nullptr;
    DialogTemplates::build(layout ? *layout : passwordLayout, *this);
    passwordControl().setEchoMode(QLineEdit::Password);
    confirmationControl().setEchoMode(QLineEdit::Password);
    if (!confirm) {
        confirmationControl().hide();
        control(confirmationLabelId)->hide();
    }
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QLineEdit& CPasswordDialog::passwordControl() const {
    return *static_cast<QLineEdit*>(control(passwordId));
}

QLineEdit& CPasswordDialog::confirmationControl() const {
    return *static_cast<QLineEdit*>(control(confirmationId));
}

int CPasswordDialog::DoModal() {
    const int answer = CBaseDialog::DoModal();
    // Ends the validity of the pointer from an earlier run, so result is reset with it and stays
    // null after Cancel.
    wipe(typed_);
    result = nullptr;
    if (answer == Accepted) {
        typed_ = BaseDLL::toUtf8String(entered_);
        result = typed_.c_str();
    }
    wipe(entered_);
    passwordControl().clear();
    confirmationControl().clear();
    return answer;
}

// The caller sets the preset and the note after making the dialog: they are shown once it opens.
void CPasswordDialog::showEvent(QShowEvent* event) {
    // Later shows must skip this: they would overwrite what was typed and push the controls down
    // for a second note.
    if (!filled_) {
        filled_ = true;
        if (!caption_.empty())
            setWindowTitle(toQString(caption_));
        // A question without confirmation ignores the preset.
        if (confirm_ && result) {
            const QString preset = QString::fromUtf8(result);
            passwordControl().setText(preset);
            confirmationControl().setText(preset);
        }
        if (!note.empty())
            showNote();
        passwordControl().setFocus();
        passwordControl().selectAll();
    }
    CBaseDialog::showEvent(event);
}

// The note stands above the fields, which move down below it with the buttons.
void CPasswordDialog::showNote() {
    // The template units are converted with the dialog's font, so the margin matches the built
    // controls.
    const QRect margin = DialogTemplates::toPixels(font(), 7, 7, 0, 0);
    auto* label = new QLabel(toQString(note), this);
    label->setObjectName(QStringLiteral("note"));
    label->setWordWrap(true);
    const int width = this->width() - 2 * margin.x();
    // A wrapped text's height depends on its width, so the width comes first. With a note 30
    // pixels high and a margin of 10, the controls move down by 40 and the dialog grows by 40.
    const int height = label->heightForWidth(width);
    const int shift = height + margin.y();
    // The label is already a direct child and must be left out, or it would be moved too.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != label)
            child->move(child->x(), child->y() + shift);
    label->setGeometry(margin.x(), margin.y(), width, height);
    label->show();
    resize(this->width(), this->height() + shift);
}

void CPasswordDialog::OnOK() {
    // Qt's own copies of the text live in the fields, which are emptied after the run.
    const QString typed = passwordControl().text();
    // On a mismatch the dialog stays open with both fields unchanged, and entered_ is not set.
    if (confirm_ && confirmationControl().text() != typed) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->DisplayNwMessage(mismatchMessage, buttonOk, iconError);
        return;
    }
    // Has to be stored before accept, because DoModal reads entered_ once the modal loop has
    // ended.
    entered_ = fromQString(typed);
    accept();
}
