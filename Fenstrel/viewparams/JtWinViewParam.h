// The view parameter tree: how one toolkit view is spread over pipes, render-context
// descriptions and channels before its contexts exist. A client builds and edits the whole tree
// through the keyed setters and getters of the view, naming a node by its position in each list
// (pipe, description and channel index, from 0). Trees copy deeply (sharing the render contexts
// the descriptions hold), and merge and synchronise with each other by the user-defined
// identifiers of their nodes.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "Fenstrel/viewparams/JtWinParamList.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtString.h"

#include <cstdint>

class JtRenderContext;
class JtView;
class JtWinChannParam;
class JtWinPipeParam;
class JtWinRCParam;

class FENSTREL_API JtWinViewParam : public JtBase {
    JT_DECLARE_TYPE

public:
    using Size = JtFixedVec<unsigned int, 2>;
    using Pair = JtFixedVec<float, 2>;
    using Quad = JtFixedVec<float, 4>;
    using IntQuad = JtFixedVec<int, 4>;
    using Matrix = JtSquareMatrix<float, 4>;

    JtWinViewParam();
    // A deep copy: every pipe, description and channel duplicated, the render contexts shared.
    JtWinViewParam(const JtWinViewParam& other);
    // Takes the other's version and name and its very pipes: both views then show one tree
    // below them.
    JtWinViewParam& operator=(const JtWinViewParam& other);

    // The factory's way to make a view; the object is not held yet.
    static JtBase* createInstance();
    // Registers the view's type record with the toolkit factory, and takes it back.
    static void constructType();
    static void destructType();

    JtRef<JtBase> _virtualClone() const override;
    JtRef<JtWinViewParam> _clone() const;
    // A new deep copy that nobody holds yet: the caller takes it over.
    bool clone(JtWinViewParam*& copy) const;
    // Adds the other's pipes, descriptions and channels that this tree lacks, pairing them by
    // their identifiers; changes no other value.
    bool merge(const JtWinViewParam* other);
    // Takes the other's values into the paired nodes of this tree; adds nothing.
    bool sync(const JtWinViewParam* other);

    bool isValid() const { return true; }

    // A missing pipe, description or channel answers false without a report; so do a key of
    // another type and every getter's unknown key. Only the unsigned setters of the view, a pipe
    // and a description report a key outside their tables.
    bool setViewParam(std::uint32_t key, std::uint32_t value);
    bool setViewParam(std::uint32_t key, const JtString& value);
    bool getViewParam(std::uint32_t key, std::uint32_t& value) const;
    bool getViewParam(std::uint32_t key, JtString& value) const;

    bool setPipeParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t value);
    bool setPipeParam(std::uint32_t key, std::uint32_t pipe, const JtString& value);
    bool getPipeParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t& value) const;
    bool getPipeParam(std::uint32_t key, std::uint32_t pipe, JtString& value) const;

    bool setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, bool value);
    bool setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, std::uint32_t value);
    bool setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, const Size& value);
    bool setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, const JtString& value);
    bool setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                    JtRenderContext* value);
    bool getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, bool& value) const;
    bool getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                    std::uint32_t& value) const;
    bool getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, Size& value) const;
    bool getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc, JtString& value) const;
    // The held context, without a counted reference of the caller's.
    bool getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                    JtRenderContext*& value) const;

    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, std::uint32_t value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, const JtString& value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, const Pair& value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, const Quad& value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, const IntQuad& value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, float value);
    bool setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, const Matrix& value);
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, std::uint32_t& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, JtString& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, Pair& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, Quad& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, IntQuad& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, float& value) const;
    bool getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,
                         std::uint32_t channel, Matrix& value) const;

    // Adds a pipe at the end, and a description with a channel to pipe 0 and its first
    // description.
    bool setDefaultParam();

    // Creating render contexts.
    // The missing contexts of every pipe; false, reported, at the first pipe that fails.
    bool createRenderContexts();

    // Configuring a view.
    // Creates the tree's missing contexts, gives the view's camera one channel for each channel
    // of the tree (the view lets go of those it loses), binds each channel to its description's
    // context and passes it the channel's settings; when the camera's channel count changed, the
    // background of channel 0's context spreads to the other channels' contexts. False, reported,
    // for a null view or tree, or contexts that cannot be made; the view is then untouched.
    static bool configure(JtView* view, JtWinViewParam* tree);

protected:
    ~JtWinViewParam() override;

private:
    // Reads the tree in order, as configuring a view does.
    friend class JtWinViewChannels;

    JtWinRCParam* rcParamAt(std::uint32_t pipe, std::uint32_t rc) const;
    JtWinChannParam* channParamAt(std::uint32_t pipe, std::uint32_t rc,
                                  std::uint32_t channel) const;

    std::uint32_t version_ = 0;
    JtString name_{u"View"};
    JtWinParamList<JtWinPipeParam> _vpPipeParams;
};
