/*
 * One field holds first the start time, then the elapsed milliseconds, so startStopwatch must come
 * before each stopStopwatch.
 */
#include "widgets/iTouchClass.h"

iTouchClass::iTouchClass() = default;

iTouchClass::~iTouchClass()
{
    stopTimer();
}

void iTouchClass::timerCallback() {}

void iTouchClass::startStopwatch()
{
    stopwatch = juce::Time::getMillisecondCounterHiRes();
}

void iTouchClass::stopStopwatch()
{
    stopwatch = juce::Time::getMillisecondCounterHiRes() - stopwatch;
}
