/*
 * Defines the constructor and destructor, both defaulted, of an empty component.
 */
#include "look/VexaRes.h"

VexaRes::VexaRes() = default;

VexaRes::~VexaRes() = default;
