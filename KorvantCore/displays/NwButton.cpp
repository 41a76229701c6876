/*
 * Lets a button call the method its control names, and keeps its four settings in line with those
 * of its origin. Clicks reach executeCommand and go through setPressed, which resolves the
 * control, queues the call and has the frame redraw the button. The bits in own_ decide, setting
 * by setting, whether takeUnownedFrom may overwrite a value, and passOnToDerivatives repeats that
 * down the tree of derived buttons. The plain setters change this button alone, so its derived
 * buttons see the new value only once a propagation runs. While loading, afterLoad first fills in
 * inherited values and in a later phase turns pixel lengths into metres.
 */
#include "KorvantCore/displays/NwButton.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

XQHRuntimeClass NwButton::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwButton",
                                               sizeof(NwButton)};
std::int32_t NwButton::classNumber = 0;

namespace {

// Sizes closer than this are the same to the 3D view.
constexpr double sizeTolerance = 1e-6;

} // namespace

const ClassFactory::Registration NwButton::factory = {
    "NwButton", "NwButton", [](int mode) -> NwObj* { return new NwButton(nullptr, mode); }};

NwButton::NwButton(NwButton* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        // In copy mode without a template the button keeps its member defaults, with no setting
        // marked own and no icon selected here.
        if (mode != modeCopy) {
            own_ = ownAll;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    useIcon_ = templateObject->useIcon_;
    width_ = templateObject->width_;
    height_ = templateObject->height_;
    control_ = templateObject->control_;
    // Modes below modeNewClass leave own_ at 0, so such a button starts with its template's values
    // and follows them from then on.
    if (mode == modeNewClass)
        own_ = ownAll;
    else if (mode > modeNewClass)
        own_ = templateObject->own_;
}

const XQHRuntimeClass* NwButton::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwButton::cloneObject(int mode) {
    return new NwButton(this, mode);
}

std::size_t NwButton::memUsage() const {
    // An inherited control's content is left out of this button's total.
    return NwIcon::memUsage() + ((own_ & ownControl) ? control_.contentSize() : 0);
}

NwButton* NwButton::originButton() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwButton*>(from) : nullptr;
}

// The cast gives null both for no location and for a location that is no Network, so either case
// ends at the default scale.
double NwButton::metresPerPixel() const {
    const auto* frame = dynamic_cast<const Network*>(location());
    return frame ? frame->scaleFactor() : defaultMetresPerPixel;
}

void NwButton::setUseIcon(bool on) {
    own_ |= ownUseIcon;
    useIcon_ = on;
}

void NwButton::setControl(const TransientObject& value) {
    own_ |= ownControl;
    control_.assignValue(value);
}

void NwButton::setSize(double width, double height, std::uint8_t ownMarks) {
    // The marks are set before the early return: giving a size equal to the inherited one still
    // makes it own.
    own_ |= ownMarks & (ownWidth | ownHeight);
    if (width == width_ && height == height_)
        return;
    // Called before and after the change, so that the area of the old size is redrawn as well as
    // that of the new one; a shrinking button would otherwise leave its old edge behind.
    repaintNow();
    width_ = width;
    height_ = height;
    repaintNow();
    invalidate3DGraphic();
}

void NwButton::takeUnownedFrom(const NwButton& from) {
    if (!(own_ & ownUseIcon))
        useIcon_ = from.useIcon_;
    if (!(own_ & ownControl))
        control_ = from.control_;
    const double width = own_ & ownWidth ? width_ : from.width_;
    const double height = own_ & ownHeight ? height_ : from.height_;
    // Measured against the old lengths, so this must come before they are stored. A change from
    // 4.0 to 4.0000001 is stored but does not rebuild the 3D graphic.
    const bool resized =
        std::abs(width - width_) >= sizeTolerance || std::abs(height - height_) >= sizeTolerance;
    width_ = width;
    height_ = height;
    // Stored first, so that a rebuild at once shows the new size.
    if (resized)
        invalidate3DGraphic();
}

void NwButton::passOnToDerivatives() {
    // Each derived button is updated before its own derivatives, because those read their
    // inherited values from it and not from this button.
    forEachDerivativeOf<NwButton>([this](NwButton& button) {
        button.takeUnownedFrom(*this);
        button.passOnToDerivatives();
    });
}

void NwButton::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

NwButton::DialogSettings NwButton::dialogSettings() const {
    return {useIcon_, width_, height_, control_.getPath().value_or(""),
            originButton() ? static_cast<std::uint8_t>(own_ & ownAll) : std::uint8_t{ownAll}};
}

void NwButton::applyDialogSettings(const DialogSettings& wanted) {
    const NwButton* from = originButton();
    // A setting is inherited only where there is an origin to take it from.
    const std::uint8_t own = from ? wanted.own & ownAll : ownAll;
    // Bits of own_ outside ownAll are kept.
    own_ = static_cast<std::uint8_t>((own_ & ~ownAll) | own);
    const bool iconBefore = useIcon_;
    // Without an origin every bit of own is set, so from is not dereferenced when it is null,
    // neither here nor for the control.
    useIcon_ = (own & ownUseIcon) ? wanted.useIcon : from->useIcon_;
    if (own & ownControl)
        control_.assignText(wanted.control.c_str());
    else
        control_ = from->control_;
    const auto length = [&](std::uint8_t bit, double mine, double typed, double inherited) {
        if (!(own & bit))
            return inherited;
        // With a width of 4.0, typing 0 or -2 keeps 4.0 and typing 2.5 gives 2.5.
        return typed > 0 ? typed : mine;
    };
    // The marks are 0 because own_ already holds the final ones.
    setSize(length(ownWidth, width_, wanted.width, from ? from->width_ : width_),
            length(ownHeight, height_, wanted.height, from ? from->height_ : height_), 0);
    // setSize returns early when the size is unchanged, so a switch between face and icon needs
    // its own repaint.
    if (useIcon_ != iconBefore)
        repaintNow();
    propagateToDerivatives();
}

// The quiet flag holds back only the call without arguments; a method with a parameter gets its
// true or false either way. Without a location only the pressed state changes.
void NwButton::setPressed(bool pressed, bool quiet) {
    pressed_ = pressed;
    if (!location())
        return;
    MethodCore* method = nullptr;
    if (!control_.isVoid() && !TolvaneObject::deletionRoot()) {
        method = control_.resolveMethod(getFrameOrFolder(), this);
        if (method)
            method->ensureCompiled();
    }
    if (method && method->parameterCount() > 0) {
        TransientObject* state = TransientObject::allocate();
        state->setBoolean(pressed);
        const std::array<TransientObject*, 1> arguments{state};
        Interpreter::queueCallWithArgsFirst(*method, this, nullptr, arguments);
    } else if (!quiet && !pressed) {
        // Resolved again so that a path naming no method is reported.
        runControl();
    }
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    const std::int64_t now = BaseDLL::TickSource::now();
    if (pressed) {
        // A press at 1000 released at 1010 has shown for 10 ms, so the calling thread sleeps for
        // the other 23 before the released face is drawn. A negative difference skips the wait.
        pressedAt_ = now;
    } else if (const std::int64_t shown = now - pressedAt_;
               shown >= 0 && shown < shortestPressMilliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(shortestPressMilliseconds - shown));
    }
    // This only adds the button's rectangle to the frame's update area; the next call has the
    // frame repaint it.
    repaintNow();
    frame->repaintUpdateRect();
}

void NwButton::runControl() {
    if (MethodCore* method = ControlMethod::resolve(control_, controlKindText, *this))
        Interpreter::queueCall(*method, this);
}

void NwButton::repaintNow() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    if (const std::optional<Rect> rect = getIconRect(true))
        frame->addToUpdateRect(*rect, 1);
}

void NwButton::executeCommand(ObjCommand& command) {
    if (command.kind == ObjCommand::input) {
        switch (command.message) {
        case WindowMessage::leftButtonDown:
            setPressed(true, true);
            return;
        case WindowMessage::leftButtonUp:
            // The frame hands its children the release of a click only: the press is made here.
            if (!pressed_)
                setPressed(true, true);
            // Not quiet, so this release runs a method without parameters; returning at once keeps
            // the base class from handling the click too.
            setPressed(false, false);
            return;
        default:
            break;
        }
    } else if (command.kind == ObjCommand::doubleClick) {
        setPressed(true, true);
        setPressed(false, false);
        return;
    }
    NwIcon::executeCommand(command);
    // Only a plain NwButton is released here, not an object of a derived class. Being quiet, it
    // runs no method without parameters.
    if (command.kind == ObjCommand::fitIntoRectangle && getClass() == Class())
        setPressed(false, true);
}

void NwButton::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // A control linked to an object that is gone is not void, yet it must not count as set.
    const bool lost = control_.kind() == PathVar::kindLink && !control_.linkedObject();
    if (!control_.isVoid() && !lost)
        state[0] |= controlInUse;
}

bool NwButton::takeDrop(const std::vector<NwObj*>& dropped) {
    // Only the first dropped object is looked at; it must be a Method or of a class derived from
    // it.
    if (dropped.empty() || !dropped.front()->isKindOf(Method::Class())) {
        UiApplication::beep();
        return false;
    }
    const NwObj* frame = getFrameOrFolder();
    // A path relative to the frame or folder is preferred; the full path serves when there is
    // none.
    std::optional<std::string> path = dropped.front()->relativePath(frame);
    if (!path)
        path = dropped.front()->getPath();
    if (!path)
        return false;
    own_ |= ownControl;
    control_.assignText(path->c_str());
    passOnToDerivatives();
    return true;
}

void NwButton::relocate() {
    NwIcon::relocate();
    // An inherited control is left as it is.
    if (own_ & ownControl)
        control_.relocate();
}

void NwButton::afterLoad(int phase) {
    if (phase == 0) {
        if (NwButton* from = originButton())
            takeUnownedFrom(*from);
    } else if (phase == 1) {
        const double scale = metresPerPixel();
        const NwButton* from = originButton();
        const bool otherScale = from && from->metresPerPixel() != scale;
        auto convert = [&](double& length, std::uint8_t mark) {
            // Lengths of 0 or more are already metres; a negative one is a pixel count. At 0.05
            // metres per pixel, -80 becomes 4.0, and a second pass would leave that alone.
            if (length >= 0)
                return;
            length *= -scale;
            // The same 80 pixels are 4 m at a scale of 0.05 but 8 m at 0.1, so an inherited length
            // becomes own where the scales differ; otherwise the next propagation would replace it
            // with the origin's metres.
            if (!(own_ & mark) && otherScale)
                own_ |= mark;
        };
        convert(width_, ownWidth);
        convert(height_, ownHeight);
    }
    NwIcon::afterLoad(phase);
}
