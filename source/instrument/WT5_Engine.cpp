/*
 * Defines the destructor out of line; it has nothing to release.
 */
#include "instrument/WT5_Engine.h"

WT5_Engine::~WT5_Engine() = default;
