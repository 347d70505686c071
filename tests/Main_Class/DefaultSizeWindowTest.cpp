// Pages whole in the window at the size it opens with (1024 x 768, so its content is 1016 x 760
// inside the window's border), and the top bar of the narrow window of 736 x 526: each child a
// player needs lies inside its page and above the foot bar. Each page writes its picture into the
// build folder (default_size_<page>.png).

#include "Main_Class/WholePage.h"
#include "Main_Class/WindowTestSupport.h"

#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "library/WriteSnd.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/PianoKey.h"
#include "panels/VinfoPclass.h"
#include "panels/kontrols.h"
#include "panels/vptGrid.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/ControllerPage.h"
#include "setup_edit/SetupEdit.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtLabel.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/LscrollClass.h"
#include "widgets/RenameCnt.h"

#include <gtest/gtest.h>

namespace
{
// How many of the keyboard's keys (from the first) and key labels are shown.
int shownKeys (const KeyBrd& keyboard)
{
    int n = 0;
    while (n < KeyBrd::numKeys && keyboard.getKey (n)->isVisible())
        ++n;
    return n;
}

int shownLabels (const KeyBrd& keyboard)
{
    int n = 0;
    while (n < KeyBrd::numLabels && keyboard.getKeyLabel (n)->isVisible())
        ++n;
    return n;
}

int footBarTop (const MainComp& m)
{
    return m.getAppFoot()->getY();
}
} // namespace

TEST (DefaultSizeRule, FindsChildrenCutByTheirParentThePageOrTheFootBar)
{
    juce::Component main, page, inside, partly, parked, lowest, list, row;
    main.setBounds (0, 0, 400, 300);
    main.addAndMakeVisible (page);
    page.setBounds (0, 20, 400, 270); // reaches past the foot bar's top at 260
    for (auto* c : { &inside, &partly, &parked, &lowest, &list })
        page.addAndMakeVisible (*c);
    inside.setBounds (10, 10, 50, 50);
    partly.setBounds (380, 10, 50, 50);   // its right edge past the page's
    parked.setBounds (-4000, 10, 50, 50); // parked far outside: not a fault
    lowest.setBounds (10, 230, 50, 30);   // 250..280 in the main component: under the foot bar
    list.setBounds (100, 10, 100, 100);
    list.addAndMakeVisible (row);
    row.setBounds (0, 80, 100, 40); // a row half scrolled out of its list

    const auto all = cutParts (main, page, 260);
    ASSERT_EQ (all.size(), 3) << all.joinIntoString ("; ").toStdString();
    EXPECT_TRUE (all[0].endsWith ("380 30 50 50"));
    EXPECT_TRUE (all[1].endsWith ("10 250 50 30"));
    EXPECT_TRUE (all[2].endsWith ("100 110 100 40"));

    // A list that scrolls is allowed half-shown rows; a hidden child is not looked at.
    lowest.setVisible (false);
    EXPECT_EQ (cutParts (main, page, 260, { &list }).size(), 1);

    // The text button inside a flat key reaches above the key by design: the key is what shows.
    GvtBut key ("OK", 1, GvtBut::flatKey, false, 12.0f, 20);
    page.addAndMakeVisible (key);
    key.setButtonBounds (200, 150, 50, 18);
    EXPECT_EQ (cutParts (main, page, 260, { &list }).size(), 1);

    // A face covering exactly the page is the page: like it, it reaches under the foot bar, and
    // its own children are checked.
    juce::Component face, onFace, movedRow;
    page.addAndMakeVisible (face);
    face.setBounds (page.getLocalBounds());
    face.addAndMakeVisible (onFace);
    onFace.setBounds (10, 235, 50, 20); // 255..275 in the main component: under the foot bar
    const auto withFace = cutParts (main, page, 260, { &list });
    ASSERT_EQ (withFace.size(), 2) << withFace.joinIntoString ("; ").toStdString();
    EXPECT_TRUE (withFace[1].endsWith ("10 255 50 20"));

    // A child of the page's size inside a smaller parent is cut by that parent.
    juce::Component frame, overhanging;
    face.addAndMakeVisible (frame);
    frame.setBounds (0, 0, 200, 100);
    frame.addAndMakeVisible (overhanging);
    overhanging.setBounds (page.getLocalBounds());
    const auto withFrame = cutParts (main, page, 260, { &list });
    ASSERT_EQ (withFrame.size(), 3) << withFrame.joinIntoString ("; ").toStdString();
    EXPECT_TRUE (withFrame[2].endsWith ("0 20 400 270"));
    frame.setVisible (false);

    // A row that a scroll bar moves among the page's other children may show in part.
    page.addAndMakeVisible (movedRow);
    movedRow.setBounds (300, 240, 50, 50);
    EXPECT_EQ (cutParts (main, page, 260, { &list }).size(), 3);
    EXPECT_EQ (cutParts (main, page, 260, { &list }, { &movedRow }).size(), 2);
}

TEST (DefaultSizeRule, ARowEndingAtTheFootBarsTopIsWholeOneRowLowerIsCut)
{
    // The window's content as it opens (1016 x 760): a page from 64 down to 740, the foot bar's
    // top at 736, and a miniature 79 high placed at several heights in the page.
    juce::Component main, page, miniature;
    main.setBounds (0, 0, 1016, 760);
    main.addAndMakeVisible (page);
    page.setBounds (0, 64, 1016, 676);
    page.addAndMakeVisible (miniature);
    const struct
    {
        int y;
        bool whole;
        const char* why;
    } cases[] = {
        { 593, true, "ends at 736, the foot bar's top" },
        { 594, false, "its last row under the foot bar" },
        { 597, false, "ends at the page's bottom, under the foot bar" },
        { 601, false, "reaches past the page's bottom" },
    };
    for (const auto& c : cases)
    {
        miniature.setBounds (25, c.y, 240, 79);
        const auto cut = cutParts (main, page, 736);
        EXPECT_EQ (cut.isEmpty(), c.whole) << c.why << ": " << cut.joinIntoString ("; ");
    }
}

class DefaultSizeWindow : public InstrumentWindowTest<>
{
protected:
    // The window as the program opens it, not resized: the pages share what its 4-pixel resizing
    // border leaves, as a player sees them.
    void afterWindow() override
    {
        ASSERT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
        ASSERT_EQ (main().getBounds(), juce::Rectangle<int> (4, 4, 1016, 760));
    }

    // The page's parts a player cannot see whole (none expected), and its picture. A page drawn in
    // front of the foot bar (the keyboard drawer) passes the window's height as its bottom.
    void expectWhole (const juce::Component& page, const juce::String& name,
                      const juce::Array<const juce::Component*>& scrolled = {}, int bottom = -1)
    {
        EXPECT_TRUE (page.isShowing()) << name;
        const auto cut = cutParts (main(), page, bottom < 0 ? footBarTop (main()) : bottom, scrolled);
        EXPECT_TRUE (cut.isEmpty()) << name << ": " << cut.joinIntoString ("; ");
        screenshot ("default_size_" + name + ".png");
    }

    void pressTab (int tab)
    {
        main().getAppBar()->getTab (tab)->notifyListeners();
        settle();
    }
};

TEST_F (DefaultSizeWindow, ProgramSelectorIsWhole)
{
    ASSERT_NE (main().getProgramSelector(), nullptr);
    expectWhole (*main().getProgramSelector(), "program_selector");
}

TEST_F (DefaultSizeWindow, SetupEditorKnobAndSwitchListsAreWholeAndShowTheirThumbs)
{
    main().showSetupEdit (true, 0, 1);
    settle();
    auto* editor = main().getSetupEditor();
    ASSERT_NE (editor, nullptr);
    for (const auto& [type, name] : { std::pair<int, const char*>{ SetupEdit::knobPage, "setup_knob" },
                                      std::pair<int, const char*>{ SetupEdit::switchPage, "setup_switch" } })
    {
        editor->showPage (0, type);
        settle();
        auto* page = editor->getPage();
        ASSERT_NE (page, nullptr) << name;
        expectWhole (*editor, name, { page });
        // The page itself, and its scroll bar, lie whole above the foot bar; the bar shows its thumb.
        const auto pageInMain = main().getLocalArea (editor, page->getBounds());
        EXPECT_LE (pageInMain.getBottom(), footBarTop (main())) << name;
        auto* bar = dynamic_cast<ControllerPage*> (page)->getScrollBar();
        ASSERT_NE (bar, nullptr) << name;
        EXPECT_GT (bar->getThumbSpan().length, 0) << name;
    }
}

TEST_F (DefaultSizeWindow, VirtualParameterTableShowsItsThumb)
{
    main().showVinfoP (true, 0);
    settle();
    auto* table = main().getVirtualParameterTable();
    ASSERT_NE (table, nullptr);
    expectWhole (*table, "info", { &table->getGrid() });
    EXPECT_GT (table->getScrollBar().getThumbSpan().length, 0);
}

TEST_F (DefaultSizeWindow, AboutBoxIsWhole)
{
    pressTab (AppBar::aboutTab);
    ASSERT_NE (main().getAboutPanel(), nullptr);
    expectWhole (*main().getAboutPanel(), "about");
}

TEST_F (DefaultSizeWindow, KeyboardDrawerShowsOnlyWholeKeys)
{
    pressTab (AppBar::keysTab);
    auto& keyboard = *main().getKeyboard();
    ASSERT_TRUE (hub().keyboardVisible);
    // The drawer lies in front of the foot bar, down to the window's bottom.
    expectWhole (keyboard, "keys", {}, main().getHeight());
    // Two whole octaves from C: the keys up to B of the second octave and their labels.
    EXPECT_EQ (shownKeys (keyboard), 24);
    EXPECT_EQ (shownLabels (keyboard), 14);
}

TEST_F (DefaultSizeWindow, FrontPanelControlsAreWhole)
{
    pressTab (AppBar::controlsTab);
    auto* controls = main().getKontrols();
    ASSERT_NE (controls, nullptr);
    expectWhole (*controls, "controls");
}

TEST_F (DefaultSizeWindow, MixerIsWhole)
{
    pressTab (AppBar::mixerTab);
    auto* mixer = main().getMixer();
    ASSERT_NE (mixer, nullptr);
    expectWhole (*mixer, "mixer");
}

TEST_F (DefaultSizeWindow, WriteDialogAndItsKeypadAreWholeInTheFrame)
{
    main().showWriteSnd (true, WriteSnd::programKind, 0, 1, WriteSnd::nameAndStore);
    settle();
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    expectWhole (*dialog, "write_dialog");
    EXPECT_LE (dialog->getGrid().getBottom(),
               WriteSnd::frameBounds (dialog->getWidth(), dialog->getHeight()).getBottom())
        << "the Destination list ends inside the frame";

    dialog->openRename ("Grand");
    settle();
    auto* rename = dialog->getRenamePopup();
    ASSERT_NE (rename, nullptr);
    expectWhole (*rename, "write_dialog_rename");
    rename->getKeyboardButton().notifyListeners();
    settle();
    auto& keyPad = dialog->getKeyPad();
    ASSERT_TRUE (keyPad.isVisible());
    EXPECT_TRUE (dialog->getLocalBounds().contains (keyPad.getBounds())) << keyPad.getBounds().toString();
    expectWhole (keyPad, "write_dialog_keypad");
}

class NarrowWindow : public DefaultSizeWindow
{
protected:
    void afterWindow() override { setMainSize (736, 526); }
};

TEST_F (NarrowWindow, AboutTabStaysInTheTopBar)
{
    auto& tab = *main().getAppBar()->getTab (AppBar::aboutTab);
    const auto inMain = main().getLocalArea (main().getAppBar(), tab.getBounds());
    EXPECT_TRUE (main().getLocalBounds().contains (inMain)) << inMain.toString();
    screenshot ("narrow_top_bar.png");
}

TEST_F (NarrowWindow, AllSixteenChannelHeadersShowWholeOverTheProgramSelector)
{
    ASSERT_NE (main().getProgramSelector(), nullptr);
    auto* mixer = main().getMixer();
    ASSERT_NE (mixer, nullptr);
    expectWhole (*mixer, "narrow_channel_headers");
    auto& row = mixer->getHeaderRow();
    const auto lastSlot = main().getLocalArea (&row, row.getSlot (15).getBounds());
    EXPECT_LE (lastSlot.getRight(), main().getWidth()) << "channel 16's name slot";
}

TEST_F (NarrowWindow, MixerShowsAllSixteenStripsWhole)
{
    pressTab (AppBar::mixerTab);
    auto* mixer = main().getMixer();
    ASSERT_NE (mixer, nullptr);
    expectWhole (*mixer, "narrow_mixer");
    const auto lastStrip = main().getLocalArea (mixer, mixer->getStrip (15).getBoundsInParent());
    EXPECT_TRUE (main().getLocalBounds().contains (lastStrip)) << lastStrip.toString();
}

TEST_F (NarrowWindow, ProgramSelectorShowsEveryControlWhole)
{
    auto* page = main().getProgramSelector();
    ASSERT_NE (page, nullptr);
    expectWhole (*page, "narrow_program_selector");
    // Controls wholly outside the page count too: every key, the knob and the filter buttons.
    const auto visible = main().getLocalArea (page, page->getLocalBounds()).withBottom (footBarTop (main()));
    std::vector<juce::Component*> needed{ &page->getKnob(),
                                          &page->getDisplay(),
                                          &page->getFunctionButton (iPrgSelClass::editButton),
                                          &page->getFunctionButton (iPrgSelClass::favoritesButton),
                                          &page->getBankButton (iPrgSelClass::userButton),
                                          &page->getCategoryButton (10) };
    for (const int id : { 1, 3, 0, (int) iPrgSelClass::keyClear, (int) iPrgSelClass::keyEnter,
                          (int) iPrgSelClass::keyStepUp })
        needed.push_back (page->findKeypadButton (id));
    for (auto* c : needed)
    {
        ASSERT_NE (c, nullptr);
        const auto inMain = main().getLocalArea (page, c->getBoundsInParent());
        EXPECT_TRUE (visible.contains (inMain)) << typeid (*c).name() << " " << inMain.toString();
    }
}

TEST_F (NarrowWindow, KeyboardDrawerShowsOnlyWholeKeysAndItsChannelLabel)
{
    pressTab (AppBar::keysTab);
    auto& keyboard = *main().getKeyboard();
    ASSERT_TRUE (hub().keyboardVisible);
    expectWhole (keyboard, "narrow_keys", {}, main().getHeight());
    EXPECT_TRUE (keyboard.getChannelLabel()->isShowing());
    EXPECT_TRUE (keyboard.getLocalBounds().contains (keyboard.getChannelLabel()->getBounds()));
}
