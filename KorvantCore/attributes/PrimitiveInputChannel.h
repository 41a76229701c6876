// An input channel that hands its owner only real changes of a plain value: a notice that
// leaves the value as it was reaches nobody, and a value that is no plain one (a list, a time
// sequence) is read as empty with one warning per expression. A polled channel whose text names
// nothing becomes a formula channel: the text is then evaluated as a formula on each request.
#pragma once

#include "KorvantCore/attributes/InputChannel.h"

class KORVANT_CORE_API PrimitiveInputChannel : public InputChannel {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static constexpr std::uint32_t notPrimitiveMessage = 8465;

    PrimitiveInputChannel(Object* owner, NwObj* context);
    ~PrimitiveInputChannel() override;

    // The formula channel's record while the channel evaluates a formula.
    const XQHRuntimeClass* getClass() const override;
    std::size_t dataMemUsage() const override;

    bool setExpression(const char* text, bool polled) override;
    // The text becomes a formula; false, and the compiler's message kept as the value's error,
    // when it does not compile.
    bool setFormula(const char* text);
    bool isFormula() const { return formula_ != nullptr; }
    // After the model's methods or objects may have changed: a formula compiles anew, an
    // unconnected path tries again.
    void refresh();
    // The value for the owner.
    const TransientObject& channelValue();

protected:
    void valueChanged() override;

private:
    void clearState();
    void makeFormula();
    const TransientObject& formulaValue();
    bool isPrimitive(const TransientObject& value) const;

    TransientObject value_;
    std::string compileError_;
};
