#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/NamedWidget.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <cstdint>

namespace {

struct Piece {
    std::uint32_t textId;
    const char16_t* inserted;
    char16_t caret;
};

// Group and Or are written as the ECMAScript grammar of the editor's search reads them; with
// a backslash before them they would stand for the characters themselves.
constexpr Piece pieces[CRegularExpressionDialog::pieceCount] = {
    {1091, u".", u'1'},   {1094, u"^", u'1'},  {1095, u"$", u'1'},   {1089, u"\\<", u'2'},
    {1090, u"\\>", u'2'}, {1101, u"()", u'1'}, {1002, u"?", u'1'},   {1099, u"*", u'1'},
    {1100, u"+", u'1'},   {1102, u"[]", u'1'}, {1093, u"[^]", u'2'}, {1098, u"|", u'1'},
};

} // namespace

int CRegularExpressionDialog::s_nLastSelection = 0;

CRegularExpressionDialog::CRegularExpressionDialog(QWidget* parent, int x, int y)
    : QDialog(parent), list_(named(new QListWidget, "pieces")) {
    setWindowTitle(QStringLiteral("Regular Expression"));
    for (const Piece& piece : pieces) {
        const std::u16string* text = DialogIF::LoadString(piece.textId);
        list_->addItem(text ? QString::fromStdU16String(*text) : QString());
    }
    list_->setCurrentRow(s_nLastSelection);
    // Choosing closes the picker; a click or Enter chooses the entry already selected.
    connect(list_, &QListWidget::currentRowChanged, this, &CRegularExpressionDialog::choose);
    connect(list_, &QListWidget::itemClicked, this, [this] { choose(list_->currentRow()); });
    connect(list_, &QListWidget::itemActivated, this, [this] { choose(list_->currentRow()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    move(x, y);
}

void CRegularExpressionDialog::choose(int row) {
    if (row < 0 || row >= pieceCount)
        return;
    chosen_ = row;
    s_nLastSelection = row;
    accept();
}

std::u16string CRegularExpressionDialog::GetExpression() const {
    if (chosen_ < 0)
        return {};
    const Piece& piece = pieces[chosen_];
    return piece.caret + std::u16string(piece.inserted);
}
