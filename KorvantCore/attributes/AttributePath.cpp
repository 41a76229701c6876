/*
 * Turns a dotted column name into an object, a member and an optional second member, then reads or
 * writes through them. resolve tries the longest object path first, then drops its last name, and
 * hands what still names no object to failureTarget; text that is no object path becomes a member
 * of the row itself. access takes the resulting Target and sends one request through accessOnce,
 * or two when the member carries an index in parentheses and a second member follows. Target holds
 * a raw pointer and owns nothing.
 */
#include "KorvantCore/attributes/AttributePath.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <charconv>
#include <utility>

namespace {

// Text that is no path and a path that leads nowhere both give null, so callers need only one
// test.
NwObj* objectNamed(const PathVar& path, NwObj& row) {
    return path.kind() == PathVar::kindPath ? path.resolveObject(&row) : nullptr;
}

bool isFailures(std::string_view name) {
    return name == "Failures" || name == "Störungen";
}

// A path that names no object but runs through "Failures" of an object (the row's when no
// names stand before it) names one of that object's failures, reached through "Failures" with
// the failure's name and members behind it.
std::optional<AttributePath::Target> failureTarget(std::string_view remaining, NwObj& row,
                                                   const std::string& members) {
    // Without a dot the whole text is the last name and the owner is empty: "P.Failures" splits
    // into "P" and "Failures", "Failures" into "" and "Failures".
    const auto splitLast = [](std::string_view path) {
        const std::size_t dot = path.rfind('.');
        return dot == std::string_view::npos ? std::pair{std::string_view(), path}
                                             : std::pair{path.substr(0, dot), path.substr(dot + 1)};
    };
    // For "P.Failures.F.Start.Value" resolve passes "P.Failures.F" and members "Start.Value"; the
    // result is object P, member "Failures" and rest "F.Start.Value".
    auto [owner, last] = splitLast(remaining);
    std::string rest = members;
    if (!isFailures(last)) {
        const auto [beforeFailures, failures] = splitLast(owner);
        if (!isFailures(failures))
            return std::nullopt;
        // The failure's name moves into the rest before `last` is overwritten below.
        rest = std::string(last) + "." + members;
        owner = beforeFailures;
        last = failures;
    }
    NwObj* holder = &row;
    if (!owner.empty()) {
        PathVar path;
        path.assignText(std::string(owner).c_str());
        holder = objectNamed(path, row);
    }
    if (!holder)
        return std::nullopt;
    return AttributePath::Target{holder, std::string(last), std::move(rest)};
}

bool accessOnce(TolvaneObject& object, const ZYQ_TableString& name, const char* rest,
                TransientObject* argument, bool write, TransientObject& value) {
    // On a write the answer lands in this local, so the caller's `value` stays the assigned input
    // and an error answer still counts as failure.
    TransientObject read;
    MemberAccess request;
    request.name = name.getEntry();
    request.rest = rest;
    if (argument) {
        request.arguments = &argument;
        request.argumentCount = 1;
    }
    if (write) {
        request.mode = MemberAccess::assignment;
        request.assigned = &value;
        request.result = &read;
        return object.accessMember(request) && read.getKind() != TransientObject::kindError;
    }
    request.result = &value;
    return object.accessMember(request) && value.getKind() != TransientObject::kindError;
}

bool holdsMembers(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindObject:
    case TransientObject::kindAccess:
    case TransientObject::kindList:
    case TransientObject::kindListVar:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<AttributePath::Target> AttributePath::resolve(NwObj& row, std::string_view name) {
    if (name.empty())
        return std::nullopt;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return Target{&row, std::string(name), {}};
    const std::string before(name.substr(0, dot));
    std::string after(name.substr(dot + 1));
    PathVar path;
    path.assignText(before.c_str());
    // The whole prefix is tried before popLastName, which shortens `path` in place; the later
    // lookup depends on that order.
    if (NwObj* holder = objectNamed(path, row))
        return Target{holder, std::move(after), {}};
    ZYQ_TableString last;
    if (path.kind() == PathVar::kindPath && path.popLastName(last)) {
        if (NwObj* holder = objectNamed(path, row))
            return Target{holder, last.getEntry()->getText(), std::move(after)};
        return failureTarget(path.getPath().value_or(""), row,
                             std::string(last.getEntry()->getText()) + "." + after);
    }
    return Target{&row, before, std::move(after)};
}

bool AttributePath::access(bool write, const Target& target, TransientObject& value) {
    if (!target.object)
        return false;
    const char* second = target.second.empty() ? nullptr : target.second.c_str();
    const std::size_t open = target.member.find('(');
    if (open == std::string::npos)
        return accessOnce(*target.object, ZYQ_TableString(target.member.c_str()), second, nullptr,
                          write, value);
    const ZYQ_TableString member(target.member.substr(0, open).c_str());
    TransientObject argument;
    TransientObject* given = nullptr;
    const std::size_t close = target.member.find(')', open);
    if (close != std::string::npos) {
        std::int32_t index = 0;
        const char* first = target.member.data() + open + 1;
        // "T(3)" passes 3; text that starts with no integer leaves the index at 0. Without a ")"
        // no argument is passed.
        std::from_chars(first, target.member.data() + close, index);
        argument.setInteger(index);
        given = &argument;
    }
    // An indexed member on its own can only be read.
    if (!second)
        return !write && accessOnce(*target.object, member, nullptr, given, false, value);
    // The indexed member is always read, even for a write; `write` applies only to the second
    // member on the object found. Plain values such as numbers stop at holdsMembers.
    TransientObject indexed;
    if (!accessOnce(*target.object, member, nullptr, given, false, indexed) ||
        !holdsMembers(indexed))
        return false;
    TolvaneObject* inner = indexed.getTargetInContext();
    return inner && accessOnce(*inner, ZYQ_TableString(second), nullptr, nullptr, write, value);
}
