#pragma once

#include <juce_core/juce_core.h>

#include <array>

class DATA_OPER;

// Which controller numbers each MIDI channel's program has assigned, in four lists by the
// sub-system of the assigned parameter: "Synth", "Prg Insert", "Aux 1" and "Aux 2". The hub empties a
// channel's lists and refills them whenever the channel's program or one of its FX chains changes;
// every entry added also names the received-controller position of its controller in the parameter
// table and gives it the row's value. The program-mode main page reads the lists up to their counts.
//
// A channel outside 0..15, a controller outside 0..127, a full list or a position that is not a
// received controller's adds nothing.
class VP_HolderClass
{
public:
    static constexpr int numChannels = 16;
    static constexpr int entriesPerChannel = 128;

    VP_HolderClass();

    void addSynthEntry (int channel, int controller, int value, const juce::String& name, DATA_OPER& table,
                        int basePosition);
    void addPrgInsertEntry (int channel, int controller, int value, const juce::String& name,
                            DATA_OPER& table, int basePosition);
    void addAux1Entry (int channel, int controller, int value, const juce::String& name, DATA_OPER& table,
                       int basePosition);
    void addAux2Entry (int channel, int controller, int value, const juce::String& name, DATA_OPER& table,
                       int basePosition);

    // The controller number of entry n of a list; 0 outside the table. Entries at or past the count
    // hold what an earlier fill left there.
    int getSynthEntry (int channel, int n) const;
    int getPrgInsertEntry (int channel, int n) const;
    int getAux1Entry (int channel, int n) const;
    int getAux2Entry (int channel, int n) const;

    int getSynthCount (int channel) const;
    int getPrgInsertCount (int channel) const;
    int getAux1Count (int channel) const;
    int getAux2Count (int channel) const;

    // Sets the channel's four counts to 0; the entries stay.
    void resetChannel (int channel);

private:
    struct List
    {
        std::array<juce::int16, numChannels> counts{}; // 0 to 128
        std::array<juce::int8, numChannels * entriesPerChannel> entries{};
    };

    static void add (List& list, int channel, int controller, int value, const juce::String& name,
                     DATA_OPER& table, int basePosition);
    static int entry (const List& list, int channel, int n);
    static int count (const List& list, int channel);

    List synth, prgInsert, aux1, aux2;
};
