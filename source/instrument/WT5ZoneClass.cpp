/*
 * Gives each new zone a zero-filled raw block and no decoded bytes.
 */
#include "instrument/WT5ZoneClass.h"

WT5ZoneClass::WT5ZoneClass()
    : raw (1000, true)
{
}
WT5ZoneClass::~WT5ZoneClass() = default;
