#include "InstrumentTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "support/BankBuilder.h"

namespace
{
struct TypeCase
{
    int type;
    const char* file;
    int maxId;
};

const TypeCase loadedAtStart[] = {
    { 138, "QJ7_Program Data.dat", 8191 },   { 155, "QJ7_Multi Data.dat", 8191 },
    { 156, "QJ7_FX Chain Data.dat", 8192 },  { 160, "QJ7_Multi Info Data.dat", 8192 },
    { 133, "QJ7_KeyMap_Data.dat", 8192 },    { 103, "QJ7_Pat_Int_Data.dat", 127 },
    { 163, "QJ7_Pat_Shift_Data.dat", 8191 }, { 164, "QJ7_Pat_Vel_Data.dat", 8191 },
    { 168, "QJ7_Arp_Data.dat", 8191 },
};

juce::MemoryBlock twoPrograms()
{
    return testutil::BankBuilder (138)
        .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
        .frame (2, testutil::BankBuilder::record ("Strings", 300, 2))
        .emptyFrames (3, 3)
        .build();
}
} // namespace

using BankLoading = RootDataFolderTest;

TEST_F (BankLoading, WithoutCacheFilesEveryBankHoldsItsFactoryBank)
{
    WT5Class root;
    for (const auto& c : loadedAtStart)
    {
        SCOPED_TRACE (c.type);
        root.loadBank (c.type);
        const auto* core = root.getBankCore (c.type);
        ASSERT_NE (core, nullptr);
        const auto factory = WT5Class::getFactoryBankData (c.type);
        if (c.maxId < 8192)
            EXPECT_EQ (core->allData, factory);
        else // the factory bank ends at the highest number: one empty frame closes it
            EXPECT_EQ (core->allData.getSize(), factory.getSize() + 28 + (c.type == 156 ? 20 : 0));
        EXPECT_EQ (core->getCount(), c.maxId + 1) << "slots 0 to the highest number";
        EXPECT_EQ (WT5Class::getBankFile (c.type), dataFile (c.file));
        EXPECT_GT (core->getRawOffset (c.maxId + 1), 0) << "the highest number has its end";
    }

    // Every number up to the highest can take a received object.
    auto& keyMaps = root.keyMapBank.bank;
    EXPECT_TRUE (keyMaps.replaceObject (8192, testutil::BankBuilder::record ("Last", 40)));
    EXPECT_EQ (keyMaps.getName (8192).trimEnd(), "Last");
}

TEST_F (BankLoading, CacheFileDecidesAndFallsBackOnlyWhenItHoldsNothing)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        bool expectFactory;
    };
    const Case cases[] = {
        { "empty file", {}, true },
        { "file without one valid frame", testutil::text ("not a bank at all, Prog*Dat*>00x1"), true },
        { "two programs", twoPrograms(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeDataFile ("QJ7_Program Data.dat", c.file);
        WT5Class root;
        root.loadBank (138);
        const auto& bank = root.programBank->bank;
        if (c.expectFactory)
        {
            EXPECT_EQ (bank.allData, WT5Class::getFactoryBankData (138));
            continue;
        }
        EXPECT_EQ (bank.getIndexList (4, 0), juce::Array<int> ({ 1, 2 }))
            << "nothing of the factory bank added";
        EXPECT_EQ (bank.getObject (1), testutil::BankBuilder::record ("Grand", 300, 1));
        EXPECT_EQ (root.programBank->getProgramName (2, 0).trimEnd(), "Strings");

        // Numbers the file has no frame for still take a received program.
        const auto received = testutil::BankBuilder::record ("Received", 300, 5);
        EXPECT_TRUE (root.programBank->bank.replaceObject (5, received));
        EXPECT_TRUE (root.programBank->bank.replaceObject (8191, received));
        EXPECT_EQ (root.programBank->bank.getObject (5), received);
        EXPECT_EQ (root.programBank->getProgramName (1, 0).trimEnd(), "Grand");
    }
}

TEST_F (BankLoading, LastRecordOfAFileWithoutAClosingFrameIsKept)
{
    const auto file = testutil::BankBuilder (160)
                          .frame (1, testutil::text ("First information text"))
                          .frame (2, testutil::text ("Second information text"))
                          .build();
    writeDataFile ("QJ7_Multi Info Data.dat", file);
    WT5Class root;
    root.loadBank (160);
    EXPECT_EQ (root.multiInfoBank.bank.getRawObject (2), testutil::text ("Second information text"));
    EXPECT_EQ (root.multiInfoBank.bank.getRawObject (1), testutil::text ("First information text"));
    EXPECT_EQ (root.multiInfoBank.bank.getIndexList (4, 0).size(), 2);
}

TEST_F (BankLoading, LoadingAgainReplacesTheBankAndUnknownTypesDoNothing)
{
    WT5Class root;
    root.loadBank (138);
    writeDataFile ("QJ7_Program Data.dat", twoPrograms());
    root.loadBank (138);

    const auto loaded = root.programBank->bank.allData;
    EXPECT_EQ (root.programBank->bank.getIndexList (4, 0), juce::Array<int> ({ 1, 2 }));
    root.loadBank (151);
    root.loadBank (999);
    root.loadBank (158);
    EXPECT_EQ (root.programBank->bank.allData, loaded);
}

TEST_F (BankLoading, ReceiveOnlyBanksKeepWhatIsReceived)
{
    // Songs, algorithms and samples are never loaded at start: each has an empty frame for every
    // number it can hold, so an object received for any of them is stored.
    WT5Class root;
    const struct
    {
        ObjBankCore* core;
        int type;
        int maxId;
    } banks[] = { { &root.songBank.bank, 112, 8191 },
                  { &root.algBank.bank, 149, 2560 },
                  { &root.sampleBank.bank, 158, 8191 } };

    for (const auto& b : banks)
    {
        SCOPED_TRACE (b.type);
        EXPECT_TRUE (root.getBankData (b.type).isEmpty()) << "an empty bank leaves no cache file";
        EXPECT_EQ (b.core->getName (1), "");
        for (int number : { 1, b.maxId / 2, b.maxId })
        {
            const auto record = testutil::BankBuilder::record ("Received " + juce::String (number), 40);
            EXPECT_TRUE (b.core->replaceObject (number, record)) << number;
            EXPECT_EQ (b.core->getObject (number), record);
        }
        EXPECT_FALSE (b.core->replaceObject (b.maxId + 1, testutil::BankBuilder::record ("x", 40)));
        EXPECT_EQ (root.getBankData (b.type), b.core->allData);
    }
}

TEST_F (BankLoading, TheHubStartsWithEveryBankLoaded)
{
    writeDataFile ("QJ7_Program Data.dat", twoPrograms());
    writeDataFile ("QJ7_Multi Data.dat", {});
    writeDataFile ("QJ7_Arp_Data.dat", testutil::BankBuilder (168)
                                           .frame (1, testutil::BankBuilder::record ("Up Down", 60))
                                           .emptyFrames (2, 2)
                                           .build());

    MidiCntrState hub;
    auto& root = hub.getRoot();
    EXPECT_EQ (root.programBank->getProgramName (1, 0).trimEnd(), "Grand");
    EXPECT_EQ (root.setupBank->bank.allData, WT5Class::getFactoryBankData (155)) << "empty cache file";
    EXPECT_EQ (root.arpBank.bank.getName (1).trimEnd(), "Up Down");
    for (const auto& c : loadedAtStart)
        EXPECT_EQ (root.getBankCore (c.type)->getCount(), c.maxId + 1) << c.type;
    EXPECT_TRUE (root.songBank.bank.getRawOffset (8191) > 0);

    // The hub's value texts and cache writing go through its own root.
    EXPECT_EQ (hub.rootLinks.getValueText (2100, 2).trimEnd(), "2 Strings");
    EXPECT_EQ (hub.rootLinks.getBankData (138), root.programBank->bank.allData);
}
