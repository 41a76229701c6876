// The members that the method language reaches on a file link.
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/NwFileLink.h"

namespace {

namespace NwFileLinkMember {
// The ids tie the rows below to the switch in accessFileLinkMember. The spellings of one member in
// several languages share an id, so the switch needs one case for them all.
enum Id : std::int32_t {
    filename = 2,
    embed = 3,
    openFile = 4,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(filename, "Filename", english, dtString).writable(),
    member(filename, "Dateiname", german, dtString).writable(),
    member(embed, "Embed", english, dtBoolean).writable(),
    member(embed, "Einbetten", german, dtBoolean).writable(),
    member(openFile, "openFile", english, dtBoolean).method(),
    member(openFile, "öffneDatei", german, dtBoolean).method(),
    member(openFile, "oeffneDatei", outdated, dtBoolean).method(),
    endOfRows(NwFileLink::members),
};
// clang-format on
} // namespace NwFileLinkMember

} // namespace

constinit MemberTable NwFileLink::members("NwFileLink", NwFileLinkMember::rows);

// The list of the base class is built first and passed on, so that the link's own rows are
// collected together with the inherited ones.
std::unique_ptr<MemberList> NwFileLink::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

bool NwFileLink::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first function serves the ids of this class's rows, the second hands the unchanged request
// to NwIcon.
bool NwFileLink::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessFileLinkMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// True means that the id belongs to this class, not that a value was produced; false is left for
// ids without a case.
bool NwFileLink::accessFileLinkMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwFileLinkMember::filename:
        if (write) {
            // A null string is assigned as an empty name, so setFileName never receives null from
            // here.
            const char* name = request.assigned->getString();
            setFileName(name ? name : "");
        } else {
            result.setString(fileName_.c_str());
            // Set on reading only: 1 when the link has a name of its own, otherwise 0.
            request.ownership = ownName_ ? 1 : 0;
        }
        return true;
    case NwFileLinkMember::embed:
        if (write)
            setEmbed(request.assigned->getBoolean());
        else
            result.setBoolean(embed_);
        return true;
    case NwFileLinkMember::openFile:
        // When access to the computer is refused, no file is opened and this case sets no result,
        // yet the member still counts as handled.
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(openFile());
        return true;
    default:
        return false;
    }
}
