/*
 * Shows an object's images in a dialog and keeps the user's choice. The constructor fetches the
 * images, builds the dialog from its template and puts the canvas in the placeholder's spot. The
 * selection itself lives in the canvas; the methods here read or set it there, and cancelling
 * clears it before the dialog closes.
 */
#include "KorvantUI/framework/CImagesOverview.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CImagesOverviewCanvas.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/ImageFile.h"

#include <QAbstractButton>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using Kind = DialogControlKind;

// The last four numbers fit together as left, top, width and height: canvas and Cancel both end at
// 505 (7 + 498, 455 + 50), 7 short of the width 512.
constexpr std::array<DialogControlRow, 3> overviewRows = {{
    {CImagesOverview::canvasId, Kind::placeholder, 0, 7, 7, 498, 93},
    {CImagesOverview::okId, Kind::button, 0, 401, 107, 50, 14, u"OK"},
    {CImagesOverview::cancelId, Kind::button, 0, 455, 107, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate overviewLayout{CImagesOverview::templateId, 0, 512, 128, overviewRows};

std::vector<CImagesOverviewCanvas::Icon> iconsOf(ObjLink* object) {
    std::vector<CImagesOverviewCanvas::Icon> icons;
    VantrixAPI* facade = DialogIF::facade();
    std::vector<ImageFile::Picture> pictures;
    std::vector<std::string> names;
    if (!facade || !facade->GetAllIconsFromObject(object, pictures, names))
        return icons;
    // Pictures and names are paired by index; the shorter list sets the count, so neither is read
    // past its end.
    const std::size_t count = std::min(pictures.size(), names.size());
    icons.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        icons.push_back({ImageFile::toImage(pictures[i]), std::move(names[i]), {}});
    return icons;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The four-iterator equal also compares lengths, so "Icon" matches "ICON" but not "icon2". Bytes
// outside A to Z, such as those of UTF-8 letters, must match exactly.
bool sameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace

CImagesOverview::CImagesOverview(ObjLink* object, QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Object Images Overview"));
    DialogTemplates::add(overviewLayout);
    DialogTemplates::build(overviewLayout, *this);
    // Looked up before the canvas takes over the same id, and deleted only after its geometry has
    // been copied.
    QWidget* placeholder = control(canvasId);
    canvas_ =
        DialogTemplates::withControlId(new CImagesOverviewCanvas(iconsOf(object), this), canvasId);
    canvas_->setGeometry(placeholder->geometry());
    delete placeholder;
    canvas_->onDoubleClick = [this] { accept(); };
    // The object's path replaces the fixed title when the core supplies one.
    if (VantrixAPI* facade = DialogIF::facade())
        if (const char* path = facade->GetPathFromObjectPtr(object, nullptr))
            setWindowTitle(QString::fromUtf8(path));
    connect(button(okId), &QAbstractButton::clicked, this, [this] { accept(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { OnCancel(); });
}

bool CImagesOverview::SetSelImageName(const char* name) {
    if (!name || !*name)
        return false;
    const std::vector<CImagesOverviewCanvas::Icon>& icons = canvas_->icons();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (sameNameIgnoringAsciiCase(icons[i].name, name)) {
            canvas_->select(static_cast<int>(i));
            return true;
        }
    return false;
}

// The pointer leads into the canvas's own list, so it is valid only as long as the dialog exists.
const char* CImagesOverview::GetSelImageName() const {
    const int index = canvas_->selected();
    return index < 0 ? nullptr : canvas_->icons()[static_cast<std::size_t>(index)].name.c_str();
}

int CImagesOverview::GetSelImageIdx() const {
    return canvas_->selected();
}

void CImagesOverview::OnCancel() {
    // Cleared before closing, so a caller reading the choice afterwards gets null and -1.
    canvas_->select(-1);
    // The base version is called by name: the override below calls OnCancel and would recurse
    // without end.
    QDialog::reject();
}

// QDialog calls this for Escape, which thus drops the selection just as the Cancel button does.
void CImagesOverview::reject() {
    OnCancel();
}
