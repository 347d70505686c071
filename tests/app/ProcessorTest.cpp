/*
 * Drives the plug-in's processor as a host would and checks what reaches the host, the parameter
 * table and the instrument side. The hub behind the processor holds the table and two event
 * queues, and the calls it makes to send are recorded as text in calls. Most tests act on the
 * processor and then read these back, so queues and calls are emptied first wherever exact
 * contents matter. Taking events empties a queue, so each take sees just what came since the last
 * one. State blocks are a text header followed by 300-byte records, which several tests build or
 * cut by hand at fixed offsets.
 */
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "look/QJ7LookAndFeel.h"

#include <functional>
#include <thread>
#include <typeinfo>

namespace
{
// Starts from an empty block because both state calls append to what the block holds, so the
// result is exactly one state, fit for comparing whole.
juce::MemoryBlock stateOf (VorpexAudioProcessor& p, bool bank)
{
    juce::MemoryBlock block;
    if (bank)
        p.getStateInformation (block);
    else
        p.getCurrentProgramStateInformation (block);
    return block;
}

// The header runs straight into the first record with no terminating null, so the caller has to
// give the length to read.
juce::String headOf (const juce::MemoryBlock& block, int length)
{
    return juce::String (static_cast<const char*> (block.getData()), (size_t) length);
}
} // namespace

TEST_F (ProcessorTest, FacesTheHostWithNameProgramsAndBuses)
{
    auto& p = *processor;
    EXPECT_EQ (p.getName(), "Tamberon Vorpex");
    EXPECT_EQ (p.getNumPrograms(), 64);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // Positions run from 0 to 2313, so 2314 is the first index outside the table; the range checks
    // in the next test use it.
    EXPECT_EQ (p.getNumParameters(), 2314);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getProgramName (0), "Starters") << "without the blanks that fill the record's name";
    // The name field of a record is 24 characters wide. A blank slot fills it with dashes, so
    // nothing is trimmed here, while the blanks after "Starters" are.
    EXPECT_EQ (p.getProgramName (63), juce::String::repeatedString ("-", 24));
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
}

TEST_F (ProcessorTest, ParametersAreNormalisedOverTheirRange)
{
    auto& p = *processor;
    struct Case
    {
        int position, value;
        float expected;
    };
    // The expected number is (value - low) / (high - low). Pan runs from -64 to 64, so 0 gives 64
    // / 128 = 0.5, and position 16 * 3 + 9 = 57, the pan of zone 3 counted from 0, gives 0 at -64.
    const Case cases[] = {
        { 2304, 1, 0.0f },
        { 2304, 127, 1.0f },
        { 9, 0, 0.5f },
        { 16 * 3 + 9, -64, 0.0f },
        // Values outside the range (the blank arrangement writes 32512 into 2309) stay within 0..1.
        { 2309, 32512, 1.0f },
        { 2309, -5, 0.0f },
    };
    for (const auto& c : cases)
    {
        // The table takes the raw number even when it lies outside the position's range, so the
        // limiting to 0..1 has to happen in getParameter.
        hub().storeParameterValue (c.position, c.value);
        EXPECT_FLOAT_EQ (p.getParameter (c.position), c.expected) << c.position << " " << c.value;
    }

    EXPECT_EQ (p.getParameterName (2304), "RFU Multi");
    EXPECT_EQ (p.getParameterName (11), "Program Ch.1");
    // One below the first position, one past the last, and one far away: each must read as zero or
    // as empty text.
    for (int index : { -1, 2314, 99999 })
    {
        EXPECT_EQ (p.getParameter (index), 0.0f);
        EXPECT_EQ (p.getParameterName (index), juce::String());
        EXPECT_EQ (p.getParameterText (index), juce::String());
        p.setParameter (index, 0.5f); // ignored, no write out of bounds
    }

    struct SetCase
    {
        int position;
        float x;
        int stored;
    };
    // The way back is low + x * (high - low), with x held to 0..1 first. For 2304, 1 + 0.5 * 126 =
    // 64, and 1.7 counts as 1 and gives 127; for pan, -64 + 0.25 * 128 = -32.
    const SetCase sets[] = {
        { 2304, 0.5f, 64 }, { 2304, 1.7f, 127 }, { 2304, -3.0f, 1 }, { 9, 0.25f, -32 }, { 2305, 1.0f, 2 }
    };
    for (const auto& s : sets)
    {
        p.setParameter (s.position, s.x);
        EXPECT_EQ (hub().getParameterValue (s.position), s.stored) << s.position << " " << s.x;
    }
    // Comparisons with NaN are false, so plain limiting may let it through, and turning it into an
    // integer is undefined in C++. The position has to hold its lowest value, 1, afterwards.
    p.setParameter (2304, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (hub().getParameterValue (2304), 1);

    // Stored only: nothing sent, no event.
    EXPECT_TRUE (calls.isEmpty());
    // An event here would echo the host's own change back through the hub.
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
}

// What a host's "reset to default" gives: the position's value in a fresh parameter table.
TEST_F (ProcessorTest, HostDefaultsAreTheTablesInitialValuesNormalised)
{
    struct Case
    {
        const char* what;
        int position;
        float expected;
        int valueAtDefault;
    };
    // A default is the initial value put through the same formula: the level gives (0 + 96) / (24
    // + 96) = 0.8. The multi bank starts at 1 in a range that begins at 0, so its default is 1 /
    // 31 and not 0.
    const Case cases[] = {
        { "pan, -64..64 from 0: centre", 9, 0.5f, 0 },
        { "level of zone 4, -96..24 from 0", 3 * 16 + 10, 0.8f, 0 },
        { "insert FX chain, 0..8192 from 0", 0, 0.0f, 0 },
        { "aux 2 level, 0..120 from 0", 7, 0.0f, 0 },
        { "received controller, 0..127 from 0", DATA_OPER::receivedControllerPosition (2, 7), 0.0f, 0 },
        { "current multi 2304, 1..127 from 1", 2304, 0.0f, 1 },
        { "play mode 2305, 1..2 from 1", 2305, 0.0f, 1 },
        { "aux 1 override, 1..2048 from 1", 2306, 0.0f, 1 },
        { "multi bank, 0..31 from 1", 2312, 1.0f / 31.0f, 1 },
        { "multi number, 0..127 from 1", 2313, 1.0f / 127.0f, 1 },
    };
    auto& parameters = processor->getParameters();
    // The loop indexes this array by table position, so its size has to match before any element
    // is used.
    ASSERT_EQ (parameters.size(), VorpexAudioProcessor::numParameters);
    for (const auto& c : cases)
    {
        auto* parameter = parameters[c.position];
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), c.expected) << c.what;
        // Resetting to the default stores the initial value again.
        parameter->setValue (parameter->getDefaultValue());
        // The default went through a float, for instance 1 / 127, and still has to come back as
        // the exact whole number.
        EXPECT_EQ (hub().getParameterValue (c.position), c.valueAtDefault) << c.what;
    }
}

// The sample rate, the block size and the rate's code for the timing table.
TEST_F (ProcessorTest, PrepareToPlayWritesRateBlockSizeAndTheRatesCode)
{
    struct Case
    {
        double rate;
        int block, code;
    };
    // Codes 1 to 5 belong to exact rates. Any other rate is stored as given but gets code 0: 47999
    // is not taken for 48000, and 384000 is not taken for the highest entry.
    const Case cases[] = { { 44100.0, 512, 0 }, { 48000.0, 256, 1 }, { 88200.0, 64, 2 },
                           { 96000.0, 128, 3 }, { 176400.0, 32, 4 }, { 192000.0, 1024, 5 },
                           { 22050.0, 100, 0 }, { 47999.0, 256, 0 }, { 384000.0, 48, 0 } };
    for (const auto& c : cases)
    {
        processor->prepareToPlay (c.rate, c.block);
        EXPECT_EQ (hub().sampleRate, c.rate);
        EXPECT_EQ (hub().blockSize, c.block) << c.rate;
        EXPECT_EQ (hub().timingIndex.load(), c.code) << c.rate;
    }
    // Sets a code other than 0 first, so that the refused call below would show if it fell back to
    // code 0 or overwrote the rate or the size.
    processor->prepareToPlay (96000.0, 128);
    processor->prepareToPlay (std::numeric_limits<double>::quiet_NaN(), 0); // neither a rate nor a size
    EXPECT_EQ (hub().sampleRate, 96000.0);
    EXPECT_EQ (hub().blockSize, 128);
    EXPECT_EQ (hub().timingIndex.load(), 3);
}

TEST_F (ProcessorTest, ProgramNumberTextCountsTheBankPositionBeforeIt)
{
    hub().rootLinks.getValueText = [] (int format, int value)
    { return juce::String (format) + ":" + juce::String (value); };
    const int zone = 4;
    hub().storeParameterValue (zone * 16 + 14, 2);
    hub().storeParameterValue (zone * 16 + 15, 5);
    // Position 15 of a zone is shown together with the bank position before it: 2 * 128 + 5 = 261.
    // The bank position itself is shown as the plain 2.
    EXPECT_EQ (processor->getParameterText (zone * 16 + 15), "2102:261");
    EXPECT_EQ (processor->getParameterText (zone * 16 + 14), "744:2");
}

TEST_F (ProcessorTest, StateBlocksHaveTheirSizesAndRoundTrip)
{
    auto& p = *processor;
    const auto bank = stateOf (p, true);
    // 27 bytes of header and 64 records of 300 bytes: 27 + 19200 = 19227.
    ASSERT_EQ (bank.getSize(), 19227u);
    EXPECT_EQ (headOf (bank, 27), "QJ7___Plugin_BankVersion100");
    const auto program = stateOf (p, false);
    // 20 bytes of state word, 10 of version and one record of 300 bytes.
    ASSERT_EQ (program.getSize(), 330u);
    EXPECT_EQ (headOf (program, 30), "QJ7___PluginSettingsVersion100");

    // Appends to what the block already holds.
    juce::MemoryBlock appended ("xy", 2);
    p.getStateInformation (appended);
    EXPECT_EQ (appended.getSize(), 19229u);

    // A changed bank carries over to a second processor.
    p.changeProgramName (9, "Second Set");
    // Slot 10 becomes a copy of slot 1, so the round trip has to carry a record's contents and not
    // just a changed name.
    p.getPlugBank().putRecord (10, p.getPlugBank().getRecord (1));
    const auto changed = stateOf (p, true);
    VorpexAudioProcessor other;
    other.setStateInformation (changed.getData(), (int) changed.getSize());
    EXPECT_EQ (stateOf (other, true), changed);
    EXPECT_EQ (other.getProgramName (9), juce::String ("Second Set"));
    EXPECT_EQ (other.getCurrentProgram(), 0); // nothing applied, index kept
}

TEST_F (ProcessorTest, BankRestoreChecksHeaderAndSize)
{
    auto& p = *processor;
    const auto original = stateOf (p, true);

    auto restore = [&p] (const juce::MemoryBlock& b)
    { p.setStateInformation (b.getData(), (int) b.getSize()); };

    juce::MemoryBlock wrongHeader (original);
    wrongHeader[0] = 'X';
    // Four blocks that must leave the bank untouched: a wrong first byte, a block shorter than the
    // header, the header with no record, and the header with one byte less than a record.
    for (auto& b :
         { wrongHeader, juce::MemoryBlock ("QJ7___Plugin_Ban", 16),
           juce::MemoryBlock (original.getData(), 27), juce::MemoryBlock (original.getData(), 27 + 299) })
    {
        restore (b);
        EXPECT_EQ (stateOf (p, true), original);
    }
    // A host may hand over a null pointer or a negative size. Both have to be refused before a
    // byte is read or the size is turned into an unsigned one.
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (original.getData(), -5);
    EXPECT_EQ (stateOf (p, true), original);

    // The header and one record: record 0 only.
    juce::MemoryBlock one (original.getData(), 27 + 300);
    // "Replaced" has eight letters like "Starters", so it covers the old name fully and the blanks
    // behind it still fill the field.
    std::memcpy (static_cast<char*> (one.getData()) + 27, "Replaced", 8);
    restore (one);
    EXPECT_EQ (p.getProgramName (0), juce::String ("Replaced"));
    EXPECT_EQ (p.getProgramName (1), juce::String ("Meat"));

    // Oversized: the bank stays at 64 records.
    juce::MemoryBlock huge (original);
    // Adds 3027 bytes behind the 64th record, enough for ten more. The first 64 records are still
    // taken, which also puts slot 0 back to "Starters" after the restore above.
    huge.append (original.getData(), 27 + 3000);
    restore (huge);
    EXPECT_EQ (p.getPlugBank().getNumRecords(), 64);
    EXPECT_EQ (stateOf (p, true), original);
}

TEST_F (ProcessorTest, CurrentProgramRestoreAppliesTheRecordInProgramMode)
{
    auto& p = *processor;
    juce::MemoryBlock block;
    block.append (VorpexAudioProcessor::programStateWord, 20);
    block.append ("XXXXXXXXXX", 10);             // the version word is not compared
    auto record = p.getPlugBank().getRecord (5); // play mode 0
    // In a record the name takes bytes 0 to 23 and the sixteen programs follow with two bytes
    // each, high byte first. Byte 25 is therefore the low byte of zone 0's program, which lands at
    // table position 11.
    static_cast<juce::uint8*> (record.getData())[25] = 77;
    block.append (record.getData(), 300);

    // Short of a whole record: nothing.
    p.setCurrentProgramStateInformation (block.getData(), 329);
    EXPECT_TRUE (calls.isEmpty());

    p.setCurrentProgramStateInformation (block.getData(), 330);
    // The record holds play mode 0, which is read as 1, program mode.
    EXPECT_EQ (hub().getParameterValue (2305), 1);
    EXPECT_EQ (hub().getParameterValue (11), 77);
    EXPECT_EQ (hub().getParameterValue (2309), 32512);
    EXPECT_TRUE (calls.contains ("send 2305=1"));
    EXPECT_TRUE (calls.contains ("program 11=77 send notify"));
    // Restoring a current-program block changes the table and sends, but neither moves the index
    // nor writes the record into the bank: slot 0 keeps its factory contents.
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getPlugBank().getRecord (0), PlugBank::getFactoryRecord (0));

    // The current-program block carries the values now in the table and the slot's name.
    const auto saved = stateOf (p, false);
    // The header's 30 bytes come before the record, so the program byte changed above sits at 30 +
    // 25.
    EXPECT_EQ (static_cast<const juce::uint8*> (saved.getData())[30 + 25], 77);
    // The name is that of slot 0, still current, and not the one in the restored record 5. Here it
    // keeps its blanks up to 24 characters.
    EXPECT_EQ (headOf (saved, 54).substring (30), "Starters                ");
}

// Only an arrangement kept in setup mode selects its setup. One kept in program mode (play mode 1, or
// 0 read as 1) leaves the setup the table holds, on both of the host's roads: the slot chosen and a
// current-program block restored.
TEST_F (ProcessorTest, AnArrangementKeptInProgramModeLeavesTheSetupAsItIs)
{
    auto& p = *processor;
    struct Case
    {
        const char* why;
        int mode;
        bool asBlock;
        int setupAfter;
    };
    const Case cases[] = {
        { "program mode, slot chosen", 1, false, 4 },
        { "play mode 0, slot chosen", 0, false, 4 },
        { "program mode, block restored", 1, true, 4 },
        { "setup mode, slot chosen: its setup", 2, false, 9 },
        { "setup mode, block restored: its setup", 2, true, 9 },
    };
    for (const auto& c : cases)
    {
        // Every round begins with setup 4, a value the record does not hold, so a setup that was
        // wrongly applied shows as 9.
        hub().storeParameterValue (2304, 4);
        auto record = p.getPlugBank().getRecord (1);
        auto* r = static_cast<juce::uint8*> (record.getData());
        r[56] = 0;
        r[57] = 9; // setup 9
        r[58] = (juce::uint8) c.mode;
        calls.clear();
        if (c.asBlock)
        {
            juce::MemoryBlock block;
            block.append (VorpexAudioProcessor::programStateWord, 20);
            block.append ("XXXXXXXXXX", 10);
            block.append (record.getData(), record.getSize());
            p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
        }
        else
        {
            // From the second slot case on, slot 12 is already the current one. Choosing it again
            // still has to apply the record, or the setup-mode case would stay at 4.
            p.getPlugBank().putRecord (12, record);
            p.setCurrentProgram (12);
        }
        EXPECT_EQ (hub().getParameterValue (2304), c.setupAfter) << c.why;
        EXPECT_EQ (calls.contains ("send 2304=9"), c.setupAfter == 9) << c.why;
        // Keeping the table's setup also means not sending it again to the instrument.
        EXPECT_FALSE (calls.contains ("send 2304=4")) << c.why;
    }
}

TEST_F (ProcessorTest, ApplyingAnArrangementRunsTheStepsInOrder)
{
    auto& p = *processor;
    auto record = p.getPlugBank().getRecord (1);
    auto* r = static_cast<juce::uint8*> (record.getData());
    r[56] = 0;
    r[57] = 9; // setup 9
    r[58] = 2; // setup mode
    p.getPlugBank().putRecord (12, record);
    // Empties what making the processor may have queued, since the checks below count the events
    // and look at the last one.
    hub().takeShortEvents();
    hub().takeParameterEvents();

    p.setCurrentProgram (12);
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_EQ (hub().playMode.load(), 2);

    // The order is part of the contract: the play mode, then the setup, then the programs of zones
    // 0 to 15. A setup sent after the programs could replace them on the instrument.
    juce::StringArray expected{ "send 2305=2", "send 2304=9" };
    const int meat[] = { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 };
    for (int z = 0; z < 16; ++z)
        expected.add ("program " + juce::String (z * 16 + 11) + "=" + juce::String (meat[z]) +
                      " send notify");
    EXPECT_EQ (calls, expected);

    // Parameter events for the mode and the setup, then the refresh notice last.
    const auto params = hub().takeParameterEvents();
    // The sixteen programs leave no parameter events; the refresh notice at the end of the short
    // events covers them.
    ASSERT_EQ (params.size(), 2);
    EXPECT_EQ (getParameterEventPosition (params[0]), 2305);
    EXPECT_EQ (getParameterEventPosition (params[1]), 2304);
    const auto shorts = hub().takeShortEvents();
    ASSERT_FALSE (shorts.isEmpty());
    EXPECT_EQ ((juce::uint32) shorts.getLast(), 0x0B000000u);

    // Out of range: nothing happens.
    calls.clear();
    // 64 is the first index past the bank. The huge one would run far outside memory, or overflow
    // when multiplied by the record size, if it were not refused.
    for (int index : { -1, 64, 1 << 30 })
    {
        p.setCurrentProgram (index);
        p.changeProgramName (index, "x");
        EXPECT_EQ (p.getProgramName (index), juce::String());
    }
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_TRUE (calls.isEmpty());

    // Renaming makes the slot current without applying or sending anything.
    p.changeProgramName (7, "Seven");
    // Renaming moves the index to the renamed slot, so a host that renames a slot ends up on it,
    // while the table and the instrument keep the arrangement applied before.
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_TRUE (hub().takeShortEvents().isEmpty());
}

TEST_F (ProcessorTest, PanelParameterEntryFollowsThePositionsKind)
{
    auto& p = *processor;
    p.setParameterFromUi (16 * 2 + 3, 55, true, false, true);     // zone 2 AUX 1 FX chain
    p.setParameterFromUi (16 * 2 + 9, -10, true, false, true);    // zone 2 pan
    p.setParameterFromUi (16 * 2 + 11, 300, false, false, false); // zone 2 program
    p.setParameterFromUi (5000, 1, true, false, true);            // no such position
    // The chain entry makes two calls, its own and then the send for position 2 * 16 + 3 = 35. The
    // program entry goes through the program call, here without the "send notify" that applying an
    // arrangement adds. Position 5000 leaves no trace.
    EXPECT_EQ (calls, juce::StringArray (
                          { "chain 55 kind 13 zone 2", "send 35=55", "send 41=-10", "program 43=300" }));
    EXPECT_EQ (hub().getParameterValue (35), 55);
    EXPECT_EQ (hub().getParameterValue (41), -10);
    EXPECT_EQ (hub().takeParameterEvents().size(), 2);
}

TEST_F (ProcessorTest, HostMidiBecomesShortEventsAndAudioPassesThrough)
{
    auto& p = *processor;
    p.prepareToPlay (48000.0, 64);
    hub().takeShortEvents();
    hub().takeParameterEvents();
    // The program change below comes on channel 16, so the program of zone 15 is the one that
    // would move if host MIDI selected programs.
    const auto programBefore = hub().getParameterValue (15 * 16 + 11);

    juce::AudioBuffer<float> audio (2, 64);
    // Each channel gets its own ramp, so swapped channels, shifted samples or a changed gain would
    // all show.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            audio.setSample (ch, i, (float) (ch + 1) * 0.01f * (float) i);
    const juce::AudioBuffer<float> before (audio);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (2, 61, (juce::uint8) 0), 1); // a note-off
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 1, 40), 2);      // modulation
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 0, 5), 3);       // bank select: nothing
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 32, 6), 4);      // bank select LSB
    midi.addEvent (juce::MidiMessage::pitchWheel (4, 16383), 5);
    midi.addEvent (juce::MidiMessage::programChange (16, 5), 6);
    midi.addEvent (juce::MidiMessage::channelPressureChange (5, 20), 7); // nothing
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 123, 0), 8);   // all notes off
    p.processBlock (audio, midi);

    EXPECT_TRUE (midi.isEmpty());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (audio.getSample (ch, i), before.getSample (ch, i));

    // The key states follow on the audio thread already; the words come when the hub drains.
    EXPECT_EQ (hub().getKeyState (60), 0); // all notes off came last
    hub().drainMidiInput();
    const auto words = hub().takeShortEvents();
    // Nine messages went in. The bank select MSB and the channel pressure give no word, which
    // leaves seven, and all notes off adds one note-off for each of the 128 notes.
    ASSERT_EQ (words.size(), 7 + 128);
    // A word holds status, channel index, data 1 and data 2 from the top byte down: 90 00 3C 64 is
    // note 60 at velocity 100 on channel 1. Pitch bend keeps its 14-bit value in one piece, so
    // 16383 is 3FFF. The 0 only holds the place of the program change, which is checked by its
    // fields.
    const juce::uint32 expected[] = { 0x90003C64u, 0x80013D00u, 0xB0020128u, 0xB0022006u,
                                      0xE0033FFFu, 0u,          0xB0027B00u };
    // Program change on channel 16: status C0, channel index 15, program 5 (the hub keeps it in data 1).
    EXPECT_EQ ((juce::uint32) words[0], expected[0]);
    EXPECT_EQ ((juce::uint32) words[1], expected[1]);
    EXPECT_EQ ((juce::uint32) words[2], expected[2]);
    EXPECT_EQ ((juce::uint32) words[3], expected[3]);
    EXPECT_EQ ((juce::uint32) words[4], expected[4]);
    EXPECT_EQ (getShortEventStatus (words[5]), 0xC0);
    EXPECT_EQ (getShortEventChannel (words[5]), 15);
    EXPECT_EQ (getShortEventData1 (words[5]), 5);
    EXPECT_EQ ((juce::uint32) words[6], expected[6]);
    // The note-offs follow the all notes off word, in note order and on its channel index 2,
    // whether or not a note was sounding there.
    for (int note = 0; note < 128; ++note)
        ASSERT_EQ ((juce::uint32) words[7 + note], 0x80020000u + ((juce::uint32) note << 8)) << note;

    // Nothing from the host selects a program or changes a parameter.
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
    EXPECT_EQ (hub().getParameterValue (15 * 16 + 11), programBefore);

    // A note held at the end of a block is still held; a stereo output with a mono input clears
    // only the channel without input.
    juce::MidiBuffer held;
    held.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 0);
    p.processBlock (audio, held);
    EXPECT_EQ (hub().getKeyState (64), 1);
    // A host that stops processing may send no note-off any more, so releasing the resources has
    // to let go of held keys.
    p.releaseResources();
    EXPECT_EQ (hub().getKeyState (64), 0);
}

TEST_F (ProcessorTest, OutputChannelsWithoutInputAreCleared)
{
    auto& p = *processor;
    juce::AudioProcessor::BusesLayout monoIn;
    // With the input bus disabled neither output channel has an input behind it, so both must come
    // out silent.
    monoIn.inputBuses.add (juce::AudioChannelSet::disabled());
    monoIn.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (p.setBusesLayout (monoIn));
    juce::AudioBuffer<float> audio (2, 16);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 16; ++i)
            audio.setSample (ch, i, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    // Called without a channel, getMagnitude looks at every channel, so one left at 0.5 would fail
    // this.
    EXPECT_EQ (audio.getMagnitude (0, 16), 0.0f);
}

TEST_F (ProcessorTest, DefaultBankFileIsReadAtStartAndCheckedFirst)
{
    // A valid file: its arrangements are the bank.
    {
        VorpexAudioProcessor source;
        source.changeProgramName (3, "From File");
        juce::MemoryBlock state;
        source.getStateInformation (state);
        ASSERT_TRUE (dataFile ("preset bank.qj7_arrbank").replaceWithData (state.getData(), state.getSize()));
    }
    // The bank file is read while a processor is being made, so each new file content needs a new
    // processor.
    makeProcessor();
    EXPECT_EQ (processor->getProgramName (3), juce::String ("From File"));

    // Damaged files: the defaults, never an empty or short bank.
    juce::MemoryBlock state;
    // This state still carries "From File" in slot 3. Finding "Synths" there later shows that the
    // defaults were used and nothing of the file.
    processor->getStateInformation (state);
    const juce::MemoryBlock damaged[] = {
        juce::MemoryBlock ("not a bank at all", 17),
        juce::MemoryBlock (state.getData(), 27),
        juce::MemoryBlock (state.getData(), 100),
        juce::MemoryBlock(),
        [&state]
        {
            // The header and the first 64 records stay valid, so the size alone has to rule the
            // file out. This is stricter than a host's restore, which takes the first 64 records
            // of an oversized block.
            juce::MemoryBlock huge (state);
            huge.setSize (state.getSize() * 5, true); // far larger than a bank: not read
            return huge;
        }(),
    };
    for (const auto& d : damaged)
    {
        ASSERT_TRUE (dataFile ("preset bank.qj7_arrbank").replaceWithData (d.getData(), d.getSize()));
        makeProcessor();
        EXPECT_EQ (processor->getPlugBank().getNumRecords(), 64);
        EXPECT_EQ (processor->getProgramName (3), juce::String ("Synths"));
        EXPECT_EQ (processor->getProgramName (63), juce::String::repeatedString ("-", 24));
        // Loading the same file directly has to report the refusal, not just leave the bank as it
        // is.
        EXPECT_FALSE (processor->loadBankStateFile (dataFile ("preset bank.qj7_arrbank")));
    }

    // Three records: those three, the defaults behind them.
    juce::MemoryBlock three (state.getData(), 27 + 900);
    ASSERT_TRUE (dataFile ("preset bank.qj7_arrbank").replaceWithData (three.getData(), three.getSize()));
    makeProcessor();
    // The file's records fill slots 0 to 2, so slot 3 is the first that must come from the
    // defaults.
    EXPECT_EQ (processor->getProgramName (3), juce::String ("Synths"));
    EXPECT_TRUE (processor->loadBankStateFile (dataFile ("preset bank.qj7_arrbank")));
    EXPECT_FALSE (processor->loadBankStateFile (dataFile ("missing")));
}

TEST_F (ProcessorTest, ProgramCallsFromAHostThreadApplyOnTheMessageThread)
{
    auto& p = *processor;
    hub().takeShortEvents();
    std::thread host ([&p] { p.setCurrentProgram (2); });
    // The message loop does not run during the join, so the hand-over is still pending when the
    // next checks look at calls.
    host.join();

    // The values are in the table at once; the sending waits for the message thread.
    EXPECT_EQ (hub().getParameterValue (11), 148);
    EXPECT_TRUE (calls.isEmpty());
    // One play mode and sixteen programs make 17 calls; the arrangement is in program mode, so no
    // setup is sent.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return calls.size() == 17; }));
    EXPECT_EQ (calls[0], "send 2305=1");

    // A processor that goes before its hand-over runs is not touched.
    std::thread late ([&p] { p.setCurrentProgram (3); });
    late.join();
    calls.clear();
    // The processor goes while its hand-over is still queued. Running the queue afterwards must
    // neither reach the destroyed object nor send anything.
    processor.reset();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_TRUE (calls.isEmpty());
}

TEST_F (ProcessorTest, EventQueuesStayBoundedWhileNobodyTakesThem)
{
    // Three times the limit, so both queues must have dropped events well before the loop ends.
    for (int i = 0; i < MidiCntrState::maxQueuedEvents * 3; ++i)
    {
        hub().queueShortEvent (ShortEventCode::noteOn, 0, i & 0x7F, 1);
        hub().queueParameterEvent (1, 5, i);
    }
    const auto shorts = hub().takeShortEvents();
    const auto params = hub().takeParameterEvents();
    EXPECT_LE (shorts.size(), MidiCntrState::maxQueuedEvents);
    EXPECT_LE (params.size(), MidiCntrState::maxQueuedEvents);
    // The newest words are kept.
    EXPECT_EQ (getParameterEventValue (params.getLast()),
               (juce::int16) (MidiCntrState::maxQueuedEvents * 3 - 1));
}

// In a host nobody sets the project's look: the editor brings it, for every component in it and for
// the fonts, and leaves the host's process as it was when it closes.
TEST_F (ProcessorTest, TheEditorDrawsEverythingWithTheProjectsLook)
{
    juce::LookAndFeel_V4 hostLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&hostLook);
    // Faces that earlier tests left in JUCE's cache could answer the font lookups below and hide a
    // missing one.
    juce::Typeface::clearTypefaceCache();
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        auto* look = dynamic_cast<QJ7LookAndFeel*> (&editor->getLookAndFeel());
        ASSERT_NE (look, nullptr);

        int children = 0;
        // A std::function, because the lambda calls itself for the children of each child.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                ++children;
                // A component without a look of its own takes its parent's and in the end the
                // default, which is the host's here. The cast therefore fails for anything the
                // editor's look does not reach.
                EXPECT_NE (dynamic_cast<QJ7LookAndFeel*> (&child->getLookAndFeel()), nullptr)
                    << child->getName() << " " << typeid (*child).name();
                walk (*child);
            }
        };
        walk (*editor);
        EXPECT_GT (children, 10) << "the main component and its panels";

        // The system's bold text finds the embedded bold face, not a fallback.
        for (bool bold : { false, true })
        {
            const juce::Font font (QJ7LookAndFeel::arialName, 14.0f,
                                   bold ? juce::Font::bold : juce::Font::plain);
            const auto face = font.getTypefacePtr();
            ASSERT_NE (face, nullptr);
            EXPECT_EQ (face->getName(), look->getArialTypeface (bold)->getName());
            EXPECT_EQ (face->getStyle(), look->getArialTypeface (bold)->getStyle()) << bold;
        }
        // Has to come before the editor is destroyed: JUCE keeps a pointer to the active editor,
        // and createEditorIfNeeded would hand out the dead one next time.
        processor->editorBeingDeleted (editor.get());
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostLook);
    // hostLook is local to this test, so the default must stop pointing at it before it goes out
    // of scope.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST_F (ProcessorTest, EditorKeepsItsSizeAndClosingItKeepsThePorts)
{
    auto& p = *processor;
    auto* portsBefore = hub().getPortControl();
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1028);
        EXPECT_EQ (editor->getHeight(), 730);
        auto* e = dynamic_cast<VorpexAudioProcessorEditor*> (editor.get());
        ASSERT_NE (e, nullptr);
        EXPECT_EQ (e->getMainComponent()->getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
        EXPECT_EQ (e->getConstrainer().getMinimumWidth(), 452);
        EXPECT_EQ (e->getConstrainer().getMaximumHeight(), 1092);
        // A size the host sets must reach the main component at once, and it is also the size the
        // next editor is expected to open with.
        editor->setSize (900, 600);
        EXPECT_EQ (e->getMainComponent()->getBounds(), juce::Rectangle<int> (0, 0, 900, 600));
        p.editorBeingDeleted (editor.get());
    }
    // The same object and not merely an open one: closing the editor must not rebuild the ports.
    EXPECT_EQ (hub().getPortControl(), portsBefore);
    EXPECT_TRUE (dataFile (MidiCntrState::getSettingsFileName()).existsAsFile());

    std::unique_ptr<juce::AudioProcessorEditor> again (p.createEditorIfNeeded());
    EXPECT_EQ (again->getWidth(), 900);
    EXPECT_EQ (again->getHeight(), 600);
    p.editorBeingDeleted (again.get());
}

// A favourite stored in the plug-in whose file could not be written then (the slot still shows it)
// is written when the editor closes, as the program's quit writes it: the host may end the
// processor next, and no later road writes it.
TEST_F (ProcessorTest, ClosingTheEditorWritesAFavouriteAnEarlierSaveCouldNotWrite)
{
    auto& p = *processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    hub().loadFavorites();
    ASSERT_TRUE (hub().setFavorite (4, 1, 300));
    {
        // Writes fail while this object lives. The save inside the block is refused, and by the
        // time the editor closes writing works again.
        testutil::FailingWrites failing;
        ASSERT_FALSE (hub().saveFavorites());
    }
    // Confirms the starting point, a favourite held in memory with no file on disk, so that a file
    // found later can only come from closing the editor.
    ASSERT_TRUE (hub().hasUnsavedFavorites());
    ASSERT_FALSE (MidiCntrState::getFavoritesFile().exists());

    p.editorBeingDeleted (editor.get());
    editor.reset();
    EXPECT_FALSE (hub().hasUnsavedFavorites());
    processor.reset();
    // A fresh hub has none of the first one's memory, so what it reports was read from the file.
    MidiCntrState reader;
    reader.loadFavorites();
    EXPECT_EQ (reader.getFavoriteKind (4), 1);
    EXPECT_EQ (reader.getFavoriteNumber (4), 300);
}
