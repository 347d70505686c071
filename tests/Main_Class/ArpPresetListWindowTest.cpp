// The arpeggiator preset list in the real window: opened over an empty preset bank (as the program
// carries it: no receive fills it), the list says that it is empty and why, instead of opening
// blank; over presets it lists them and says nothing.

#include "Main_Class/RoadsWindow.h"

#include "arp/ArpPGrid.h"

TEST_F (RoadsWindow, TheArpPresetListSaysWhenItIsEmpty)
{
    const struct
    {
        const char* what;
        bool empty;
    } cases[] = { { "the bank as the program carries it", true }, { "two presets", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.empty)
            loadBank (ObjArpClass::typeCode, {}, 4);
        else
            loadBank (ObjArpClass::typeCode,
                      { { 2, testutil::ArpRecordBuilder().classic().bankObject ("Rolling Eighths") },
                        { 3, testutil::ArpRecordBuilder().classic().bankObject ("Up Down Walk") } },
                      4);
        editorOf (zeftChannel);
        press (&main().getProgramEditor()->getButton (ProgramEdit::arpButton));
        press (&main().getProgramEditor()->getArpEditor()->getPage().getPresetDisplay());
        auto* picker = main().getProgramEditor()->getArpEditor()->getPresetPicker();
        ASSERT_NE (picker, nullptr);
        ASSERT_TRUE (picker->isShowing());
        EXPECT_EQ (picker->getGrid().getIds().isEmpty(), c.empty);
        const auto image = screenshot (c.empty ? "arp_preset_list_empty.png" : "arp_preset_list_two.png");
        // The middle of the list, below the rows two presets take.
        const auto list = main().getLocalArea (&picker->getGrid(), picker->getGrid().getLocalBounds());
        const auto middle = list.withSizeKeepingCentre (list.getWidth() - 40, 3 * APC_Container::rowHeight);
        if (c.empty)
            EXPECT_GT (testutil::brightPixels (image, middle), 50) << "a word in the empty list";
        else
            EXPECT_EQ (testutil::brightPixels (image, middle), 0) << "nothing but the rows";
        click (*picker, { 20, 20 }); // the cover beside the list closes it
        press (&main().getProgramEditor()->getArpEditor()->getPage().getExitButton());
    }
}
