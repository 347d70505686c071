#pragma once

// The setup editor in a window over the simulated instrument, pressed through the window's peer as
// the player presses it. The instrument holds a setup of the fixture's four zones, which the edit
// buffer holds too at the start; it answers a zone request with that zone's block on its own
// thread and leaves the other setup requests unanswered, so what a page shows after a zone button
// is what the edit buffer holds until a test sends the instrument's data itself.

#include "SetupEditTestSupport.h"
#include "SetupZoneBlocks.h"

#include "instrument/MakerProtocol.h"
#include "setup_edit/SetupEdit.h"
#include "widgets/GvtBut.h"

#include <string>

namespace setupwindow
{
constexpr int setupClass = maker::messageClass::setup;

// Where two blocks first differ, as "byte i: a / b"; empty when they are the same.
inline std::string firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    if (a == b)
        return {};
    size_t i = 0;
    while (i < a.getSize() && i < b.getSize() && a[i] == b[i])
        ++i;
    const auto at = [i] (const juce::MemoryBlock& m)
    { return i < m.getSize() ? std::to_string ((int) (juce::uint8) m[i]) : std::string ("end"); };
    return "byte " + std::to_string (i) + ": " + at (a) + " / " + at (b);
}
} // namespace setupwindow

class SetupEditorWindow : public SetupPagesOnWire
{
protected:
    // The setup the instrument holds; the edit buffer starts with it too.
    virtual testutil::SetupImage instrumentSetup() const = 0;
    // Zone z's block as the instrument sends it, on the instrument's thread.
    virtual juce::MemoryBlock zoneAsSent (int zone) const { return instrumentZones[(size_t) zone]; }

    void SetUp() override
    {
        QJ7_SKIP_WITHOUT_DISPLAY();
        SetupPagesOnWire::SetUp();
        if (HasFatalFailure())
            return;
        const auto setup = instrumentSetup();
        for (int z = 0; z < zones; ++z)
            instrumentZones.push_back (setupwindow::zoneBlockOf (setup.record, z));
        loadBuffer (setup.record);
        instrument->setResponder (setupwindow::setupClass, [this] (const Bytes& m) { return answer (m); });

        shell = std::make_unique<SetupEdit> (*hub);
        shell->showPanel (0, 0, 64, 1024, 684);
        window = std::make_unique<widgettest::OnDesktop> (*shell);
        settle();
    }

    void TearDown() override
    {
        window.reset();
        shell.reset();
        SetupPagesOnWire::TearDown();
    }

    // Whether SetUp got as far as the open editor (it is skipped without a display).
    bool isOpen() const { return window != nullptr && !HasFatalFailure(); }

    std::vector<Bytes> answer (const Bytes& m) const
    {
        const int kind = m[9], zone = m[10];
        if (kind != maker::setupKind::zone || zone >= zones)
            return {};
        return { testutil::SimulatedInstrument::blockAnswer (
            setupwindow::setupClass, 0, maker::setupKind::zone, zone, zoneAsSent (zone)) };
    }

    void loadBuffer (const juce::MemoryBlock& record)
    {
        buffer().loadRecord (record);
        ASSERT_EQ (buffer().indexZones(), zones);
    }

    void settle()
    {
        EXPECT_TRUE (untilAtRest (hub.get(), *instrument)) << "the program did not come to rest";
    }

    // --- the player's hand, through the window's peer ---------------------------------------------

    void click (juce::Component& target, juce::Point<int> at)
    {
        ASSERT_TRUE (testutil::clickThroughPeer (target, at)) << "not on the screen";
        settle();
    }
    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    // Dragged by pixels: up for a positive number, down for a negative one.
    void dragUp (juce::Component& target, int pixels)
    {
        const auto from = target.getLocalBounds().getCentre();
        const auto to = from.translated (0, -pixels);
        ASSERT_TRUE (testutil::sendThroughPeer (
            target, { { from, false, 0 }, { from, true, 10 }, { to, true, 40 }, { to, false, 60 } }))
            << "not on the screen";
        settle();
    }

    void clickPageButton (int type)
    {
        for (int k = 0; k < SetupEdit::numPageButtons; ++k)
            if (SetupEdit::pageTypeOfButton (k) == type)
                click (shell->getPageButton (k));
    }

    std::vector<juce::MemoryBlock> zoneBlocks()
    {
        std::vector<juce::MemoryBlock> blocks ((size_t) zones);
        for (int z = 0; z < zones; ++z)
            buffer().getZoneBlock (z, blocks[(size_t) z]);
        return blocks;
    }

    // What the instrument holds, written before its answers start.
    std::vector<juce::MemoryBlock> instrumentZones;
    std::unique_ptr<SetupEdit> shell;
    std::unique_ptr<widgettest::OnDesktop> window;
};
