/*
 * An empty component: setValue ignores its argument and nothing is stored.
 */
#include "objects/SubObjProgramCommClass.h"

SubObjProgramCommClass::SubObjProgramCommClass() = default;

SubObjProgramCommClass::~SubObjProgramCommClass() = default;

void SubObjProgramCommClass::setValue (int) {}
