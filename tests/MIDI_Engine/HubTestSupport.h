#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "library/FileMan.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Points the data folder at a fresh temporary folder for the life of the fixture.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { FileMan::setBaseFolderOverride (temp.get()); }
    void TearDown() override { FileMan::setBaseFolderOverride (juce::File()); }

    juce::File dataFile (const juce::String& name) const
    {
        return temp.get().getChildFile ("Vorpex QJ 7").getChildFile (name);
    }

    testutil::TempFolder temp;
};

// While it lives, every write that would make a file larger than 0 bytes fails (EFBIG) instead of
// raising SIGXFSZ.
class FailingWrites
{
public:
    FailingWrites()
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit none = previous;
        none.rlim_cur = 0;
        setrlimit (RLIMIT_FSIZE, &none);
    }
    ~FailingWrites()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler) (int) = nullptr;
};

// Counts the calls it gets.
struct CountingListener : public stateListener
{
    void callback() override { ++calls; }
    int calls = 0;
};
