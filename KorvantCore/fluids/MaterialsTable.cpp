#include "KorvantCore/fluids/MaterialsTable.h"

#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::uint32_t fluidErrorFrame = 9679;
// The two tank messages name the tank themselves and are not wrapped.
constexpr std::uint32_t fullTankMessage = 9676;
constexpr std::uint32_t emptyTankMessage = 9684;

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or("");
}

bool isRunning(const NwObj& object) {
    return object.getEventCtl() != nullptr;
}

bool readNumber(const TransientObject& cell, double& value) {
    if (cell.getKind() == TransientObject::kindInteger) {
        value = cell.getInteger();
        return true;
    }
    if (cell.getKind() == TransientObject::kindReal) {
        value = cell.getNumber();
        return true;
    }
    return false;
}

} // namespace

Table* MaterialsTable::resolve(NwObj& object, const PathVar* path) {
    if (!path || path->isVoid())
        return nullptr;
    NwObj* named = path->resolveObject(object.location() ? object.location() : &object);
    if (!named)
        return nullptr;
    if (auto* node = dynamic_cast<ListNode*>(named))
        return dynamic_cast<Table*>(node->getCarrier());
    return nullptr;
}

bool MaterialsTable::lookUp(NwObj& object, const PathVar* path, const char* name, Material& found) {
    Table* table = resolve(object, path);
    if (!table) {
        if (isRunning(object)) {
            char text[512] = {};
            if (path)
                path->copyPathText(text, sizeof text);
            const std::string where = pathOf(object);
            ResMessage::loadUtf8With2(notATableMessage, MsgArg::fromString(where.c_str()),
                                      MsgArg::fromString(text))
                .reportErrorUtf8();
        }
        return false;
    }
    TransientObject cell;
    for (std::int32_t row = 1; row <= table->lastUsedRow(); ++row) {
        table->getCell(1, row, cell);
        if (cell.getKind() != TransientObject::kindString || !cell.getString() ||
            compareNamesNoCase(cell.getString(), name ? name : "") != 0)
            continue;
        double color = 0;
        TransientObject colorCell;
        table->getCell(3, row, colorCell);
        table->getCell(2, row, cell);
        const bool numbers = readNumber(colorCell, color) && readNumber(cell, found.density) &&
                             color >= std::numeric_limits<std::int32_t>::min() &&
                             color <= std::numeric_limits<std::int32_t>::max();
        if (!numbers) {
            if (isRunning(object))
                reportFluidError(object, tableFormatMessage);
            return false;
        }
        // A real colour is cut to its whole part.
        found.color = static_cast<std::uint32_t>(static_cast<std::int32_t>(color));
        return true;
    }
    if (isRunning(object))
        reportFluidError(object, materialMissingMessage);
    return false;
}

void reportFluidError(NwObj& object, std::uint32_t text) {
    const std::string where = pathOf(object);
    if (text == fullTankMessage || text == emptyTankMessage) {
        ResMessage::loadUtf8With1(text, MsgArg::fromString(where.c_str())).reportErrorUtf8();
        return;
    }
    const std::string inner = ResMessage::loadUtf8(text).formatUtf8();
    ResMessage::loadUtf8With2(fluidErrorFrame, MsgArg::fromString(where.c_str()),
                              MsgArg::fromString(inner.c_str()))
        .reportErrorUtf8();
}
