#include "KorvantUI/objectdialogs/pages/CComment_Content.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 3> commentContentRows = {{
    {CComment_Content::contentId, DialogControlKind::placeholder, 0, 7, 7, 240, 100},
    {CComment_Content::contentInheritId, DialogControlKind::placeholder, 0, 250, 7, 10, 10},
    {CComment_Content::saveAsRtfId, DialogControlKind::placeholder, 0, 7, 112, 120, 12},
}};
constexpr DialogTemplate commentContentLayout{CComment_Content::templateId, 0, 268, 130,
                                              commentContentRows};

} // namespace

CComment_Content::CComment_Content() : CBasePropertyPage(templateId) {
    DialogTemplates::add(commentContentLayout);
    setWindowTitle(QStringLiteral("Comment"));
    saveAsRtf.setText(QStringLiteral("Save as rich text"));
}

bool CComment_Content::OnInitDialog() {
    placeOver(content, contentId);
    placeOver(contentInherit, contentInheritId);
    placeOver(saveAsRtf, saveAsRtfId);
    // Typing makes the content the comment's own.
    QObject::connect(&content, &QTextEdit::textChanged, [this] {
        if (content.hasFocus())
            contentInherit.SetChangeFlag(true);
    });
    return true;
}
