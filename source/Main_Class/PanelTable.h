#pragma once

#include "widgets/DeferredDeletion.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// The top-level panels of the main component, one entry each. The order is the order in which the
// main component deletes them when it goes (the data-entry panel excepted: it is closed first).
enum class PanelId
{
    mixer,                   // ChMixerComp
    frontPanelControls,      // kontrols
    setupSelector,           // StpSelClass
    songSelector,            // SngSelClass
    algorithmSelector,       // AlgSelClass
    fxChainSelector,         // FxcSelClass, deleted when hidden
    keyMapSelector,          // KmpSelClass
    intonationSelector,      // PatInSelClass
    shiftPatternSelector,    // PatShSelClass
    velocityPatternSelector, // PatVlSelClass
    midiSetup,               // MIDI_Setup, deleted when hidden
    aboutBox,                // AboutPanel, deleted when hidden
    receiveTransmit,         // RecTrn, deleted when hidden
    writeDialog,             // WriteSnd, deleted when hidden
    virtualParameterTable,   // VinfoPclass, deleted by closeAllPanels
    libraryManager,          // Lib_Manager_Win, its own window, deleted when hidden
    programSelector,         // iPrgSelClass
    setupEditor,             // SetupEdit
    programEditor,           // ProgramEdit
    organEditor,             // ProgramYH4Edit
    dataEntry,               // i_Control
    programMainPage,         // PrgSelClass
    zoneImport,              // Stp_Copy, deleted when hidden
    programCopy,             // Prg_Copy, deleted when hidden
    fxPopup,                 // FxEditClass, deleted when hidden
    count
};

// For each top-level panel an owned pointer (null until the panel is first made). A panel counts as
// shown while it is visible, or while it is kept open under another page (see keepOpen). The panels
// are held as plain components, so an entry can exist before its class does; the typed
// helpers give them back as their own class.
//
// A panel is never deleted inside its own callback: retire() takes it out of the table at once
// (hidden, off the owner, no longer heard) and deletes it from the message loop. Whatever is still
// retired when the table goes is deleted with it, so nothing leaks when the loop stops first.
//
// Message thread only.
class PanelTable
{
public:
    PanelTable (juce::Component& owner, juce::ChangeListener& listener);
    ~PanelTable();

    juce::Component* find (PanelId id) const noexcept;
    template <typename PanelClass> PanelClass* get (PanelId id) const noexcept
    {
        return dynamic_cast<PanelClass*> (find (id));
    }
    bool exists (PanelId id) const noexcept { return find (id) != nullptr; }

    // The panel visible, or kept open under another page.
    bool isShown (PanelId id) const noexcept;
    // The panel visible.
    bool isOpen (PanelId id) const noexcept;

    // A shown page that another page hides for a while stays open under it: the program editor
    // under the FX chain selector or the layer import dialog, the setup editor under the zone
    // import panel, the program-mode main page under any page until the program selector shows
    // again. It counts as shown until keptOpenEnds; a page not shown is not kept.
    void keepOpen (PanelId page, PanelId under) noexcept;
    // The page no longer kept: shown again, or closed for good.
    void keptOpenEnds (PanelId page) noexcept;
    // The page a kept page is kept under, or PanelId::count for none.
    PanelId keptUnder (PanelId page) const noexcept;

    // The panel of the entry, made first when it does not exist: make() builds it, and it is added
    // to the owner hidden, with the owner's listener on its change messages when it broadcasts any
    // (panels that report through an interface of their own are registered by make()).
    template <typename PanelClass, typename Make> PanelClass& obtain (PanelId id, Make&& make)
    {
        if (auto* existing = get<PanelClass> (id))
            return *existing;
        std::unique_ptr<PanelClass> made = make();
        auto& panel = *made;
        adopt (id, std::move (made));
        return panel;
    }
    // Puts a panel into an empty entry (an existing one is retired first), added hidden.
    void adopt (PanelId id, std::unique_ptr<juce::Component> panel);

    // Deletes the entry's panel now and ends its keeping. Never for the panel whose callback runs.
    void destroy (PanelId id);
    // Clears the entry and its keeping at once and deletes the panel from the message loop.
    void retire (PanelId id);
    // The same for a component outside the table (a panel's own dialog, a separate window).
    void deleteLater (std::unique_ptr<juce::Component> component);
    // Deletes every retired component now (the asynchronous call does this).
    void deleteRetired();
    int getNumRetired() const noexcept { return retired.getNumWaiting(); }

    // The entry whose panel is this broadcaster, or PanelId::count for none.
    PanelId idOf (const juce::ChangeBroadcaster* source) const noexcept;

private:
    struct Entry
    {
        std::unique_ptr<juce::Component> panel;
        PanelId keptUnder = PanelId::count;
    };

    Entry& entry (PanelId id) noexcept { return entries[(size_t) id]; }
    const Entry& entry (PanelId id) const noexcept { return entries[(size_t) id]; }
    void detach (juce::Component& panel);

    juce::Component& owner;
    juce::ChangeListener& listener;
    std::array<Entry, (size_t) PanelId::count> entries;
    DeferredDeletion retired;

    JUCE_DECLARE_NON_COPYABLE (PanelTable)
};
