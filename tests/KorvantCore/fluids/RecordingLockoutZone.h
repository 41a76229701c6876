// A lockout zone that only writes down what its members' lists ask of it, one word a call:
// "<zone> enter <member>", "<zone> leave <member>", "<zone> remove <member>", "<zone> letGo
// <member>".
#pragma once

#include "KorvantCore/infoflow/ILockoutZone.h"
#include "KorvantCore/objects/NwObj.h"

#include <string>

class RecordingLockoutZone : public ILockoutZone {
public:
    RecordingLockoutZone(std::string name, int mode, bool active, std::string& log)
        : name_(std::move(name)), mode_(mode), active_(active), log_(log) {}

    int stopMode() const override { return mode_; }
    bool isActive() const override { return active_; }
    bool holdsStopOn(const NwObj&) const override { return false; }
    void enter(NwObj& cause) override { note("enter", cause); }
    void leave(NwObj& member) override { note("leave", member); }
    void removeMember(NwObj& member) override { note("remove", member); }
    void letMemberGo(NwObj& member) override { note("letGo", member); }

private:
    void note(const char* what, NwObj& object) {
        log_ += name_ + " " + what + " " + object.getName() + ";";
    }

    std::string name_;
    int mode_;
    bool active_;
    std::string& log_;
};
