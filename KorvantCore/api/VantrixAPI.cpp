#include "KorvantCore/api/VantrixAPI.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"

VantrixAPI* VantrixAPI::Vantrix() {
    static VantrixAPI instance;
    return &instance;
}

void VantrixAPI::Start(IFrameWindowViewers* frame, int argc, const char* const* argv) {
    Vantrix()->frame_ = frame;
    IFrameWindowViewers::install(frame);
    HiddenMessageWindow::create(argc, argv);
}

bool VantrixAPI::IsEventCtlRunning(const EventCtl* controller) {
    return controller && controller == EventCtl::active();
}

EventCtl* VantrixAPI::getActiveEventCtl() {
    return EventCtl::active();
}

bool VantrixAPI::IsMUAnimation() {
    return Palete::unitAnimation();
}

bool VantrixAPI::IsIconAnimation() {
    return Palete::iconAnimation();
}

bool VantrixAPI::IsAnyAnimation() {
    return Palete::anyAnimation();
}

void VantrixAPI::ToggleMUAnimation() {
    Palete::setAnimationSwitches(!Palete::unitAnimation(), Palete::iconAnimation());
}

void VantrixAPI::ToggleIconAnimation() {
    Palete::setAnimationSwitches(Palete::unitAnimation(), !Palete::iconAnimation());
}

bool VantrixAPI::IsEventControllerRunning() {
    return EventCtl::active() != nullptr;
}

bool VantrixAPI::IsMUAnimationOn() {
    return IsMUAnimation();
}

bool VantrixAPI::IsStartStopChecked() {
    return EventCtl::active() && Palete::unitAnimation();
}

bool VantrixAPI::IsFastForwardChecked() {
    return EventCtl::active() && !Palete::unitAnimation();
}

bool VantrixAPI::InExecution() {
    return SimulationPump::methodsExecuting();
}

int VantrixAPI::GetUILanguageV() {
    return Preferences::GetUILanguage();
}

std::u16string VantrixAPI::GetTemplateDirectory() {
    return Preferences::templateDirectory();
}

const char16_t* VantrixAPI::GetLanguageString(int index) {
    return Preferences::GetLanguageString(index);
}

std::uint32_t VantrixAPI::GetConsoleFilter() {
    return getConsoleFilter();
}

void VantrixAPI::SetConsoleFilter(std::uint32_t categories) {
    setConsoleFilter(categories);
}
