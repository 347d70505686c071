/*
 * Binds setupData and its byte count to the array FactoryData holds, so reading the bank opens no
 * file.
 */
#include "library/Factory_QJ7_Multi_Banks.h"

#include "FactoryData.h"

const char* const Factory_QJ7_Multi_Banks::setupData = FactoryData::factory_multi_dat;
const int Factory_QJ7_Multi_Banks::setupDataSize = FactoryData::factory_multi_datSize;

Factory_QJ7_Multi_Banks::Factory_QJ7_Multi_Banks()
{
    setSize (600, 400);
}

Factory_QJ7_Multi_Banks::~Factory_QJ7_Multi_Banks() = default;
