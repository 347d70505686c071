#pragma once

#include "arp/ArpEditorHost.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;
class GvtBut;
class LCD_Comp;
class QorCont;
class progBarSM;

// The setup (multi) editor, page 114: the setup edit buffer edited one zone and one page at a time.
// A row of zone buttons (the setup's first five zones), a column of page buttons, WRITE, IMPORT
// ZONE, a display with the setup's name, EXIT, and the open page. The shell opens and closes the
// pages, tells them which zone to show, asks the instrument for what the open page needs and, when
// the answers reach the edit buffer, brings the page up to date by the buffer's change codes
// (SetupEdit_Data.cpp). It hands the main component words: 13 close, 20 write the setup, 22 import
// a zone, and its pages' 18 (object picker) and 19 (data entry on controlToEdit).
//
// Message thread only. The edit buffer is filled from the instrument's answers on the message
// thread too (the hub drains the MIDI input there), so the shell reads it without a lock.
class SetupEdit : public juce::Component,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster,
                  private gvtbutListener
{
public:
    // The page types, which are the page buttons' command ids.
    enum PageType
    {
        zonePage = 0,
        commonPage = 1,
        wheelPage = 2,
        switchPage = 4,
        fxPage = 6,
        pedalSwitchPage = 8,
        arpPage = 11,
        ccPedalPage = 13,
        mixPage = 15,
        knobPage = 17
    };
    enum Command
    {
        exitCommand = 1111,
        writeCommand = 969,
        importCommand = 968
    };
    enum WordCode
    {
        closeWord = 13,
        pickerWord = 18,
        dataEntryWord = 19,
        writeWord = 20,
        importZoneWord = 22
    };
    static constexpr int pageCode = 114;
    static constexpr int numZoneButtons = 5;
    static constexpr int numPageButtons = 10;
    static constexpr int arpEditContext = 13;
    static constexpr juce::uint32 shellColour = 0xff191919;
    static constexpr juce::uint32 zoneCaptionColour = 0xddffffff;
    static constexpr juce::uint32 pageCaptionColour = 0xfff0f0f0;
    static constexpr juce::uint32 actionCaptionColour = 0xffffffff;
    static constexpr int lcdWidth = 212, lcdHeight = 104;
    static constexpr int lcdShift = 280; // the display moves this far right of its stored place
    static constexpr int parkedX = -4150, parkedY = -3000;

    // The page area of every page but ARP (which covers the whole shell), in a shell h high: 500
    // high, or less where the foot bar (in front of the shell's last rows) would cover the page's
    // foot, as in a plug-in host's 730-high window: the page then ends where the foot bar begins.
    static juce::Rectangle<int> pageArea (int h) noexcept;
    static juce::Rectangle<int> zoneButtonBounds (int i) { return { 114 + 94 * i, 130, 90, 30 }; }
    static juce::Rectangle<int> pageButtonBounds (int k) { return { 10, 160 + 35 * k, 87, 35 }; }
    // The page type of page button k (0-9) and its caption.
    static int pageTypeOfButton (int k);
    static juce::String pageCaption (int k);

    explicit SetupEdit (MidiCntrState& hub);
    ~SetupEdit() override;

    // --- shown and hidden by the main component ----------------------------------------------------
    // Shows the editor on the ZONE page and zone 1, and asks the instrument for zone 1 once, after the
    // hub told the instrument the setup shown where it was not (MidiCntrState::tellCurrentSetup).
    void showPanel (int displayNumber, int x, int y, int w, int h);
    void hidePanel();
    void restorePanel (int displayNumber);

    // --- pages and zones ---------------------------------------------------------------------------
    void showPage (int zone, int type);
    void selectZone (int zone);
    void updateZoneButtons (int zoneCount, int zone);
    void closeAllPages();
    void closeArpPage();
    void sendEvent (int code, int b, int c, int d, int e);

    // --- data from the instrument (SetupEdit_Data.cpp) -----------------------------------------------
    void refreshAfterData (int code);
    void startRefreshRun (int steps);
    void endRefreshRun();
    bool isRefreshRunActive() const noexcept { return refreshRunActive; }
    progBarSM* getRefreshStrip() const noexcept { return refreshStrip.get(); }

    // --- what the main component and tests read ----------------------------------------------------
    juce::Array<PanelEventWord> takeWords();
    juce::Array<PanelEventWord> events;
    QorCont* controlToEdit = nullptr;

    int getCurrentPageType() const noexcept { return currentPageType; }
    int getCurrentZone() const noexcept { return currentZone; }
    juce::Component* getPage() const noexcept { return page.get(); }
    template <typename Page> Page* getPageAs() const noexcept { return dynamic_cast<Page*> (page.get()); }
    ArpEditorHost& getArpHost() noexcept { return arpHost; }
    GvtBut& getZoneButton (int i) const { return *zoneButtons[i]; }
    GvtBut& getPageButton (int k) const { return *pageButtons[k]; }
    GvtBut& getExitButton() const { return *actionButtons[0]; }
    GvtBut& getWriteButton() const { return *actionButtons[1]; }
    GvtBut& getImportButton() const { return *actionButtons[2]; }
    LCD_Comp& getDisplay() const { return *lcd; }
    juce::Rectangle<int> getLcdFrame() const noexcept { return lcdFrame; }
    juce::Rectangle<int> getSavedBounds() const noexcept { return savedBounds; }

    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buildButtons();
    // Opens a page; askInstrument false leaves the requests to the caller.
    void showPage (int zone, int type, bool askInstrument);
    // Whether a request can reach the instrument (a MIDI output is open), so that an answer may come.
    bool instrumentCanAnswer() const;
    template <typename Page> Page& adoptPage (std::unique_ptr<Page> made);
    void openPage (int type, int zone);
    void sendPageRequests (int type);
    void lightPageButton (int type);
    void passOnPageWords();
    void onArpClosed();
    int zoneCount() const;
    bool isOpen (int type) const noexcept { return page != nullptr && currentPageType == type; }
    // The open page shows zone (the pages of one zone); false for the other pages.
    bool showZoneOnPage (int zone);
    void onZoneBlock (int zone);
    void onControllerTable (int zone);
    void writeBackRewrittenZone();

    MidiCntrState& hub;
    juce::OwnedArray<GvtBut> zoneButtons;
    juce::OwnedArray<GvtBut> pageButtons;
    juce::OwnedArray<GvtBut> actionButtons;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<juce::Component> page;
    // Places the open page (not ARP) in the page area again, as it was placed when opened.
    std::function<void (juce::Rectangle<int>)> placePage;
    ArpEditorHost arpHost;
    // Closed pages and finished refresh strips: either may go while its own callback runs.
    DeferredDeletion closedPages;

    int currentPageType = zonePage;
    int currentZone = 0;
    juce::Rectangle<int> savedBounds;
    juce::Rectangle<int> lcdFrame;
    std::unique_ptr<progBarSM> refreshStrip;
    bool refreshRunActive = false;
    // The zone whose block the last write-back stored again: its change code is an echo, neither a
    // step of a refresh run nor a reason to ask again (-1 for none).
    int writeBackEcho = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupEdit)
};
