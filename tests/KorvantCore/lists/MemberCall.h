// One member request on a list as the method language makes it: a name (none for index
// access), arguments added one by one, a read or an assignment; the error number comes back.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <gtest/gtest.h>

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
        const std::int32_t values[4] = {column1, row1, column2, row2};
        for (int i = 0; i < 4; ++i)
            bounds_[i].setInteger(values[i]);
        TransientObject* const bounds[4] = {&bounds_[0], &bounds_[1], &bounds_[2], &bounds_[3]};
        next().setListRange(bounds);
        return *this;
    }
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

    std::uint32_t assignFlag(List& target, bool flag) {
        assigned_.setBoolean(flag);
        access_.mode = MemberAccess::assignment;
        access_.assigned = &assigned_;
        return on(target);
    }

    TransientObject result;

private:
    TransientObject& next() {
        arguments_.push_back(std::make_unique<TransientObject>());
        return *arguments_.back();
    }

    ZYQ_TableString name_;
    MemberAccess access_;
    std::vector<std::unique_ptr<TransientObject>> arguments_;
    std::vector<TransientObject*> pointers_;
    TransientObject bounds_[4];
    TransientObject assigned_;
};
