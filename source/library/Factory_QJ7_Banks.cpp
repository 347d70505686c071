/*
 * Binds five pairs of bank pointer and byte count to arrays that FactoryData carries inside the
 * program, so a reader gets at a bank without an instance and without opening a file.
 */
#include "library/Factory_QJ7_Banks.h"

#include "FactoryData.h"

// Pointer and size belong together: the pointer alone does not tell where the bank ends.
const char* const Factory_QJ7_Banks::arpData = FactoryData::factory_arp_dat;
const int Factory_QJ7_Banks::arpDataSize = FactoryData::factory_arp_datSize;
const char* const Factory_QJ7_Banks::intTData = FactoryData::factory_intt_dat;
const int Factory_QJ7_Banks::intTDataSize = FactoryData::factory_intt_datSize;
const char* const Factory_QJ7_Banks::patSData = FactoryData::factory_pats_dat;
const int Factory_QJ7_Banks::patSDataSize = FactoryData::factory_pats_datSize;
const char* const Factory_QJ7_Banks::patVData = FactoryData::factory_patv_dat;
const int Factory_QJ7_Banks::patVDataSize = FactoryData::factory_patv_datSize;
const char* const Factory_QJ7_Banks::keyMData = FactoryData::factory_keym_dat;
const int Factory_QJ7_Banks::keyMDataSize = FactoryData::factory_keym_datSize;

Factory_QJ7_Banks::Factory_QJ7_Banks()
{
    setSize (600, 400);
}

Factory_QJ7_Banks::~Factory_QJ7_Banks() = default;
