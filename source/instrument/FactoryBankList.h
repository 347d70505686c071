#pragma once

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
    { 168, 1, 8192, "factory_arp.dat" },   { 103, 1, 132, "factory_intt.dat" },
    { 163, 1, 8192, "factory_pats.dat" },  { 164, 1, 8192, "factory_patv.dat" },
    { 133, 1, 8192, "factory_keym.dat" },  { 156, 1, 8192, "factory_fxc.dat" },
    { 160, 1, 8192, "factory_infom.dat" }, { 155, 1, 8192, "factory_multi.dat" },
    { 138, 1, 8192, "factory_prog.dat" },
};
} // namespace FactoryBankList
