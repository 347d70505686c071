/*
 * Binds programData and its byte count to an array FactoryData holds, without copying the bytes.
 */
#include "library/Factory_QJ7_Prog_Banks.h"

#include "FactoryData.h"

const char* const Factory_QJ7_Prog_Banks::programData = FactoryData::factory_prog_dat;
const int Factory_QJ7_Prog_Banks::programDataSize = FactoryData::factory_prog_datSize;

Factory_QJ7_Prog_Banks::Factory_QJ7_Prog_Banks()
{
    setSize (600, 400);
}

Factory_QJ7_Prog_Banks::~Factory_QJ7_Prog_Banks() = default;
