/*
 * Binds fxChainData and its byte count to an array FactoryData holds, without copying the bytes.
 */
#include "library/Factory_QJ7_FXC_Banks.h"

#include "FactoryData.h"

const char* const Factory_QJ7_FXC_Banks::fxChainData = FactoryData::factory_fxc_dat;
const int Factory_QJ7_FXC_Banks::fxChainDataSize = FactoryData::factory_fxc_datSize;

Factory_QJ7_FXC_Banks::Factory_QJ7_FXC_Banks()
{
    setSize (600, 400);
}

Factory_QJ7_FXC_Banks::~Factory_QJ7_FXC_Banks() = default;
