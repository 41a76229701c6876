/*
 * Passes the requests of the toolbox and the curve drawing on to the installed GraphicDialogs,
 * while the state they share stays in PolyCurveDefaultsSettings. open() hands back the settings
 * even when no windows are installed; the calls made while a segment is drawn go through
 * openDialogs() and do nothing unless the dialog is open. close() can refuse, and
 * closeAfterDrawing() tries it again once the curve has ended.
 */
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"

#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/graphics/CurveDrawing.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "platform/ui/KeyboardState.h"

#include <numbers>

PolyCurveDefaultsWindow::Restriction
PolyCurveDefaultsWindow::restrictionOf(const NwObj& objectClass) {
    // The class itself counts, not what it derives from.
    const auto* kind = objectClass.getClass();
    if (kind == NwCorner::Class())
        return {3, std::numbers::pi / 2, false};
    if (kind == NwConverter::Class() || kind == NwTurnplate::Class() ||
        kind == NwTurnTable::Class())
        return {2, -1, false};
    // The defaults stand for a free curve: no point count, no corner angle, unrestricted.
    return {};
}

PolyCurveDefaultsSettings& PolyCurveDefaultsWindow::open(double height,
                                                         const Restriction& restriction,
                                                         int pointCount,
                                                         bool limitTangentialAngle) {
    PolyCurveDefaultsSettings& settings = PolyCurveDefaultsSettings::current();
    if (GraphicDialogs* dialogs = GraphicDialogs::installed())
        dialogs->openPolyCurveDefaults(height, restriction.kind, restriction.angle,
                                       restriction.unrestricted, pointCount);
    // Set after the dialog call, so the caller's limit stands whatever that call does to the
    // settings.
    settings.limitTangentialAngle = limitTangentialAngle;
    return settings;
}

bool PolyCurveDefaultsWindow::close() {
    // A held key counts only while the toolbox has a chosen class; with none chosen it does not
    // keep the dialog.
    const bool keyKeepsChoice = (KeyboardState::controlHeld() || KeyboardState::shiftHeld()) &&
                                ToolboxChoice::chosenClass() != nullptr;
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    if (CurveDrawing::current() || !PolyCurveDefaultsSettings::current().dialogOpen ||
        keyKeepsChoice || !dialogs)
        return false;
    dialogs->closePolyCurveDefaults();
    return true;
}

bool PolyCurveDefaultsWindow::closeAfterDrawing() {
    // Away from the arrow close() is not even tried, so false can mean that or a refusal by
    // close().
    return ToolboxChoice::command() == ToolboxChoice::arrow && close();
}

namespace {

// The installed windows while the dialog is open, else null.
GraphicDialogs* openDialogs() {
    // Both tests are needed: windows can be installed with the dialog closed, and dialogOpen alone
    // gives no object to call.
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    return dialogs && PolyCurveDefaultsSettings::current().dialogOpen ? dialogs : nullptr;
}

} // namespace

void PolyCurveDefaultsWindow::showSegment(double length, double angle, double radius,
                                          double curveAngle, ArcEditingState state) {
    if (GraphicDialogs* dialogs = openDialogs())
        dialogs->showPolyCurveSegment(length, angle, radius, curveAngle, state);
}

void PolyCurveDefaultsWindow::prepareFields(ArcEditingState state, int pointCount,
                                            bool lineAfterArc) {
    if (GraphicDialogs* dialogs = openDialogs())
        dialogs->preparePolyCurveFields(state, pointCount, lineAfterArc);
}

void PolyCurveDefaultsWindow::fixCornerLine() {
    if (GraphicDialogs* dialogs = openDialogs())
        dialogs->fixPolyCurveCornerLine();
}

void PolyCurveDefaultsWindow::takeTypedValues() {
    if (GraphicDialogs* dialogs = openDialogs())
        dialogs->takePolyCurveDefaults();
}
