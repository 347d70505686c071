#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// How a parameter position is applied and sent.
enum class ParamKind : int
{
    LocalOnly = 0,
    Command = 1,
    ZoneProgram = 2,
    CurrentMulti = 3,
    PlayMode = 5,
    Aux1Override = 6,
    Aux2Override = 7,
    Aux1OverrideSwitch = 8,
    Aux2OverrideSwitch = 9,
    Aux1OverrideMod = 10,
    Aux2OverrideMod = 11,
    FxChainInsert = 12,
    FxChainAux1 = 13,
    FxChainAux2 = 14,
    ReceivedController = 18,
    ProgramBank = 20,
    ProgramNumber = 21,
    MultiBank = 22,
    MultiNumber = 23
};

enum class ParamGroup : int
{
    ChannelParams = 15,
    ReceivedControllers = 17,
    GlobalParams = 19
};

// The parameter table: the current value of every parameter position and its fixed descriptor.
//   0-255      zone x 16 + k: the 16 channel parameters of each zone (k 11 = the zone's program)
//   256-2303   256 + channel x 128 + controller: the value last received for each controller
//   2304-2313  the global values
// Every accessor refuses a position outside 0..2313: reads give 0 (or an empty name), writes
// change nothing and return false. Values are atomic, so any thread may read them; the controller
// names are guarded by a lock.
class DATA_OPER
{
public:
    static constexpr int numPositions = 2314;
    static constexpr int numChannelParams = 256;
    static constexpr int firstReceivedController = 256;
    static constexpr int firstGlobal = 2304;

    // Positions of the channel parameters within a zone, and of the globals.
    static constexpr int zoneProgramParam = 11;
    // The FX chain of each of the channel's three slots: the insert, AUX 1 and AUX 2.
    static constexpr int insertChainParam = 0, aux1ChainParam = 3, aux2ChainParam = 6;
    static constexpr int aux1SendParam = 4, aux2SendParam = 7;
    static constexpr int currentMultiPosition = 2304;
    static constexpr int playModePosition = 2305;
    static constexpr int multiBankPosition = 2312;
    static constexpr int multiNumberPosition = 2313;

    DATA_OPER();

    static constexpr bool isValidPosition (int position) noexcept
    {
        return position >= 0 && position < numPositions;
    }
    static constexpr int channelParamPosition (int zone, int k) noexcept { return zone * 16 + k; }
    static constexpr int receivedControllerPosition (int channel, int controller) noexcept
    {
        return firstReceivedController + channel * 128 + controller;
    }

    int getValue (int position) const noexcept;
    bool setValue (int position, int value) noexcept;

    int getSubIndex (int position) const noexcept;
    ParamKind getKind (int position) const noexcept;
    int getKindCode (int position) const noexcept;
    int getIdent (int position) const noexcept;
    ParamGroup getGroup (int position) const noexcept;
    int getGroupCode (int position) const noexcept;
    int getZone (int position) const noexcept;
    int getMinimum (int position) const noexcept;
    int getMaximum (int position) const noexcept;
    int getDisplayFormat (int position) const noexcept;

    // A decimal name id for channel parameters and globals; for a received controller the name
    // of the parameter assigned to it, empty while none is.
    juce::String getNameId (int position) const;

    // Only the received-controller positions take a new name; false for any other position.
    bool setControllerName (int position, const juce::String& name);

private:
    struct Descriptor
    {
        int subIndex = 0;
        ParamKind kind = ParamKind::LocalOnly;
        int ident = 0;
        ParamGroup group = ParamGroup::ChannelParams;
        juce::uint8 zone = 0;
        int minimum = 0;
        int maximum = 1;
        int displayFormat = 0;
        int fixedNameId = 0; // channel parameters and globals
    };

    std::array<std::atomic<int>, numPositions> values;
    std::array<Descriptor, numPositions> descriptors;
    juce::StringArray controllerNames; // 2048 entries, one per received-controller position
    juce::CriticalSection nameLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DATA_OPER)
};
