#include "instrument/WT5Class.h"

WT5Class::WT5Class()
{
    programBank = std::make_unique<ObjProgramBankClass>();
    addChildComponent (programBank.get());
    fxChainBank = std::make_unique<ObjFXChainClass>();
    addChildComponent (fxChainBank.get());
}

WT5Class::~WT5Class()
{
    fxChainBank.reset();
    programBank.reset();
}
