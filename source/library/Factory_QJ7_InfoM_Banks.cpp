/*
 * Binds multiInfoData and its byte count to an array FactoryData holds, reachable without making
 * an instance.
 */
#include "library/Factory_QJ7_InfoM_Banks.h"

#include "FactoryData.h"

const char* const Factory_QJ7_InfoM_Banks::multiInfoData = FactoryData::factory_infom_dat;
const int Factory_QJ7_InfoM_Banks::multiInfoDataSize = FactoryData::factory_infom_datSize;

Factory_QJ7_InfoM_Banks::Factory_QJ7_InfoM_Banks()
{
    setSize (600, 400);
}

Factory_QJ7_InfoM_Banks::~Factory_QJ7_InfoM_Banks() = default;
