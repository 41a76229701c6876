/*
 * Lays out and fills property pages from a table of rows. layoutFor turns the rows into a template
 * once per id. The constructor registers that template, and OnInitDialog then makes the live
 * controls on it under the same row ids and keeps them in made_. The typed accessors look there,
 * while value, caption and unit texts are found on the page itself. Caption ids are derived from
 * row ids by captionOffset, which ties layoutFor, caption and showRows together.
 */
#include "KorvantUI/objectdialogs/FieldPage.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <map>

namespace {

constexpr int fieldRowHeight = 15;
constexpr int fieldCaptionWidth = 100;
// A caption starts at 7 and is 100 wide, so it ends at 107 and leaves 3 before the control.
constexpr int fieldControlX = 110;
constexpr int fieldControlWidth = 150;
constexpr int fieldUnitWidth = 24;

// The rows are kept beside the template made from them, so both last equally long in layoutFor's
// map.
struct FieldLayout {
    std::vector<DialogControlRow> rows;
    DialogTemplate dialogTemplate;
};

// Whether the control itself shows the caption.
bool captionInControl(FieldPage::Kind kind) {
    return kind == FieldPage::Kind::check || kind == FieldPage::Kind::button;
}

} // namespace

// One layout per template id, kept for as long as the templates are registered.
const DialogTemplate& FieldPage::layoutFor(int templateId, std::span<const Row> rows) {
    // A map keeps its entries in place when others are added, so a returned reference stays valid.
    // The rows count only on the first call for an id; later calls get the stored layout whatever
    // rows they pass.
    static std::map<int, FieldLayout> layouts;
    auto [found, added] = layouts.try_emplace(templateId);
    if (added) {
        FieldLayout& layout = found->second;
        int y = 7;
        // A row that shares a line steps back before it is placed: after a row at 22, y is 37 and
        // returns to 22, and the next row again gets 37. The first row has no line before it to
        // share.
        for (const FieldPage::Row& row : rows) {
            if (row.sharesLine)
                y -= fieldRowHeight;
            if (captionInControl(row.kind)) {
                const DialogControlKind kind = row.kind == FieldPage::Kind::button
                                                   ? DialogControlKind::button
                                                   : DialogControlKind::placeholder;
                // One control spans the caption and control columns, from 7 to 260.
                layout.rows.push_back({row.id, kind, 0, 7, y, fieldControlX + fieldControlWidth - 7,
                                       row.kind == FieldPage::Kind::button ? 14 : 12, row.caption});
            } else {
                layout.rows.push_back({row.id + captionOffset, DialogControlKind::staticText, 0, 7,
                                       y + 2, fieldCaptionWidth, 10, row.caption});
                // With a unit the control shrinks from 150 to 123 and ends at 233; the unit runs
                // from 236 to 260, level with the right edge of the other rows.
                const int unitSpace = row.unit ? fieldUnitWidth + 3 : 0;
                layout.rows.push_back({row.id,
                                       row.kind == FieldPage::Kind::value
                                           ? DialogControlKind::staticText
                                           : DialogControlKind::placeholder,
                                       0, fieldControlX, y, fieldControlWidth - unitSpace, 12});
                if (row.unit)
                    layout.rows.push_back({row.unitId, DialogControlKind::staticText, 0,
                                           fieldControlX + fieldControlWidth - fieldUnitWidth,
                                           y + 2, fieldUnitWidth, 10, row.unit});
            }
            y += fieldRowHeight;
        }
        // The size follows from the rows: 270 wide, and for three rows on lines of their own 7 +
        // 45 + 4 = 56 high.
        layout.dialogTemplate = {templateId, 0, fieldControlX + fieldControlWidth + 10, y + 4,
                                 layout.rows};
    }
    return found->second.dialogTemplate;
}

namespace {

// The accessors cast by kind, so a kind's class here must match the cast in its accessor. Value
// texts and buttons yield null, as the template already supplies them.
std::unique_ptr<ChangeCtrl> makeFieldControl(FieldPage::Kind kind) {
    switch (kind) {
    case FieldPage::Kind::edit:
        return std::make_unique<EditChCtrl>();
    case FieldPage::Kind::check:
        return std::make_unique<CheckChCtrl>();
    case FieldPage::Kind::list:
        return std::make_unique<ComboChCtrl>();
    case FieldPage::Kind::editList:
        return std::make_unique<ComboEditChCtrl>();
    case FieldPage::Kind::path:
        return std::make_unique<EditPushChCtrl>();
    default:
        return nullptr;
    }
}

} // namespace

// Neither the rows nor the characters of the class name are copied; both must outlive the page, as
// later lookups read them again.
FieldPage::FieldPage(int templateId, std::string_view pageClass, std::span<const Row> rows)
    : CBasePropertyPage(templateId), pageClass_(pageClass), rows_(rows) {
    DialogTemplates::add(layoutFor(templateId, rows));
    setWindowTitle(SharedPages::tabTitle(pageClass));
}

// Defaulted here because made_ destroys ChangeCtrl objects, a type the header only declares.
FieldPage::~FieldPage() = default;

std::optional<QColor> FieldPage::getTabColor() const {
    return SharedPages::tabColor(pageClass_);
}

// Stops with false at the first control that cannot be created; the controls made before it stay
// in made_.
bool FieldPage::OnInitDialog() {
    for (const Row& row : rows_) {
        // A button without an action stays unconnected. The action is captured by value, so the
        // click does not depend on the loop's row.
        if (row.kind == Kind::button) {
            if (QAbstractButton* pressed = button(row.id); pressed && row.action != 0)
                connect(pressed, &QAbstractButton::clicked, this,
                        [this, action = row.action] { invokeOwnerAttribute(this, action, false); });
            continue;
        }
        std::unique_ptr<ChangeCtrl> control = makeFieldControl(row.kind);
        if (!control)
            continue;
        // A path row with an action number passes it on as the kind of method the field names;
        // with 0 it is created like the other fields.
        const bool created = row.kind == Kind::path && row.action != 0
                                 ? static_cast<EditPushChCtrl&>(*control).createControlWithMType(
                                       *this, row.action, row.id, 0)
                                 : control->createControl(*this, row.id, 0);
        if (!created)
            return false;
        if (row.kind == Kind::check)
            static_cast<CheckChCtrl&>(*control).SetCheckBoxName(QString::fromUtf16(row.caption));
        made_.push_back({row.id, row.kind, std::move(control)});
    }
    return true;
}

// Matching the kind as well as the id is what makes the accessors' static casts valid. The result
// is null until OnInitDialog has made the control, and the page keeps ownership.
ChangeCtrl* FieldPage::made(int id, Kind kind) const {
    const auto found = std::find_if(made_.begin(), made_.end(), [&](const Made& entry) {
        return entry.id == id && entry.kind == kind;
    });
    return found == made_.end() ? nullptr : found->control.get();
}

EditChCtrl* FieldPage::edit(int id) const {
    return static_cast<EditChCtrl*>(made(id, Kind::edit));
}

EditPushChCtrl* FieldPage::path(int id) const {
    return static_cast<EditPushChCtrl*>(made(id, Kind::path));
}

CheckChCtrl* FieldPage::check(int id) const {
    return static_cast<CheckChCtrl*>(made(id, Kind::check));
}

ComboChCtrl* FieldPage::list(int id) const {
    return static_cast<ComboChCtrl*>(made(id, Kind::list));
}

ComboEditChCtrl* FieldPage::editList(int id) const {
    return static_cast<ComboEditChCtrl*>(made(id, Kind::editList));
}

QLabel* FieldPage::value(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

QLabel* FieldPage::caption(int id) const {
    return qobject_cast<QLabel*>(control(id + captionOffset));
}

QLabel* FieldPage::unit(int id) const {
    const auto row =
        std::find_if(rows_.begin(), rows_.end(), [id](const Row& entry) { return entry.id == id; });
    return row != rows_.end() && row->unit ? qobject_cast<QLabel*>(control(row->unitId)) : nullptr;
}

// For id 100 this switches controls 100 and 20100 and the row's unit text. Switches and buttons
// have no separate caption, and PageRows::show passes over the id it does not find.
void FieldPage::showRows(std::initializer_list<int> ids, bool visible) {
    for (int id : ids) {
        PageRows::show(*this, {id, id + captionOffset}, visible);
        if (QLabel* text = unit(id))
            text->setVisible(visible);
    }
}

bool FieldPage::isShown(int id) const {
    return PageRows::isShown(*this, id);
}
