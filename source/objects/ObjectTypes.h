#pragma once

// The instrument's object type codes: the number by which transfer messages, bank frames, cache
// files and event words name a kind of object. The bank classes carry theirs as typeCode.
namespace objtype
{
constexpr int intonationTable = 103;
constexpr int song = 112;
constexpr int keyMap = 133;
constexpr int program = 138;
constexpr int algorithm = 149;
constexpr int fxPreset = 151;
constexpr int setup = 155;
constexpr int fxChain = 156;
constexpr int sample = 158;
constexpr int multiInfo = 160;
constexpr int shiftPattern = 163;
constexpr int velocityPattern = 164;
constexpr int arpeggiator = 168;
constexpr int ccs = 174; // the objects of the "CCS *Dat*" bank
} // namespace objtype
