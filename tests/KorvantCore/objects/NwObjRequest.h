// A member-access request as the method language hands it to an object: the member's name, the
// arguments or the assigned value, and the result, all owned by the request.
#pragma once

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NwObjRequest {
public:
    explicit NwObjRequest(const char* member);
    NwObjRequest(const NwObjRequest&) = delete;
    NwObjRequest& operator=(const NwObjRequest&) = delete;

    NwObjRequest& integer(std::int32_t value);
    NwObjRequest& real(double value);
    NwObjRequest& boolean(bool value);
    NwObjRequest& text(const char* value);
    NwObjRequest& object(NwObj* value);
    // A list or table value.
    NwObjRequest& list(List* value);
    // Any value, copied (an array, say).
    NwObjRequest& value(const TransientObject& value);
    NwObjRequest& rest(const char* path);

    // A read, or a call with the values given as arguments; answers whether it was handled.
    bool call(NwObj& target);
    // An assignment of the one value given.
    bool assign(NwObj& target);

    const TransientObject& result() const { return result_; }
    std::uint32_t error() const { return result_.getErrorNumber(); }
    std::string errorText() const;
    std::int32_t ownership() const { return access_.ownership; }

private:
    TransientObject& append();

    ZYQ_TableString name_;
    TransientObject result_;
    std::vector<std::unique_ptr<TransientObject>> values_;
    std::vector<TransientObject*> arguments_;
    MemberAccess access_;
};
