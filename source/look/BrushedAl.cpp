/*
 * Gives the component its size once; painting and layout stay empty.
 */
#include "look/BrushedAl.h"

BrushedAl::BrushedAl()
{
    setSize (600, 400);
}

BrushedAl::~BrushedAl() = default;

void BrushedAl::paint (juce::Graphics&) {}

void BrushedAl::resized() {}
