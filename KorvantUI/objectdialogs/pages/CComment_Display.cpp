#include "KorvantUI/objectdialogs/pages/CComment_Display.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 8> commentDisplayRows = {{
    {7660, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Name:"},
    {CComment_Display::nameId, DialogControlKind::placeholder, 0, 70, 7, 190, 12},
    {7661, DialogControlKind::staticText, 0, 7, 27, 60, 10, u"Font:"},
    {CComment_Display::fontId, DialogControlKind::placeholder, 0, 70, 25, 100, 12},
    {CComment_Display::transparentId, DialogControlKind::placeholder, 0, 7, 43, 120, 12,
     u"Transparent"},
    {7662, DialogControlKind::staticText, 0, 7, 61, 60, 10, u"Text:"},
    {CComment_Display::textId, DialogControlKind::placeholder, 0, 70, 59, 178, 60},
    {CComment_Display::textInheritId, DialogControlKind::placeholder, 0, 250, 59, 10, 10},
}};
constexpr DialogTemplate commentDisplayLayout{CComment_Display::templateId, 0, 268, 130,
                                              commentDisplayRows};

} // namespace

CComment_Display::CComment_Display() : CBasePropertyPage(templateId) {
    DialogTemplates::add(commentDisplayLayout);
    setWindowTitle(QStringLiteral("Display"));
}

bool CComment_Display::OnInitDialog() {
    if (!name.createControl(*this, nameId, 0) || !font.createDropDownControl(*this, fontId, 0) ||
        !transparent.createControl(*this, transparentId, 0))
        return false;
    for (const char16_t* size : {u"Small", u"Medium", u"Large", u"X-Large"})
        font.AddString(size);
    placeOver(text, textId);
    placeOver(textInherit, textInheritId);
    // Typing makes the text the comment's own.
    QObject::connect(&text, &QPlainTextEdit::textChanged, [this] {
        if (text.hasFocus())
            textInherit.SetChangeFlag(true);
    });
    return true;
}
