/*
 * Builds the two context menus from constant lists of command numbers and sorts a chosen number
 * into object or frame commands. load picks a list, menuOf turns it into actions carrying their
 * numbers as data, and the caller hands the chosen number to actsOnContextObject to learn where it
 * goes.
 */
#include "KorvantUI/framework/NetworkContextMenus.h"

#include "KorvantUI/framework/DialogIF.h"

#include <algorithm>
#include <iterator>

namespace {

// Zero marks a separator inside the lists, so it cannot serve as a command number there.
constexpr unsigned separator = 0;

// 1338: the frame itself.
constexpr unsigned frameMenu[] = {
    34150, separator, 34555, separator, 34181, 34183, 34182, separator, 34200, 34209,
};
// 3292: the selection and the object under the menu.
constexpr unsigned selectionMenu[] = {
    34381,     separator, 34148, 34149, 34382, 34165, separator, 34170,     34169, 34171,
    separator, 34425,     34426, 34427, 34428, 34429, 34430,     separator, 34330, 34331,
};

struct CommandRange {
    unsigned first;
    unsigned last;
};

// The context-menu entries that the frame window hands on as window events.
constexpr CommandRange contextObjectCommands[] = {
    {34381, 34391}, {34394, 34397}, {34400, 34405}, {34421, 34432}, {34476, 34553}, {34627, 34627},
};

// Taking the array by reference lets the compiler deduce its length, so a list can grow without a
// count to maintain.
template <std::size_t n> std::unique_ptr<QMenu> menuOf(const unsigned (&entries)[n]) {
    auto menu = std::make_unique<QMenu>();
    for (const unsigned command : entries) {
        if (command == separator) {
            menu->addSeparator();
            continue;
        }
        const std::u16string* text = DialogIF::LoadString(command);
        // A number without a string still gets its entry, with empty text, so the action's data is
        // there even when the text is not.
        QAction* item = menu->addAction(text ? QString::fromStdU16String(*text) : QString());
        item->setData(command);
    }
    return menu;
}

} // namespace

std::unique_ptr<QMenu> NetworkContextMenus::load(bool selection, bool tuggerTrain) {
    std::unique_ptr<QMenu> menu = selection ? menuOf(selectionMenu) : menuOf(frameMenu);
    // The extra entry is appended to whichever menu was chosen, not just to the selection menu.
    if (tuggerTrain) {
        menu->addSeparator();
        const std::u16string* text = DialogIF::LoadString(tuggerTrainCommand);
        QAction* item = menu->addAction(text ? QString::fromStdU16String(*text) : QString());
        item->setData(tuggerTrainCommand);
    }
    return menu;
}

bool NetworkContextMenus::actsOnContextObject(unsigned command) {
    return std::any_of(std::begin(contextObjectCommands), std::end(contextObjectCommands),
                       [command](const CommandRange& range) {
                           // Both ends belong to the range: 34384 lies in 34381 to 34391 and gives
                           // true, while 34148 and 34555 fall between ranges and give false.
                           return command >= range.first && command <= range.last;
                       });
}
