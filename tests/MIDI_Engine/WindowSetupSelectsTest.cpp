// The window's own setup selects are told apart from a select made elsewhere (an arrangement applied,
// the host) by what their parameter events carry, not by the setup's number; and nothing is kept for
// them while no window takes the events.

#include "WireTestSupport.h"

namespace
{
struct SetupEvent
{
    int setup;
    bool fromWindow;
    bool operator== (const SetupEvent& o) const { return setup == o.setup && fromWindow == o.fromWindow; }
};

std::ostream& operator<< (std::ostream& os, const SetupEvent& e)
{
    return os << e.setup << (e.fromWindow ? " (window)" : " (elsewhere)");
}
} // namespace

class WindowSetupSelects : public HubOnWire
{
protected:
    // The setup selects among the parameter events queued, oldest first.
    std::vector<SetupEvent> takeSetupEvents()
    {
        std::vector<SetupEvent> events;
        for (auto word : hub->takeParameterEvents())
            if (getParameterEventPosition (word) == DATA_OPER::currentMultiPosition)
                events.push_back (
                    { getParameterEventValue (word), MidiCntrState::isWindowSetupSelect (word) });
        return events;
    }
};

TEST_F (WindowSetupSelects, EachSelectIsToldApartWhateverItsNumber)
{
    struct Case
    {
        const char* what;
        std::function<void (MidiCntrState&)> selects;
        std::vector<SetupEvent> events;
    };
    const Case cases[] = {
        { "an arrangement's select of 5 still queued when the window selects 5",
          [] (MidiCntrState& h)
          {
              h.sendParameter2304 (5, true);
              h.selectSetupFromWindow (5, true);
          },
          { { 5, false }, { 5, true } } },
        { "the window's select of 5, then an arrangement's of 5",
          [] (MidiCntrState& h)
          {
              h.selectSetupFromWindow (5, false);
              h.sendParameter2304 (5, true);
          },
          { { 5, true }, { 5, false } } },
        { "the highest setup, twice from the window",
          [] (MidiCntrState& h)
          {
              h.selectSetupFromWindow (127, true);
              h.selectSetupFromWindow (127, false);
          },
          { { 127, true }, { 127, true } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        hub->takeParameterEvents();
        c.selects (*hub);
        EXPECT_EQ (takeSetupEvents(), c.events);
    }
}

// The plug-in's editor closed: nobody takes the events. The queue stays bounded, and once a window
// takes events again a select made elsewhere is still taken as such.
TEST_F (WindowSetupSelects, SelectsNobodyTakesDoNotPileUp)
{
    const int selects = MidiCntrState::maxQueuedEvents + 100;
    for (int i = 0; i < selects; ++i)
        hub->selectSetupFromWindow (1 + i % 127, false);
    EXPECT_GT (hub->getNumDroppedParameterEvents(), 0);
    EXPECT_LE (hub->takeParameterEvents().size(), MidiCntrState::maxQueuedEvents);

    hub->sendParameter2304 (5, false);
    EXPECT_EQ (takeSetupEvents(), (std::vector<SetupEvent>{ { 5, false } }));
}
