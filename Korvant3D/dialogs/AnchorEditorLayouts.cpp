/*
 * Holds the control tables of the anchor editors as constants and registers the template that
 * matches an id. Four editors share one table, the profile editor taking a shorter part of it,
 * while the crossing points have a table of their own. The templates have static storage, so a
 * reference handed out stays valid for the rest of the program.
 */
#include "Korvant3D/dialogs/AnchorEditorLayouts.h"

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/dialogs/DlgEditAnchors.h"
#include "KorvantUI/framework/DialogTemplate.h"

namespace {

using K = DialogControlKind;
using Ids = AnchorEditorIds;

// The profile editor takes all but the last, Apply; the path editors take them all.
constexpr DialogControlRow anchorEditorRows[] = {
    {Ids::gridId, K::staticText, 0, 7, 7, 300, 150, u""},
    {Ids::editId, K::button, 0, 7, 163, 80, 14, u"Edit Values..."},
    {Ids::offsetId, K::button, 0, 92, 163, 90, 14, u"Add Common Offset..."},
    {DlgBase::okButtonId, K::button, 0, 220, 185, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 274, 185, 50, 14, u"Cancel"},
    {Ids::addId, K::button, 0, 314, 7, 70, 14, u"Add"},
    {Ids::insertId, K::button, 0, 314, 25, 70, 14, u"Insert Before"},
    {Ids::deleteId, K::button, 0, 314, 43, 70, 14, u"Delete"},
    {Ids::upId, K::button, 0, 314, 65, 33, 14, u""},
    {Ids::downId, K::button, 0, 351, 65, 33, 14, u""},
    {Ids::duplicateId, K::button, 0, 314, 87, 70, 14, u"Duplicate"},
    {DlgBase::applyButtonId, K::button, 0, 328, 185, 50, 14, u"Apply"},
};
// The crossing points are only edited in place: no buttons beside the grid.
constexpr DialogControlRow crossingPointsRows[] = {
    {Ids::gridId, K::staticText, 0, 7, 7, 300, 150, u""},
    {Ids::editId, K::button, 0, 7, 163, 80, 14, u"Edit Values..."},
    {Ids::offsetId, K::button, 0, 92, 163, 90, 14, u"Add Common Offset..."},
    {DlgBase::okButtonId, K::button, 0, 149, 185, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 203, 185, 50, 14, u"Cancel"},
    {DlgBase::applyButtonId, K::button, 0, 257, 185, 50, 14, u"Apply"},
};
// A view of the table, not a copy: a changed row shows in the four layouts built on it.
constexpr std::span<const DialogControlRow> editorRows{anchorEditorRows};
// Takes 11 of the 12 rows, which leaves out Apply because it stands last. A new row has to go
// before Apply, and the 11 has to rise with it.
constexpr DialogTemplate profileEditorLayout{5081, 0, 391, 206, editorRows.first(11)};
constexpr DialogTemplate linesEditorLayout{5082, 0, 391, 206, editorRows};
constexpr DialogTemplate splineEditorLayout{5090, 0, 391, 206, editorRows};
constexpr DialogTemplate robotArmEditorLayout{5148, 0, 391, 206, editorRows};
constexpr DialogTemplate crossingPointsLayout{5060, 0, 314, 206, crossingPointsRows};

} // namespace

const DialogTemplate& registerAnchorEditorLayout(int templateId) {
    // The starting choice, kept when no id in the loop matches. That is how 5148 is served, and
    // why it is missing from the list there.
    const DialogTemplate* layout = &robotArmEditorLayout;
    for (const DialogTemplate* known :
         {&profileEditorLayout, &linesEditorLayout, &splineEditorLayout, &crossingPointsLayout})
        if (known->id == templateId)
            layout = known;
    // Runs on every call, also for an id asked for before.
    DialogTemplates::add(*layout);
    return *layout;
}
