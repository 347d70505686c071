/*
 * Unrolls two constant row tables and a generated block of controller entries into one flat array
 * of descriptors, with a parallel array of current values under the same index. Descriptors are
 * written only in the constructor, so the getters read them without a lock. Values change later
 * through relaxed atomics, and controller names, being strings, through a lock. A position is
 * checked before it is used as an index.
 */
#include "MIDI_Engine/DATA_OPER.h"

namespace
{
// The row's place in the table is its k, so reordering rows would shift positions and break the
// header's constants, such as zoneProgramParam = 11.
struct ChannelParamRow
{
    ParamKind kind;
    int ident, minimum, maximum, displayFormat, nameId;
};

// The 16 channel parameters of a zone, by k.
constexpr ChannelParamRow channelParamRows[16] = {
    { ParamKind::FxChainInsert, 84, 0, 8192, 2200, 216 }, // RFU (insert FX chain)
    { ParamKind::Command, 83, 0, 1, 778, 201 },           // Insert Out
    { ParamKind::Command, 100, 0, 1, 778, 202 },          // FX Alloc
    { ParamKind::FxChainAux1, 96, 0, 8192, 2200, 216 },   // RFU (AUX 1 FX chain)
    { ParamKind::Command, 86, 0, 100, 782, 204 },         // Aux 1 Level
    { ParamKind::Command, 95, 0, 1, 778, 205 },           // AUX 1 Out
    { ParamKind::FxChainAux2, 108, 0, 8192, 2200, 216 },  // RFU (AUX 2 FX chain)
    { ParamKind::Command, 87, 0, 120, 118, 207 },         // Aux 2 Level
    { ParamKind::Command, 187, 0, 1, 778, 208 },          // AUX 2 Out
    { ParamKind::Command, 58, -64, 64, 107, 209 },        // Pan
    { ParamKind::Command, 55, -96, 24, 108, 210 },        // Level
    { ParamKind::ZoneProgram, 0, 1, 8191, 2100, 211 },    // Program
    { ParamKind::LocalOnly, 0, 0, 1, 778, 212 },          // Solo
    { ParamKind::LocalOnly, 0, 0, 1, 778, 213 },          // Mute
    { ParamKind::ProgramBank, 0, 0, 31, 744, 215 },       // Program Bank
    { ParamKind::ProgramNumber, 0, 0, 127, 2102, 217 },   // Program No.
};

// Unlike a channel row, it carries a starting value but no ident, since the constructor gives all
// the globals the same one.
struct GlobalRow
{
    ParamKind kind;
    int minimum, maximum, displayFormat, nameId, initialValue;
};

// Positions 2304 to 2313.
constexpr GlobalRow globalRows[10] = {
    { ParamKind::CurrentMulti, 1, 127, 2800, 410, 1 },    // RFU Multi
    { ParamKind::PlayMode, 1, 2, 400, 400, 1 },           // Playing Mode
    { ParamKind::Aux1Override, 1, 2048, 2200, 402, 1 },   // AUX 1 Override
    { ParamKind::Aux1OverrideSwitch, 0, 1, 778, 403, 0 }, // AUX 1 Ovr On/Off
    { ParamKind::Aux1OverrideMod, 0, 255, 0, 404, 0 },    // AUX 1 Ovr Mod
    { ParamKind::Aux2Override, 1, 2048, 2200, 405, 1 },   // AUX 2 Override
    { ParamKind::Aux2OverrideSwitch, 0, 1, 778, 406, 0 }, // AUX 2 Ovr On/Off
    { ParamKind::Aux2OverrideMod, 0, 255, 0, 407, 0 },    // AUX 2 Ovr Mod
    { ParamKind::MultiBank, 0, 31, 744, 409, 1 },         // Multi Bank No
    { ParamKind::MultiNumber, 0, 127, 2800, 408, 1 },     // Multi Prog No
};
} // namespace

DATA_OPER::DATA_OPER()
{
    // Received controllers and channel parameters start at 0, even where the minimum is higher, as
    // for a zone's program (1 to 8191).
    for (auto& v : values)
        v.store (0, std::memory_order_relaxed);

    // p runs on through the three blocks, so their order here fixes the position layout: 256 +
    // 2048 + 10 = 2314.
    int p = 0;
    // Zone 3 with k 11 lands on 3 x 16 + 11 = 59, as channelParamPosition computes it.
    for (int zone = 0; zone < 16; ++zone)
        for (int k = 0; k < 16; ++k)
        {
            const auto& row = channelParamRows[k];
            auto& d = descriptors[(size_t) p++];
            d.subIndex = k;
            d.kind = row.kind;
            d.ident = row.ident;
            d.group = ParamGroup::ChannelParams;
            d.zone = (juce::uint8) zone;
            d.minimum = row.minimum;
            d.maximum = row.maximum;
            d.displayFormat = row.displayFormat;
            d.fixedNameId = row.nameId;
        }

    // Channel 2 with controller 7 lands on 256 + 2 x 128 + 7 = 519.
    for (int channel = 0; channel < 16; ++channel)
        for (int controller = 0; controller < 128; ++controller)
        {
            auto& d = descriptors[(size_t) p++];
            d.subIndex = controller;
            d.kind = ParamKind::ReceivedController;
            d.ident = controller;
            d.group = ParamGroup::ReceivedControllers;
            d.zone = (juce::uint8) channel;
            d.minimum = 0;
            d.maximum = 127;
            d.displayFormat = 0;
            d.fixedNameId = 0;
            // One empty name per position, so that a later set replaces an entry; on a shorter
            // list StringArray would append instead.
            controllerNames.add ({});
        }

    for (int g = 0; g < 10; ++g)
    {
        const auto& row = globalRows[g];
        // Must come before the p++ below, or the value would go to the next position.
        values[(size_t) p].store (row.initialValue, std::memory_order_relaxed);
        auto& d = descriptors[(size_t) p++];
        d.subIndex = g;
        d.kind = row.kind;
        d.ident = 84;
        d.group = ParamGroup::GlobalParams;
        d.zone = 0;
        d.minimum = row.minimum;
        d.maximum = row.maximum;
        d.displayFormat = row.displayFormat;
        d.fixedNameId = row.nameId;
    }

    jassert (p == numPositions);
}

int DATA_OPER::getValue (int position) const noexcept
{
    return isValidPosition (position) ? values[(size_t) position].load (std::memory_order_relaxed) : 0;
}

// The value is stored as given, without clamping to the descriptor's minimum and maximum.
bool DATA_OPER::setValue (int position, int value) noexcept
{
    if (!isValidPosition (position))
        return false;
    values[(size_t) position].store (value, std::memory_order_relaxed);
    return true;
}

int DATA_OPER::getSubIndex (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].subIndex : 0;
}

ParamKind DATA_OPER::getKind (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].kind : ParamKind::LocalOnly;
}

// An invalid position gives 0, the same code as LocalOnly.
int DATA_OPER::getKindCode (int position) const noexcept
{
    return (int) getKind (position);
}

int DATA_OPER::getIdent (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].ident : 0;
}

ParamGroup DATA_OPER::getGroup (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].group : ParamGroup::ChannelParams;
}

// Gives 0 for an invalid position, which is no ParamGroup code, whereas getGroup falls back to
// ChannelParams (15).
int DATA_OPER::getGroupCode (int position) const noexcept
{
    return isValidPosition (position) ? (int) descriptors[(size_t) position].group : 0;
}

// For a received controller this is the channel; globals and invalid positions both give 0, so 0
// alone does not identify the first zone.
int DATA_OPER::getZone (int position) const noexcept
{
    return isValidPosition (position) ? (int) descriptors[(size_t) position].zone : 0;
}

int DATA_OPER::getMinimum (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].minimum : 0;
}

int DATA_OPER::getMaximum (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].maximum : 0;
}

int DATA_OPER::getDisplayFormat (int position) const noexcept
{
    return isValidPosition (position) ? descriptors[(size_t) position].displayFormat : 0;
}

juce::String DATA_OPER::getNameId (int position) const
{
    if (!isValidPosition (position))
        return {};
    const auto& d = descriptors[(size_t) position];
    if (d.group == ParamGroup::ReceivedControllers)
    {
        // The string is copied out while the lock is held, so setControllerName cannot replace it
        // midway. Position 263 reads entry 263 - 256 = 7.
        const juce::ScopedLock sl (nameLock);
        return controllerNames[position - firstReceivedController];
    }
    return juce::String (d.fixedNameId);
}

bool DATA_OPER::setControllerName (int position, const juce::String& name)
{
    // The validity test has to stand first: it keeps the descriptor lookup after it within the
    // array.
    if (!isValidPosition (position) ||
        descriptors[(size_t) position].group != ParamGroup::ReceivedControllers)
        return false;
    const juce::ScopedLock sl (nameLock);
    controllerNames.set (position - firstReceivedController, name);
    return true;
}
