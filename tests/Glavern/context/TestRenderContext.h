// A render context as the window-system classes make one, without a window: whether it is
// current is a flag the test sets, and it opens the protected operations to the test.
#pragma once

#include "Glavern/context/DaRIRRenderContext.h"

class TestRenderContext : public DaRIRRenderContext {
public:
    TestRenderContext() : DaRIRRenderContext(1030, 976, -1) {}
    // As a window-system class releases its surface: in its own destructor.
    ~TestRenderContext() override { unbind(); }

    bool swapBuffers() override { return true; }
    std::uint32_t numCurrentMultisamples() const override { return 0; }
    bool activateContext() override {
        current = activates;
        return activates;
    }
    bool deactivateContext() override {
        current = false;
        return true;
    }
    bool isContextActive() const override { return current; }
    JtRef<JtRenderContext> _createProtoOffscreenRC(std::uint32_t width,
                                                   std::uint32_t height) const override {
        ++protoRequests;
        protoSize = {width, height};
        return prototype;
    }

    // What binding to a window does for the toolkit.
    void bind() { _registerGOM(true); }
    void askForPrototype() { setWantsProtoOffscreen(true); }
    JtRef<TestRenderContext> copy() const {
        return JtRef<TestRenderContext>(new TestRenderContext(*this));
    }
    void assignFrom(const TestRenderContext& other) { *this = other; }

    using DaRIRRenderContext::_configureCtxImpl;
    using DaRIRRenderContext::_updatePipeID;
    using DaRIRRenderContext::dispName;
    using DaRIRRenderContext::setGAPIExtension;

    bool current = false;
    bool activates = true;
    JtRef<JtRenderContext> prototype;
    mutable int protoRequests = 0;
    mutable std::array<std::uint32_t, 2> protoSize{};

protected:
    TestRenderContext(const TestRenderContext& other) : DaRIRRenderContext(other) {}
    TestRenderContext& operator=(const TestRenderContext& other) {
        DaRIRRenderContext::operator=(other);
        return *this;
    }
};
