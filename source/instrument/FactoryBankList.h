#pragma once

#include "objects/ObjectTypes.h"

// The factory banks the program carries: type code, the range of object numbers that has a frame,
// and the name of the file the build writes them to.
namespace FactoryBankList
{
struct Bank
{
    int typeCode;
    int firstNumber;
    int lastNumber;
    const char* fileName;
};

inline constexpr Bank banks[] = {
    { objtype::arpeggiator, 1, 8192, "factory_arp.dat" },
    { objtype::intonationTable, 1, 132, "factory_intt.dat" },
    { objtype::shiftPattern, 1, 8192, "factory_pats.dat" },
    { objtype::velocityPattern, 1, 8192, "factory_patv.dat" },
    { objtype::keyMap, 1, 8192, "factory_keym.dat" },
    { objtype::fxChain, 1, 8192, "factory_fxc.dat" },
    { objtype::multiInfo, 1, 8192, "factory_infom.dat" },
    { objtype::setup, 1, 8192, "factory_multi.dat" },
    { objtype::program, 1, 8192, "factory_prog.dat" },
};
} // namespace FactoryBankList
