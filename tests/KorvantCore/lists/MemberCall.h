// One member request on a list as the method language makes it: a name (none for index
// access), arguments added one by one, a read or an assignment; the error number comes back.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

class MemberCall {
public:
    explicit MemberCall(const char* member) : name_(member ? member : "") {
        access_.name = member ? name_.getEntry() : nullptr;
        access_.result = &result;
    }
    MemberCall& integer(std::int32_t number) {
        next().setInteger(number);
        return *this;
    }
    MemberCall& real(double number) {
        next().setNumber(TransientObject::kindReal, number);
        return *this;
    }
    MemberCall& text(const char* text) {
        next().setString(text);
        return *this;
    }
    MemberCall& flag(bool value) {
        next().setBoolean(value);
        return *this;
    }
    MemberCall& none() {
        next().setVoid();
        return *this;
    }
    MemberCall& list(List& list) {
        next().setList(&list);
        return *this;
    }
    MemberCall& range(std::int32_t column1, std::int32_t row1, std::int32_t column2,
                      std::int32_t row2) {
        return bounded({column1, row1, column2, row2}, {true, true, true, true});
    }
    // A range of two bounds, as {from}..{to} gives it: rows of a one-column list.
    MemberCall& span(std::int32_t from, std::int32_t to) {
        return bounded({from, 0, to, 0}, {true, false, true, false});
    }
    // An argument added before, to be marked as the caller's variable or read back.
    TransientObject& argument(std::size_t index) { return *arguments_.at(index); }
    // Performs the request; answers the error number of the result (0 without error).
    std::uint32_t on(List& target) { return onVariable(target); }
    // The same on any object; the request must be answered.
    std::uint32_t onVariable(TolvaneObject& target) {
        EXPECT_TRUE(answers(target));
        return result.getErrorNumber();
    }
    // Whether the object answers the request.
    bool answers(TolvaneObject& target) {
        pointers_.clear();
        for (auto& argument : arguments_)
            pointers_.push_back(argument.get());
        access_.arguments = pointers_.data();
        access_.argumentCount = static_cast<std::int32_t>(pointers_.size());
        return target.accessMember(access_);
    }
    std::uint32_t assign(List& target, std::int32_t number) {
        assigned_.setInteger(number);
        access_.mode = MemberAccess::assignment;
        access_.assigned = &assigned_;
        return on(target);
    }

    std::uint32_t assignText(List& target, const char* text) {
        assigned_.setString(text);
        access_.mode = MemberAccess::assignment;
        access_.assigned = &assigned_;
        return on(target);
    }

    std::uint32_t assignValue(List& target, const TransientObject& value) {
        assigned_.assign(value);
        access_.mode = MemberAccess::assignment;
        access_.assigned = &assigned_;
        return on(target);
    }

    std::uint32_t assignFlag(List& target, bool flag) {
        assigned_.setBoolean(flag);
        access_.mode = MemberAccess::assignment;
        access_.assigned = &assigned_;
        return on(target);
    }

    TransientObject result;

private:
    // The range owns its bounds: pooled temporaries that it gives back.
    MemberCall& bounded(std::array<std::int32_t, 4> values, std::array<bool, 4> present) {
        TransientObject* bounds[4] = {};
        for (int i = 0; i < 4; ++i)
            if (present[i]) {
                bounds[i] = TransientObject::allocate();
                bounds[i]->setInteger(values[i]);
            }
        next().setListRange(bounds);
        return *this;
    }
    TransientObject& next() {
        arguments_.push_back(std::make_unique<TransientObject>());
        return *arguments_.back();
    }

    ZYQ_TableString name_;
    MemberAccess access_;
    std::vector<std::unique_ptr<TransientObject>> arguments_;
    std::vector<TransientObject*> pointers_;
    TransientObject assigned_;
};
