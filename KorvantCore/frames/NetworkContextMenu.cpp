// The context menu of a frame's window: what it acts on, whether the frame's own menu replaces
// the standard one, and the commands of the objects' own entries.
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/startup/PointerEventRouter.h"

#include <algorithm>
#include <iterator>

namespace {

struct CommandRange {
    std::uint32_t first;
    std::uint32_t last;
};

// The entries of the context menu that the object under the menu carries out itself.
constexpr CommandRange objectCommands[] = {
    {34368, 34370}, {34373, 34373}, {34381, 34391}, {34394, 34397}, {34400, 34402}, {34405, 34430},
    {34432, 34432}, {34476, 34553}, {34572, 34572}, {34648, 34648}, {34650, 34650},
};

bool isObjectCommand(std::uint32_t command) {
    return std::any_of(std::begin(objectCommands), std::end(objectCommands),
                       [command](const CommandRange& range) {
                           return command >= range.first && command <= range.last;
                       });
}

} // namespace

bool Network::buildContextMenu(std::int32_t x, std::int32_t y, bool hitAll, bool ctrlHeld,
                               bool& useUserMenu) {
    useUserMenu = false;
    // Taken first, so that a suppression ends with this menu, also while a connector is drawn.
    const bool suppressed = FrameEditorState::takeSuppressedContextMenu();
    if (suppressed || FrameEditorState::connectorBeingDrawn())
        return false;
    FrameEditorState::setContextObject(nullptr);
    NwObj* hit = objectAt(x, y, false, !hitAll, nullptr);
    if (!hit) {
        deselectAll();
        invalidateWindow();
        return true;
    }
    if (!hit->hasFlag(flagSelected)) {
        deselectAll();
        hit->setFlag(flagSelected, true);
        invalidateWindow();
    }
    FrameEditorState::setContextObject(hit);
    if (!ctrlHeld && hit->getClass() == Network::Class())
        useUserMenu = static_cast<const Network*>(hit)->activeContextMenu() != nullptr;
    return true;
}

const BaseMenu* Network::activeContextMenu() const {
    return contextMenu_ && contextMenu_->isActive() ? contextMenu_ : nullptr;
}

bool Network::runOnContextObject(std::uint32_t command) {
    NwObj* object = FrameEditorState::contextObject();
    if (!object || !isObjectCommand(command))
        return false;
    PointerEventRouter::runObjectCommand(object, std::int32_t(command));
    return true;
}
