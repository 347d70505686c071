// What the setup editor does when parts of the setup arrive from the instrument: each stored part
// queues a change code in the setup edit buffer, and the shell brings the open page up to date by
// code, asks for more where a page needs it, counts the MIX page's refresh run and writes back a
// zone the buffer rearranged when it loaded the setup.

#include "setup_edit/SetupEdit.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/Setp_FX.h"
#include "setup_edit/Setp_Mix.h"
#include "setup_edit/Setp_PedalSW.h"
#include "setup_edit/Setp_Switches.h"
#include "setup_edit/Setp_Zone.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/progBarSM.h"

void SetupEdit::refreshAfterData (int code)
{
    // An answer that an edit outdated was not stored: the part is asked for again, and the page keeps
    // showing the edit until the new answer comes.
    if (code >= ObjMultiClass::changeOutdatedBase)
        return requestPart (hub, code - ObjMultiClass::changeOutdatedBase);
    if (code == ObjMultiClass::changePart51)
        return;
    if (code == ObjMultiClass::changeCommonBlock)
    {
        if (auto* fx = isOpen (fxPage) ? getPageAs<Setp_FX>() : nullptr)
            fx->refresh();
        if (auto* zone = isOpen (zonePage) ? getPageAs<Setp_Zone>() : nullptr)
            zone->refreshOutput();
        return;
    }
    if (code == ObjMultiClass::changeCommonHeader)
    {
        const int n = zoneCount();
        if (currentZone >= n)
            selectZone (n - 1);
        else
            updateZoneButtons (n, currentZone); // a grown setup shows its new zones' buttons
        if (auto* common = isOpen (commonPage) ? getPageAs<Setp_Common>() : nullptr)
            common->refresh();
        return;
    }
    if (code >= 0 && code < ObjMultiClass::maxZones)
        return onZoneBlock (code);
    if (code >= ObjMultiClass::changeVelocityTableBase)
        onControllerTable (code - ObjMultiClass::changeVelocityTableBase);
}

void SetupEdit::onZoneBlock (int zone)
{
    // Only zones the setup has: a block beyond the zone count belongs to no page.
    if (zone >= zoneCount())
        return;
    // The block that a write-back stored again only refreshes.
    const bool echo = zone == writeBackEcho;
    if (echo)
        writeBackEcho = -1;
    else
        writeBackRewrittenZone();

    if (auto* mix = isOpen (mixPage) ? getPageAs<Setp_Mix>() : nullptr)
        mix->refresh();
    // COMMON shows the setup's tempo, which is the tempo zone's, whichever zone is current.
    if (auto* common =
            isOpen (commonPage) && zone == Setp_Common::tempoZone ? getPageAs<Setp_Common>() : nullptr)
        common->refresh();
    if (zone == currentZone)
    {
        showZoneOnPage (currentZone);
        if (currentPageType == arpPage)
            arpHost.zoneReceived (zone);
    }
    if (echo)
        return;

    if (refreshRunActive && refreshStrip != nullptr)
    {
        const int next = refreshStrip->getProgress() + 1;
        if (next < zoneCount())
            requestMultiZone (hub, next);
        refreshStrip->setProgress (next);
    }
    else
    {
        requestMultiSub5 (hub, currentZone);
    }
}

void SetupEdit::writeBackRewrittenZone()
{
    if (!juce::isPositiveAndBelow (currentZone, ObjMultiClass::maxZones))
        return;
    auto& buffer = hub.getSetupEdit();
    auto& mark = buffer.zoneReorderFlags[(size_t) currentZone];
    if (!mark)
        return;
    mark = false;
    juce::MemoryBlock block;
    buffer.getZoneBlock (currentZone, block);
    const int queued = buffer.changeCodes.size();
    hub.importZone (block, currentZone);
    // The hub stores the block again, which queues the zone's code once more.
    if (buffer.changeCodes.size() > queued)
        writeBackEcho = currentZone;
}

void SetupEdit::onControllerTable (int zone)
{
    // A table of a zone the setup does not have (or of no zone at all) is not shown.
    if (zone >= ObjMultiClass::maxZones || zone >= zoneCount())
        return;
    // The open page shows the zone whose table arrived, whichever zone is current.
    showZoneOnPage (zone);
    if (auto* common = isOpen (commonPage) ? getPageAs<Setp_Common>() : nullptr)
        common->refresh();
    if (currentPageType == arpPage)
        arpHost.zoneReceived (zone);

    if (auto* zonePageShown = isOpen (zonePage) ? getPageAs<Setp_Zone>() : nullptr)
        zonePageShown->refreshSinglePad (zone);
    if (auto* switches = isOpen (switchPage) ? getPageAs<Setp_Switches>() : nullptr)
        switches->refreshVelocityTables (zone);
    if (auto* pedals = isOpen (pedalSwitchPage) ? getPageAs<Setp_PedalSW>() : nullptr)
        pedals->refreshVelocityTables (zone);
}

//==============================================================================
// The MIX page's refresh run

void SetupEdit::startRefreshRun (int steps)
{
    endRefreshRun();
    refreshStrip = std::make_unique<progBarSM> (steps, 0, 0, getWidth(), getHeight());
    addAndMakeVisible (*refreshStrip);
    refreshStrip->addChangeListener (this);
    refreshRunActive = true;
}

void SetupEdit::endRefreshRun()
{
    refreshRunActive = false;
    if (refreshStrip == nullptr)
        return;
    refreshStrip->removeChangeListener (this);
    // The run ends on the strip's own change message: the strip goes from the message loop.
    closedPages.deleteLater (std::move (refreshStrip));
}
