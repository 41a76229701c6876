// One render-context description of a pipe in a view parameter tree: how its context is to be
// made (buffer configuration and types, on-screen or off-screen and its size), the context it
// holds once made or handed in, and its channels.
#pragma once

#include "Fenstrel/viewparams/JtWinChannParam.h"
#include "Fenstrel/viewparams/JtWinParamList.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtString.h"

#include <cstdint>

class JtWinRCParam : public JtBase {
    JT_DECLARE_TYPE

public:
    using Size = JtFixedVec<unsigned int, 2>;

    static constexpr std::uint32_t noIdentifier = 0xFFFFFFFFu;

    JtWinRCParam();
    JtWinRCParam(const JtWinRCParam& other);
    JtWinRCParam& operator=(const JtWinRCParam&) = delete;

    JtRef<JtBase> _virtualClone() const override;

    // The unsigned setter reports a key outside its table; the other setters and all getters
    // answer false without a report.
    bool setRCParam(std::uint32_t key, std::uint32_t value);
    bool setRCParam(std::uint32_t key, bool value);
    bool setRCParam(std::uint32_t key, const Size& value);
    bool setRCParam(std::uint32_t key, const JtString& value);
    bool setRCParam(std::uint32_t key, JtRenderContext* value);
    bool getRCParam(std::uint32_t key, std::uint32_t& value) const;
    bool getRCParam(std::uint32_t key, bool& value) const;
    bool getRCParam(std::uint32_t key, Size& value) const;
    bool getRCParam(std::uint32_t key, JtString& value) const;
    // The held context, without a counted reference of the caller's.
    bool getRCParam(std::uint32_t key, JtRenderContext*& value) const;

    // Null beyond the channels.
    JtWinChannParam* channParam(std::uint32_t index) const { return channels_.at(index); }
    std::uint32_t numChannels() const { return channels_.count(); }

    bool hasUserDefinedId() const { return userDefinedId_ != noIdentifier; }
    std::uint32_t userDefinedId() const { return userDefinedId_; }
    // Adds copies of the other's channels whose identifiers this one lacks.
    bool merge(const JtWinRCParam& other);
    // Synchronises the paired channels, then takes the other's context and settings.
    bool sync(const JtWinRCParam& other);

    // True once the description holds a context made for it or handed to it.
    bool isCreated() const { return created_; }
    // Its position among all descriptions of the view, written when the view is configured.
    std::uint32_t contextIndex() const { return contextIndex_; }
    void setContextIndex(std::uint32_t index) { contextIndex_ = index; }

    // Creating render contexts.
    // Makes the context described unless the description holds one already: on-screen (not yet
    // bound to a window) with the pipe's identifier, or off-screen from the render-context
    // factory. A description without buffer configuration or types is left as it is. False,
    // reported, when no context could be made.
    bool createRenderContext(std::int32_t pipeUserDefinedId);

protected:
    ~JtWinRCParam() override;

private:
    void dropContext();

    JtRef<JtRenderContext> context_;
    bool created_ = false;
    JtWinParamList<JtWinChannParam> channels_;
    JtString name_{u"RenderContext"};
    std::uint32_t bufferConfig_ = 0;
    std::uint32_t bufferType_ = 0;
    std::uint32_t channelSetting_ = 1;
    std::uint32_t contextIndex_ = 0;
    std::uint32_t userDefinedId_ = noIdentifier;
    std::uint32_t pipeNumber_ = 0xFFFFFFFFu;
    bool option_ = false;
    Size offscreenSize_{0, 0};
    // 0 on-screen; 2 off-screen on a frame-buffer object; any other off-screen without one.
    std::uint32_t creationMode_ = 0;
};
