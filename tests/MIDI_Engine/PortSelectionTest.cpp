/*
 * Checks how the hub chooses, opens, saves and closes its MIDI ports, using virtual devices and a
 * temporary data folder. A hub reads the ports file while it is constructed and opens the devices
 * whose names it finds there, so tests write the file and add the devices first. Choosing a port
 * by index changes the open device and the name in memory; the file follows only when
 * loadOrSavePortsFile (1) is called. The last tests cover shutting down, destroying a hub while
 * its input is busy, and choosing after a device was removed.
 */
#include "PortTestSupport.h"

namespace
{
// The order of adding fixes the indexes used below, which start at 1: inputs are Keys In 1, QJ7
// MIDI 2, Synth In 3, and outputs are Keys Out 1, QJ7 MIDI 2. Index 0 stands for no port.
class PortSelection : public HubPortsTest
{
protected:
    void SetUp() override
    {
        HubPortsTest::SetUp();
        devices.addInput ("Keys In");
        devices.addInput ("QJ7 MIDI");
        devices.addInput ("Synth In");
        devices.addOutput ("Keys Out");
        devices.addOutput ("QJ7 MIDI");
    }
};

TEST_F (PortSelection, FirstStartWritesNoneThreeTimesAndOpensNothing)
{
    MidiCntrState hub;
    // Three names, each closed by its own separator: the input before 0x0F, the output before 0x10
    // and a third one before 0x11.
    const Bytes expected{ 'N', 'O', 'N', 'E', 0x0F, 'N', 'O', 'N', 'E', 0x10, 'N', 'O', 'N', 'E', 0x11 };
    EXPECT_EQ (testutil::toVector (portsFileBytes()), expected);
    EXPECT_EQ (hub.getPortNames(), juce::StringArray ({ "NONE", "NONE", "NONE" }));
    EXPECT_FALSE (hub.getPortControl()->isInputOpen());
    EXPECT_FALSE (hub.getPortControl()->isOutputOpen());
}

TEST_F (PortSelection, SavedNamesReopenByExactName)
{
    struct Case
    {
        const char* in;
        const char* out;
        const char* openIn;
        const char* openOut;
    };
    const Case cases[] = {
        { "Synth In", "QJ7 MIDI", "Synth In", "QJ7 MIDI" }, // wherever they are in the lists
        { "qj7 midi", "QJ7 MIDI", "", "QJ7 MIDI" },         // letter case counts
        { "QJ7 MIDI", "Gone Out", "QJ7 MIDI", "" },         // a missing device stays closed
        { "In", "Ke", "", "" },                             // names of 2 characters never match
    };
    for (const auto& c : cases)
    {
        // The file must be in place before the next line, as the hub reads it in its constructor.
        // The hub lives for one round only, so its ports are closed again before the next case.
        writePortsFile (portsFile (c.in, c.out));
        MidiCntrState hub;
        EXPECT_EQ (openName (hub, true), c.openIn) << c.in;
        EXPECT_EQ (openName (hub, false), c.openOut) << c.out;
        EXPECT_EQ (hub.getPortNames()[0], c.in) << "a missing port stays saved";
        EXPECT_EQ (hub.getPortNames()[1], c.out);
    }
}

TEST_F (PortSelection, ChoosingPortsByIndex)
{
    MidiCntrState hub;
    hub.selectInputPort (2);
    hub.selectOutputPort (2);
    EXPECT_EQ (openName (hub, true), "QJ7 MIDI");
    EXPECT_EQ (openName (hub, false), "QJ7 MIDI");
    EXPECT_EQ (hub.getPortNames(), juce::StringArray ({ "QJ7 MIDI", "QJ7 MIDI", "NONE" }));

    // A new output closes the old one first.
    hub.selectOutputPort (1);
    EXPECT_EQ (openName (hub, false), "Keys Out");
    EXPECT_FALSE (devices.findOutput ("virtual:QJ7 MIDI")->isOpen());

    // One past the end: the port closes, nothing opens, the saved name stays.
    hub.selectOutputPort (3);
    // Only two outputs exist, so 3 is out of range. The old port is closed all the same, and the
    // name keeps the last choice that worked.
    EXPECT_FALSE (hub.getPortControl()->isOutputOpen());
    EXPECT_FALSE (devices.findOutput ("virtual:Keys Out")->isOpen());
    EXPECT_EQ (hub.getPortNames()[1], "Keys Out");

    // Index 0 closes and stores "NONE".
    hub.selectInputPort (0);
    EXPECT_FALSE (hub.getPortControl()->isInputOpen());
    EXPECT_FALSE (devices.findInput ("virtual:QJ7 MIDI")->isOpen());
    EXPECT_EQ (hub.getPortNames()[0], "NONE");
    // Opens an output again first, so that index 0 has something to close.
    hub.selectOutputPort (2);
    hub.selectOutputPort (0);
    EXPECT_FALSE (hub.getPortControl()->isOutputOpen());
    EXPECT_EQ (hub.getPortNames()[1], "NONE");

    // Nothing is written until the set-up page closes, which writes even without a change.
    EXPECT_EQ (testutil::toVector (portsFileBytes()), portsFile ("NONE", "NONE"));
    hub.selectInputPort (3);
    EXPECT_EQ (testutil::toVector (portsFileBytes()), portsFile ("NONE", "NONE"));
    hub.loadOrSavePortsFile (1);
    EXPECT_EQ (testutil::toVector (portsFileBytes()), portsFile ("Synth In", "NONE"));
    // With the file gone, its return shows that the second save really writes although no choice
    // has changed since the first.
    FileMan::getPortsFile().deleteFile();
    hub.loadOrSavePortsFile (1);
    EXPECT_EQ (testutil::toVector (portsFileBytes()), portsFile ("Synth In", "NONE"));
}

TEST_F (PortSelection, DamagedPortsFiles)
{
    struct Case
    {
        const char* what;
        Bytes file;
        const char* in; // the names the hub ends with
        const char* out;
        bool rewritten;
    };
    // The input name is everything before the last 0x0F, and the output name lies between that and
    // the last 0x10, so earlier separators become part of the input name. If either separator is
    // missing, they are in the wrong order or the input name is empty, both names fall back to
    // NONE. The expected "A\x0F" is split from "B" because B is a hex digit and would be read into
    // the escape.
    const Case cases[] = {
        { "empty", {}, "NONE", "NONE", true },
        { "two bytes", { 0x0F, 0x10 }, "NONE", "NONE", true },
        { "separators out of order",
          { 'K', 'e', 'y', 's', 0x10, 'Q', 'J', '7', 0x0F, 0x11 },
          "NONE",
          "NONE",
          false },
        { "no 0x10", { 'K', 'e', 'y', 's', ' ', 'I', 'n', 0x0F, 'x', 0x11 }, "NONE", "NONE", false },
        { "0x0F first", { 0x0F, 'a', 'b', 'c', 0x10, 0x11 }, "NONE", "NONE", false },
        { "nothing after 0x10",
          { 'S', 'y', 'n', 't', 'h', ' ', 'I', 'n', 0x0F, 0x10 },
          "Synth In",
          "",
          false },
        { "last separators count",
          { 'A',  0x0F, 'B', 0x10, 'K', 'e', 'y', 's', ' ', 'I', 'n',
            0x0F, 'K',  'e', 'y',  's', ' ', 'O', 'u', 't', 0x10 },
          "A\x0F"
          "B\x10Keys In",
          "Keys Out",
          false },
    };
    for (const auto& c : cases)
    {
        writePortsFile (c.file);
        MidiCntrState hub;
        EXPECT_EQ (hub.getPortNames()[0], c.in) << c.what;
        EXPECT_EQ (hub.getPortNames()[1], c.out) << c.what;
        // The two shortest files are replaced by the default one; the others must keep their bytes
        // exactly, even where their names were not usable.
        const auto now = testutil::toVector (portsFileBytes());
        EXPECT_EQ (now, c.rewritten ? portsFile ("NONE", "NONE") : c.file) << c.what;
    }
}

TEST_F (PortSelection, NamesBeyondAsciiComeBackExactly)
{
    // The bytes are UTF-8 and have to be passed as such, since a plain char string is taken as
    // ASCII by juce::String. The literal is split before the "e" because that is a hex digit too.
    const auto name = juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xb6\xc3\x9f"
                                                            "e \xe2\x99\xab MIDI"));
    devices.addInput (name);
    devices.addOutput (name);
    {
        // The first hub ends with this block and gives up its ports, so the second has only the
        // file to go by.
        MidiCntrState hub;
        hub.selectInputPort (4);
        hub.selectOutputPort (3);
        hub.loadOrSavePortsFile (1);
    }
    MidiCntrState hub;
    EXPECT_EQ (hub.getPortNames()[0], name);
    EXPECT_EQ (openName (hub, true), name);
    EXPECT_EQ (openName (hub, false), name);

    // A file written one byte per character (not UTF-8) still reads, as those characters.
    writePortsFile ({ 'C', 'a', 'f', 0xE9, 0x0F, 'X', 0x10, 'N', 'O', 'N', 'E', 0x11 });
    // 0xE9 followed by 0x0F is not valid UTF-8, so it is read as the character with code 0xE9,
    // which UTF-8 writes as 0xC3 0xA9.
    MidiCntrState legacy;
    EXPECT_EQ (legacy.getPortNames()[0], juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
}

TEST_F (PortSelection, ShutdownClosesThePorts)
{
    MidiCntrState hub;
    hub.selectInputPort (1);
    hub.selectOutputPort (1);
    auto in = devices.findInput ("virtual:Keys In");
    auto out = devices.findOutput ("virtual:Keys Out");
    // Without these two checks the test would also pass if the ports had never opened.
    ASSERT_TRUE (in->isOpen());
    ASSERT_TRUE (out->isOpen());
    hub.saveAllOnExit();
    EXPECT_FALSE (in->isOpen());
    EXPECT_FALSE (out->isOpen());
}
} // namespace

namespace
{
// The input thread keeps delivering while the hub goes away: the hub closes its input before any
// of its parts is taken apart, so no delivery reaches a destroyed hub.
TEST_F (HubPortsTest, AHubGoingAwayWhileItsInputDeliversIsSafe)
{
    auto& in = devices.addInput ("Busy In");
    // Several rounds give the deliveries different chances to overlap with the end of the hub. The
    // remainder keeps the note number within 0..127.
    for (int round = 0; round < 5; ++round)
    {
        auto hub = std::make_unique<MidiCntrState>();
        hub->selectInputPort (1);
        ASSERT_TRUE (hub->getPortControl()->isInputOpen());
        for (int i = 0; i < 200; ++i)
            in.deliver (juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 1));
        hub.reset();
        EXPECT_FALSE (in.isOpen());
    }
    EXPECT_TRUE (in.waitUntilDelivered());
}
} // namespace

namespace
{
TEST_F (PortSelection, ChoosingAgainAfterAnUnplugKeepsTheOtherPortOpen)
{
    MidiCntrState hub;
    hub.selectInputPort (2);
    hub.selectOutputPort (2);
    auto in = devices.findInput ("virtual:QJ7 MIDI");

    // With Keys Out gone, QJ7 MIDI moves up from index 2 to 1, so choosing 1 now has to open QJ7
    // MIDI.
    devices.removeOutput ("virtual:Keys Out");
    hub.selectOutputPort (1);
    EXPECT_EQ (openName (hub, false), "QJ7 MIDI");
    EXPECT_EQ (hub.getPortControl()->getDeviceList (false).size(), 1);
    EXPECT_EQ (hub.getPortNames()[1], "QJ7 MIDI");

    EXPECT_EQ (openName (hub, true), "QJ7 MIDI");
    EXPECT_TRUE (in->isOpen());
    // One opening in total shows that the input was left alone, not closed and opened again.
    EXPECT_EQ (in->getNumOpens(), 1);
}
} // namespace
