// The mixer in the desktop window over the simulated instrument: MIXER opens it with the channels'
// programs, its strips reach the instrument, notes move its meters, a chain box opens the FX chain
// selector and the FX-slot pop-up returns to the page it was opened from.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/AppBar.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/FxEditClass.h"
#include "selectors/FxcSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedInstrument.h"
#include "widgets/GvtBut.h"
#include "widgets/WidgetTestSupport.h"

#include <cstdlib>
#include <functional>

using testutil::SimulatedInstrument;

namespace
{
const char* const programNames[] = { "Concert Grand",    "Suitcase 73",   "Clavinet D6",  "Full Drawbars",
                                     "Warm Pad Strings", "Brass Section", "Nylon Guitar", "Choir Aahs" };
constexpr int firstProgram = 100;
constexpr int stripFive = 5;
} // namespace

class MixerWindow : public InstrumentWindowTest<>
{
protected:
    void afterWindow() override { loadBanks(); }

    ChMixerComp& mixer() { return *main().getMixer(); }

    // A program bank with a named program for every channel, chosen on the channels without
    // sending, and a small FX chain bank.
    void loadBanks()
    {
        std::map<int, juce::MemoryBlock> programs;
        for (int k = 0; k < 16; ++k)
            programs[firstProgram + k] =
                testutil::ProgramRecordBuilder (programNames[k % 8]).byte (30, 1 + k % 10).build();
        loadBank (ObjProgramBankClass::typeCode, programs, firstProgram + 20);
        for (int k = 0; k < 16; ++k)
            setChannelProgramQuietly (k, firstProgram + k);

        loadSmallChainBank();
        settle();
    }

    void openMixer()
    {
        main().getAppBar()->getTab (AppBar::mixerTab)->notifyListeners();
        settle();
    }

    bool instrumentHears (const SimulatedInstrument::ControllerCommand& command)
    {
        return testutil::pumpUntil (
            [this, command]
            {
                const auto commands = instrument->getControllerCommands();
                return std::find (commands.begin(), commands.end(), command) != commands.end();
            });
    }

    // Records the parameter events the window handles.
    void recordParameterEvents()
    {
        main().onEventHandled = [this] (MainComp::EventKind kind, juce::int64 word)
        {
            if (kind == MainComp::EventKind::parameterEvent)
                handledParameters.add ((ParameterEventWord) word);
        };
    }

    bool handled (int position, int value)
    {
        const auto expected = makeParameterEventWord (parameterChangedEvent, position, value);
        return testutil::pumpUntil ([this, expected] { return handledParameters.contains (expected); });
    }

    juce::Array<ParameterEventWord> handledParameters;
};

TEST_F (MixerWindow, MixerShowsSixteenStripsWithTheChannelsPrograms)
{
    ASSERT_NE (main().getMixer(), nullptr) << "made with the main component";
    // In program mode, after the start-up box, the mixer is the 88-pixel strip above the program
    // selector.
    EXPECT_TRUE (main().getPanels().isShown (PanelId::programSelector));
    EXPECT_EQ (mixer().getHeight(), MainComp::selectorOffset);
    openMixer();

    const int w = main().getWidth(), h = main().getHeight();
    EXPECT_TRUE (mixer().isShown());
    EXPECT_TRUE (mixer().isVisible());
    EXPECT_EQ (mixer().getBounds(), juce::Rectangle<int> (0, 64, w, h - 84));
    EXPECT_EQ (hub().currentPage, PageIds::mixer);
    for (int k = 0; k < 16; ++k)
    {
        auto& slot = mixer().getHeaderRow().getSlot (k);
        EXPECT_EQ (slot.getNumberText(), juce::String (firstProgram + k).paddedLeft ('0', 4)) << k;
        EXPECT_EQ ((slot.getNameLines().first + " " + slot.getNameLines().second).trim(),
                   juce::String (programNames[k % 8]))
            << k;
        const auto strip = mixer().getStrip (k).getBounds() + mixer().getPosition();
        EXPECT_TRUE (main().getLocalBounds().contains (strip)) << k;
    }

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "mixer_in_window.png");
    // Each strip shows its background; the gaps between them show the panel's colour.
    const int margin = mixer().getMargin();
    for (int k = 0; k < 15; ++k)
    {
        EXPECT_EQ (image.getPixelAt (margin + 61 * k + 59, 64 + 300), juce::Colour (ChMixerComp::panelColour))
            << k;
        EXPECT_NE (image.getPixelAt (margin + 61 * k + 30, 64 + 300), juce::Colour (ChMixerComp::panelColour))
            << k;
    }
}

TEST_F (MixerWindow, StripFivesLevelReachesTheInstrumentAndPostsTheParameterEvent)
{
    openMixer();
    recordParameterEvents();
    instrument->clearLog();
    auto& fader = mixer().getStrip (stripFive).getControl (Mixer_Channel::level);
    fader.pressAt (20, 100);
    fader.dragTo (20, 6);
    fader.releaseAt (20, 6);

    const int position = DATA_OPER::channelParamPosition (stripFive, Mixer_Channel::level);
    EXPECT_EQ (hub().getParameterValue (position), 24);
    EXPECT_TRUE (instrumentHears ({ stripFive, { 1, 0, 1, 0, 20 }, 24 }));
    EXPECT_TRUE (handled (position, 24));
    EXPECT_EQ (fader.getValue(), 24) << "the event shows the value again, unchanged";
    main().onEventHandled = nullptr;
}

TEST_F (MixerWindow, ANoteFromTheInstrumentRaisesItsStripsMeterOnly)
{
    openMixer();
    instrument->send ({ 0x90 + stripFive, 60, 100 });
    int seen = 0;
    ASSERT_TRUE (testutil::pumpUntil (
        [this, &seen]
        {
            seen = mixer().getStrip (stripFive).getMeter().getShownLevel();
            return seen > 0;
        }));
    // The meter falls from the velocity as soon as it shows it.
    EXPECT_GT (seen, 80);
    EXPECT_LE (seen, 100);
    for (int k = 0; k < 16; ++k)
    {
        if (k != stripFive)
        {
            EXPECT_EQ (mixer().getStrip (k).getMeter().getShownLevel(), 0) << k;
        }
    }

    // Hidden, the mixer's meters do not follow the notes.
    main().showPanel (MainComp::closeAllCode, true, 0, 0, 0);
    instrument->send ({ 0x93, 60, 90 });
    settle();
    EXPECT_EQ (mixer().getStrip (3).getMeter().getShownLevel(), 0);
}

TEST_F (MixerWindow, TheWheelOnStripFivesAux1BoxStepsItsChainAndSendsIt)
{
    openMixer();
    const int position = DATA_OPER::channelParamPosition (stripFive, Mixer_Channel::aux1Chain);
    hub().setParameter (position, 12, false, true);
    settle();
    auto& box = mixer().getStrip (stripFive).getControl (Mixer_Channel::aux1Chain);
    ASSERT_EQ (box.getValue(), 12);
    instrument->clearLog();

    box.wheelBy (1.0f);
    settle();
    EXPECT_EQ (hub().getParameterValue (position), 13);
    EXPECT_EQ (box.getValue(), 13);
    EXPECT_TRUE (instrumentHears ({ stripFive, { 1, 0, 5, 1, 1 }, 13 }));
    EXPECT_EQ (hub().getCurrentChannel(), stripFive) << "the strip's channel becomes the current one";
    EXPECT_TRUE (mixer().isVisible()) << "a wheel notch opens nothing";
}

TEST_F (MixerWindow, AChainChosenInTheSelectorLandsInTheProgramAndOnTheStrip)
{
    openMixer();
    auto& box = mixer().getStrip (stripFive).getControl (Mixer_Channel::aux1Chain);
    click (box);
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr) << "a click on the AUX 1 box opens the FX chain selector";
    EXPECT_TRUE (selector->isVisible());
    EXPECT_EQ (selector->getChannel(), stripFive);
    EXPECT_EQ (selector->getSlotKind(), (int) MainComp::fxAux1Type);
    EXPECT_EQ (selector->getBounds(),
               juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 84));
    EXPECT_EQ (hub().currentPage, PageIds::fxChainSelector);
    EXPECT_FALSE (mixer().isVisible());

    // 1, 2, Enter: chain 12 chosen.
    instrument->clearLog();
    for (int key : { 1, 2, FxcSelClass::enterKey })
        selector->getKeypadButton (key)->notifyListeners();
    settle();

    const int position = DATA_OPER::channelParamPosition (stripFive, Mixer_Channel::aux1Chain);
    EXPECT_EQ (hub().getParameterValue (position), 12);
    EXPECT_TRUE (instrumentHears ({ stripFive, { 1, 0, 5, 1, 1 }, 12 }));
    auto& edit = *hub().getRoot().getProgramEdit (stripFive);
    EXPECT_EQ (edit.getAux1FxChain(), 12);
    EXPECT_EQ (edit.getInsertFxChain(), 0);
    EXPECT_EQ (edit.getAux2FxChain(), 0);
    EXPECT_EQ (box.getValue(), 12);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Stage Room");

    // EXIT: the selector goes after its own callback, and the mixer comes back.
    selector->getFunctionButton (FxcSelClass::exitIndex)->notifyListeners();
    settle();
    EXPECT_EQ (main().getFxChainSelector(), nullptr);
    EXPECT_EQ (main().getPanels().getNumRetired(), 0);
    EXPECT_TRUE (mixer().isVisible());
    EXPECT_EQ (mixer().getBounds(), juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 84));
    EXPECT_EQ (hub().currentPage, PageIds::mixer);
    EXPECT_EQ (box.getValue(), 12);
}

TEST_F (MixerWindow, TheFxPopupOpensOnItsPageAndReturnsToThePreviousPage)
{
    openMixer();
    // A selector opened for a program editor offers EDIT, which opens the pop-up for its slot.
    main().showFxcSelFromEditor (true, MainComp::fxInsertType, 2, 12, true);
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr);
    ASSERT_NE (selector->getFunctionButton (FxcSelClass::editIndex), nullptr);
    selector->getFunctionButton (FxcSelClass::editIndex)->notifyListeners();
    settle();

    EXPECT_EQ (main().getFxChainSelector(), nullptr);
    auto* popup = main().getFxPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (popup->isVisible());
    EXPECT_EQ (popup->getChannel(), 2);
    EXPECT_EQ (popup->getSlot(), 0);
    EXPECT_EQ (popup->getChain(), 12);
    EXPECT_EQ (popup->getBounds(), juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 64));
    EXPECT_EQ (hub().currentPage, PageIds::fxPopup);
    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "fx_popup_in_window.png");
    EXPECT_EQ (image.getPixelAt (20, 200), juce::Colour (FxEditClass::panelColour));

    // Its EXIT closes it after its own callback; the program editor it came from takes over again
    // once the editors are in the window.
    popup->getExitButton().notifyListeners();
    settle();
    EXPECT_EQ (main().getFxPopup(), nullptr);
    EXPECT_EQ (main().getPanels().getNumRetired(), 0);

    // Over the mixer itself, the pop-up returns to the mixer.
    openMixer();
    main().showFxEdit (true, MainComp::fxAux2Type, 7, 40);
    ASSERT_NE (main().getFxPopup(), nullptr);
    EXPECT_EQ (hub().currentPage, PageIds::fxPopup);
    EXPECT_EQ (hub().previousPage, PageIds::mixer);
    main().getFxPopup()->getExitButton().notifyListeners();
    settle();
    EXPECT_EQ (main().getFxPopup(), nullptr);
    EXPECT_EQ (hub().currentPage, PageIds::mixer);
    EXPECT_TRUE (mixer().isVisible());
}

TEST_F (MixerWindow, AProgramSlotClickMakesItsChannelCurrentAndAsksForTheProgramSelector)
{
    openMixer();
    instrument->clearLog();
    auto& slot = mixer().getHeaderRow().getSlot (9);
    slot.press();
    slot.release();
    settle();
    EXPECT_EQ (hub().getCurrentChannel(), 9);
    // The pages close for the program selector, which opens with the mixer as its 88-pixel strip.
    EXPECT_TRUE (main().getPanels().isShown (PanelId::programSelector));
    EXPECT_EQ (mixer().getHeight(), MainComp::selectorOffset);
}

// The whole header of a channel chooses it: a click on its "Chn. n" caption, on the gap beside its
// slot, does what a click on its program slot does.
TEST_F (MixerWindow, AClickOnAChannelsCaptionChoosesTheChannelAsItsSlotDoes)
{
    struct Case
    {
        const char* where;
        int channel;
        std::function<juce::Point<int> (MixButt&)> at; // in the header row
    };
    const Case cases[] = {
        { "caption of channel 10", 9, [] (MixButt&) { return MixButt::captionBounds (10).getCentre(); } },
        { "caption of channel 16, its right end", 15,
          [] (MixButt&) { return MixButt::captionBounds (16).getTopRight().translated (-2, 3); } },
        { "the gap right of channel 3's slot", 2,
          [] (MixButt& row) { return juce::Point<int> (row.getSlot (2).getRight() + 1, 40); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        openMixer();
        hub().setCurrentChannel (c.channel == 0 ? 1 : 0);
        auto& row = mixer().getHeaderRow();
        click (row, c.at (row));
        EXPECT_EQ (hub().getCurrentChannel(), c.channel);
        EXPECT_TRUE (main().getPanels().isShown (PanelId::programSelector)) << "as the slot does";
    }
    screenshot ("mixer_caption_chose_channel.png");
}

TEST_F (MixerWindow, TheFxChainSelectorsExitStandsInTheCornerOfTheBoundsItIsGiven)
{
    openMixer();
    click (mixer().getStrip (stripFive).getControl (Mixer_Channel::aux1Chain));
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr);
    // EXIT 80 pixels left of the drawing area's right edge and 70 above the page's bottom, the
    // drawing area centred in the page's width.
    const auto exitAt = [selector]
    {
        const int x0 = (selector->getWidth() - FxcSelClass::panelWidth) / 2;
        return juce::Point<int> (x0 + 930, selector->getHeight() - 70);
    };
    auto& exit = *selector->getFunctionButton (FxcSelClass::exitIndex);
    EXPECT_EQ (exit.getPosition(), exitAt());

    // The window 100 pixels wider and 40 lower: the page and its EXIT follow.
    window->setSize (window->getWidth() + 100, window->getHeight() - 40);
    settle();
    EXPECT_EQ (selector->getBounds(),
               juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 84));
    EXPECT_EQ (exit.getPosition(), exitAt());
    EXPECT_TRUE (selector->getLocalBounds().contains (exit.getBounds()));
    screenshot ("fx_chain_selector_resized_window.png");

    click (exit);
    EXPECT_EQ (main().getFxChainSelector(), nullptr);
    EXPECT_TRUE (mixer().isShowing());
}

//==============================================================================
// Channel 16's level: every identity reply sends it as -1 dB, and the mixer shows what was sent.

class ChannelSixteenLevelWindow : public InstrumentWindowTest<>
{
protected:
    static constexpr int channelSixteen = 15;

    GvtCont& fader()
    {
        return main().getMixer()->getStrip (channelSixteen).getControl (Mixer_Channel::level);
    }
    int storedLevel()
    {
        return hub().getParameterValue (
            DATA_OPER::channelParamPosition (channelSixteen, Mixer_Channel::level));
    }

    // The player turns channel 16's fader up to 3 dB, four wheel notches from -1 dB.
    void setThreeDecibels()
    {
        for (int notch = 0; notch < 4; ++notch)
            turnWheel (fader(), fader().getLocalBounds().getCentre(), true);
        ASSERT_EQ (fader().getValue(), 3);
        ASSERT_EQ (storedLevel(), 3);
    }

    // The MIDI page opened, and OK pressed on it (or, without OK, the page left with the MIXER tab):
    // the opening and OK each send the identity request, which the instrument answers.
    void throughTheMidiPage (bool pressOk)
    {
        const auto commands = instrument->getControllerCommands().size();
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        auto* page = main().getMidiSetup();
        ASSERT_NE (page, nullptr);
        if (pressOk)
            click (page->getOkButton());
        else
            click (*main().getAppBar()->getTab (AppBar::mixerTab));
        ASSERT_EQ (main().getMidiSetup(), nullptr);
        ASSERT_TRUE (testutil::pumpUntil (
            [&] { return instrument->getControllerCommands().size() >= commands + (pressOk ? 2 : 1); }));
        ASSERT_TRUE (main().getMixer()->isShowing());
    }

    // The level the instrument was sent last for channel 16.
    int levelLastSent()
    {
        const std::array<int, 5> levelAddress{ 1, 0, 1, 0, 20 };
        int sent = 0;
        for (const auto& c : instrument->getControllerCommands())
            if (c.channel == channelSixteen && c.address == levelAddress)
                sent = c.value;
        return sent;
    }
};

TEST_F (ChannelSixteenLevelWindow, TheMixerShowsTheLevelTheIdentificationSent)
{
    struct Road
    {
        const char* what;
        std::function<void()> walk;
    };
    const Road roads[] = {
        { "the start's identification", [] {} },
        { "OK on the MIDI page after the player set 3 dB",
          [this]
          {
              setThreeDecibels();
              throughTheMidiPage (true);
          } },
        { "the MIDI page opened after the player set 3 dB",
          [this]
          {
              setThreeDecibels();
              throughTheMidiPage (false);
          } },
    };
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.what);
        road.walk();
        ASSERT_FALSE (HasFatalFailure());
        allSentArrived();
        EXPECT_EQ (levelLastSent(), -1);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return fader().getValue() == -1; }));
        EXPECT_EQ (storedLevel(), -1);
        EXPECT_EQ (fader().getValueText(),
                   hub().getParameterValueText (
                       DATA_OPER::channelParamPosition (channelSixteen, Mixer_Channel::level), -1));
    }
    screenshot ("mixer_channel_sixteen_level.png");
}
