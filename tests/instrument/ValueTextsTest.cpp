/*
 * Checks the texts WT5Class gives for a parameter id and value, and the value menus built from
 * those texts. The id selects how the value is worded: a plain number, a unit, an on/off word or
 * the name of an object in a bank. Where object names matter, a test first loads small records
 * into the banks of its own root, so nothing carries over from one test to the next.
 */
#include "InstrumentTestSupport.h"

#include "support/BankBuilder.h"
#include "support/ProgramRecordBuilder.h"

namespace
{
// The size has to leave room for the name, since copyFrom does not enlarge the block.
juce::MemoryBlock namedRecord (const char* name, int size)
{
    juce::MemoryBlock record;
    record.setSize ((size_t) size, true);
    record.copyFrom (name, 0, std::strlen (name)); // the rest of the 20 name bytes stays 0
    return record;
}
} // namespace

TEST (ValueTexts, TextByIdRange)
{
    WT5Class root;
    // Supplies the expected texts of the last five rows, so those rows prove only that the root
    // sends the id to that ParDes method, not what the text says.
    const ParDes des;
    const struct
    {
        int id, value;
        juce::String text;
    } cases[] = {
        { 50, -7, "-7" },
        { -3, 12, "12" },
        { 778, 0, "OFF" },
        { 778, 5, "ON" },
        { 779, -1, "OFF" },
        { 779, 3, "3" },
        { 744, 0, "Bank 1" },
        { 780, -2, "-2 ST" },
        { 781, 15, "15 ct" },
        { 782, 50, "50%" },
        { 783, -1, "NONE" },
        { 783, 0, "0" },
        { 784, -6, "-6 dB" },
        { 777, 60, "C4" },
        { 650, 3, "" },
        { 2000, 3, "" },
        { 2103, 0, "Current Program" },
        { 2104, -5, "Current Program" },
        { 2200, 0, "NONE" },
        { 2950, -1, "NONE" },
        { 2950, 4, "4 " },
        { 2900, 1, "Edited Arp" },
        { 400, 2, des.playModeValueText (400, 2) },
        { 120, 1, des.programValueText (120, 1) },
        { 250, 3, des.group200ValueText (250, 3) },
        { 330, 1, des.setupValueText (330, 1) },
        { 505, 2, des.arpValueText (505, 2) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (root.getValueText (c.id, c.value), c.text) << c.id << " / " << c.value;
}

TEST (ValueTexts, ObjectReferencesNameTheRootsBanks)
{
    WT5Class root;
    // Values count records from 1: value 2 is the second record loaded, "Warm Pad".
    testutil::loadBank (root.programBank->bank, 138,
                        { testutil::ProgramRecordBuilder ("A").build(), namedRecord ("Warm Pad", 400) });
    testutil::loadBank (root.arpBank.bank, 168, { namedRecord ("Up Down", 40) });
    testutil::loadBank (root.keyMapBank.bank, 133, { namedRecord ("Drums", 40), namedRecord ("Split", 40) });
    testutil::loadBank (root.setupBank->bank, 155, { namedRecord ("Stage", 600) });

    EXPECT_EQ (root.getValueText (2100, 2), "2 Warm Pad");
    EXPECT_EQ (root.getValueText (2102, 2), "2 Warm Pad");
    EXPECT_EQ (root.getValueText (2101, 2), "Warm Pad");
    // Only two programs are loaded, so value 12 has no name and just the number and its space are
    // left.
    EXPECT_EQ (root.getValueText (2100, 12), "12 ") << "an absent program";
    EXPECT_EQ (root.getValueText (2901, 1), "Up Down");
    EXPECT_EQ (root.getValueText (2900, 2), "2 ");
    EXPECT_EQ (root.getValueText (2700, 2), "2 Split");
    EXPECT_EQ (root.getValueText (2701, 1), "Drums");
    EXPECT_EQ (root.getValueText (2800, 1), "1 Stage");

    // Songs are never loaded at start: their names are empty.
    EXPECT_EQ (root.getValueText (2300, 5), "5 ");
    EXPECT_EQ (root.getValueText (2301, 5), "");
    EXPECT_EQ (root.getValueText (2600, 127), "127 ");
}

TEST (ValueTexts, ValueMenuItemsAndChoice)
{
    WT5Class root;
    // Both ends of the range are included, and an item's id is its value plus 1000, so value 1
    // becomes 1001.
    const auto items = root.buildValueMenuItems (778, 0, 1);
    ASSERT_EQ (items.size(), 2);
    EXPECT_EQ (items[0].itemId, 1000);
    EXPECT_EQ (items[0].text, "OFF");
    EXPECT_EQ (items[1].itemId, 1001);
    EXPECT_EQ (items[1].text, "ON");
    // A first value above the last gives an empty menu.
    EXPECT_TRUE (root.buildValueMenuItems (778, 1, 0).isEmpty());

    // Texts "*/*" are left out; a value whose id would be 0 cannot be a menu item.
    testutil::loadBank (root.programBank->bank, 138, { namedRecord ("*/*", 300), namedRecord ("Keep", 300) });
    const auto names = root.buildValueMenuItems (2101, 1, 2);
    ASSERT_EQ (names.size(), 1);
    EXPECT_EQ (names[0].itemId, 1002);
    // The values -1001, -1000 and -999 would get the ids -1, 0 and 1; the middle one is dropped,
    // leaving two.
    EXPECT_EQ (root.buildValueMenuItems (50, -1001, -999).size(), 2);

    int shownItems = 0;
    int answer = 1001;
    // Stands in for the popup and holds answer by reference, so changing answer below changes the
    // next menu's result.
    root.menuShower = [&] (juce::PopupMenu& menu)
    {
        shownItems = menu.getNumItems();
        return answer;
    };
    EXPECT_EQ (root.showValueMenu (778, 0, 1), 1);
    EXPECT_EQ (shownItems, 2);
    answer = 0;
    // A dismissed menu answers 0, and 0 - 1000 gives -1000, the one value that can never be an
    // item.
    EXPECT_EQ (root.showValueMenu (778, 0, 1), -1000) << "dismissed";
}

TEST (ValueTexts, LayerControlSourceNames)
{
    EXPECT_EQ (WT5Class::getLayerControlSourceName (9), "Alt Control");
    EXPECT_EQ (WT5Class::getLayerControlSourceName (282), "Layer FX send");
    EXPECT_EQ (WT5Class::getLayerControlSourceName (709), "DSP Source 2 Block 4");
    EXPECT_EQ (WT5Class::getLayerControlSourceName (10), "");
}
