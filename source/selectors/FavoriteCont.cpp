/*
 * Shows a page of favourite slots for programs and setups, filled from the hub's entries. The
 * owner gets a page from createFor, which connects its listeners, and shows and hides it with
 * showAt and park. On a slot's event the owner calls takeRequest, which updates the highlight and
 * says whether to recall an object or assign a new one. For an assignment the held slot is handed
 * to the assign control, takeAssignedNumber collects the chosen number, and setFavorite stores an
 * entry, saves and refreshes the slots.
 */
#include "selectors/FavoriteCont.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectTypes.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"

namespace
{
struct AssignSetup
{
    // The slot number the control holds at first; a held button later puts its own slot there
    // through setAssignSlot.
    int modelIndex;
    const char* label;
    int textId;
};
// The assign control of each mode; its value range is 0..8191 in both.
constexpr AssignSetup assignSetups[] = { { 0, "Program Assign", 2100 }, { 93, "Multi Assign", 2800 } };
constexpr int assignMaximum = 8191;
const juce::Rectangle<int> parkedBounds{ -100, -100, 0, 0 };
} // namespace

FavoriteCont::FavoriteCont (MidiCntrState& hub, int pageMode)
    : state (hub)
    , mode (pageMode)
{
    exitButton = std::make_unique<GvtBut> ("EXIT", 0, GvtBut::pill, false, 12.0f, 20);
    exitButton->textColour = 0xffffffff;
    addAndMakeVisible (*exitButton);

    for (int i = 0; i < numSlots; ++i)
    {
        // A button is made for each slot, shown or not, so a button's index is also the number of
        // its entry in the hub.
        auto* button = buttons.add (new FavBut());
        addChildComponent (*button);
        button->setVisible (i < numShownSlots);
    }

    assignControl = std::make_unique<QorCont> (&state);
    setAssignSlot (assignSetups[mode == setupKind ? 1 : 0].modelIndex);
    // Its first address byte stays 0, so its value never goes to the instrument.
    addChildComponent (*assignControl);

    for (int i = 0; i < numSlots; ++i)
    {
        const auto p = slotPosition (i);
        buttons[i]->layoutAX = p.x;
        buttons[i]->layoutAY = p.y;
        buttons[i]->setPositionAndScale (0, 0, 1.0f);
    }
    loadFavorites();
}

FavoriteCont::~FavoriteCont()
{
    stopTimer();
}

juce::Point<int> FavoriteCont::slotPosition (int slot) noexcept
{
    // Slots fill row by row: slot 0 is at (12, 34), and the first slot of the second row at (12,
    // 144).
    return { 12 + 224 * (slot % columns), 34 + 110 * (slot / columns) };
}

int FavoriteCont::horizontalOffset (int pageWidth) noexcept
{
    const int dx = (pageWidth - 1024) / 2;
    // Centres a 1024-pixel layout: a 1280-pixel page gives 128. A page of 1024 or less, where the
    // result would be zero or negative, keeps a margin of 2.
    return dx <= 1 ? 2 : dx;
}

float FavoriteCont::slotsScale (int pageHeight) noexcept
{
    const int top = slotPosition (0).y;
    const int bottom = slotPosition (numShownSlots - 1).y + FavBut::buttonHeight;
    const auto scale = (float) (pageplacement::visibleHeight (pageHeight) - top) / (float) (bottom - top);
    // Shrinks the shown rows to the visible height but never enlarges them. On a page too low even
    // for smallestScale, the rows run past the visible height.
    return juce::jlimit (pageplacement::smallestScale, 1.0f, scale);
}

juce::AffineTransform FavoriteCont::slotsTransform (int dx, int dy, int pageHeight) noexcept
{
    const auto scale = slotsScale (pageHeight);
    const auto corner = slotPosition (0) + juce::Point<int> (dx, dy);
    // The first slot's corner is the pivot, so it stays put while the others draw towards it: at
    // scale 0.5 with no offset, the second row moves from y 144 to 34 + 55 = 89.
    return juce::AffineTransform::scale (scale, scale, (float) corner.x, (float) corner.y);
}

//==============================================================================
// Entries

void FavoriteCont::loadFavorites()
{
    state.loadFavorites();
    showFavorites();
}

bool FavoriteCont::namesObject (int kind, int number) noexcept
{
    // The kind must be tested first, because the limit below treats anything but programKind as a
    // setup. Numbers count from 1; 0 stands for an empty slot.
    return isKnownKind (kind) && number >= 1 &&
           number <= WT5Class::getMaxId (kind == programKind ? objtype::program : objtype::setup);
}

void FavoriteCont::showFavorites()
{
    for (int i = 0; i < numSlots; ++i)
        setFavoriteButton (i, state.getFavoriteKind (i), state.getFavoriteNumber (i));
}

void FavoriteCont::setFavoriteButton (int slot, int kind, int number)
{
    if (slot < 0 || slot >= buttons.size())
        return;
    auto& button = *buttons[slot];
    // Noise in the file (a kind this program does not know, or a number no bank holds) names nothing:
    // the slot is empty, and a press on it only moves the highlight.
    if (isNoise (kind, number))
        number = 0;
    // The kind is kept even when the number was cleared. takeRequest looks at the kind only for a
    // number above 0, so an unknown kind never leads to a recall.
    button.number = number;
    button.kind = kind;

    if (number <= 0)
        button.showObject (0, 0, {}, {}, kind == setupKind ? 1 : 0, {});
    else if (kind == programKind)
    {
        // A number the bank does not hold shows empty texts.
        const auto& bank = state.getProgramBank();
        const bool known = bank.exists (number);
        const int category = known ? bank.getCategory (number, 0) : 0;
        button.showObject (number, category, known ? bank.getProgramName (number, 0) : juce::String(),
                           known ? ObjBankCore::getProgramCategoryName (category) : juce::String(), 0,
                           known ? bank.getEngineName (number, 0) : juce::String());
    }
    else
        button.showObject (number, 0, state.getSetupBank().getSetupName (number), {}, 1, {});
}

bool FavoriteCont::setFavorite (int slot, int kind, int number)
{
    // False can mean a refused entry, which leaves the slots as they were, or a failed save, after
    // which the slots have still been refreshed.
    if (slot < 0 || slot >= numSlots || !state.setFavorite (slot, kind, number))
        return false;
    // The save may take in the favourites another instance saved since this one read the file, with
    // the entry stored here over them, written or not: every slot shows the hub's entries after it.
    const bool saved = state.saveFavorites();
    showFavorites();
    return saved;
}

void FavoriteCont::setAssignSlot (int slot)
{
    const auto& setup = assignSetups[mode == setupKind ? 1 : 0];
    assignControl->setParameter (slot, setup.label, 0, assignMaximum, setup.textId);
}

//==============================================================================
// Showing

void FavoriteCont::showAt (int x, int y, int w, int h)
{
    for (auto* button : buttons)
        button->moveToLayoutA();
    pageplacement::bringToFront (*this);
    // Coming from the empty parked bounds this changes the size, so resized runs and places the
    // slots and the EXIT button.
    setBounds (x, y, w, h);
    setVisible (true);
    // The other mode's page may have changed a slot since this page was last shown.
    loadFavorites();
}

void FavoriteCont::placeButtons (int dx, int dy)
{
    const auto transform = slotsTransform (dx, dy, getHeight());
    for (auto* button : buttons)
    {
        button->offsetFromStored (dx, dy);
        // The transform works in the page's coordinates, so sharing one among the slots scales the
        // gaps along with the buttons. Its pivot already includes the same dx and dy as the offset
        // above.
        button->setTransform (transform);
    }
    // EXIT gets no transform and keeps its size at any page height: on a 1024 x 768 page it sits
    // at (944, 708).
    exitButton->setBounds (getWidth() - 80, getHeight() - 60, 60, 36);
    pageplacement::bringToFront (*exitButton);
}

void FavoriteCont::resized()
{
    placeButtons (horizontalOffset (getWidth()), 0);
}

void FavoriteCont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageColour));
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 23.2f, juce::Font::plain));
    g.drawText ("Favorites", 24, 0, 200, 30, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (hintColour));
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    g.drawText ("Press and hold to reassign favorite Programs or Multi ", 180, 0, 500, 30,
                juce::Justification::centredLeft, true);
}

//==============================================================================
// The delayed press

void FavoriteCont::pressAfterDelay (int slot)
{
    // A second call before the delay ends replaces the slot and restarts the wait, so only the
    // latest slot is pressed.
    pressSlot = slot;
    startTimer (pressDelayMs);
}

void FavoriteCont::timerCallback()
{
    stopTimer();
    if (pressSlot < 0 || pressSlot >= buttons.size())
        return;
    auto& button = *buttons[pressSlot];
    button.press();
    // Released at once: the button's own hold timer stops, so no store gesture follows.
    button.clearPressed();
}

int FavoriteCont::slotOf (const juce::ChangeBroadcaster* source) const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i] == source)
            return i;
    // The assign control reports to the same listener as the slots, so -1 tells the owner that the
    // message was not from a slot button.
    return -1;
}

//==============================================================================
// The owner's side

std::unique_ptr<FavoriteCont> FavoriteCont::createFor (MidiCntrState& hub, int pageMode,
                                                       juce::Component& owner, gvtbutListener& buttonEar,
                                                       juce::ChangeListener& changeEar)
{
    // The caller owns the returned page; the owner component only holds it as a child, hidden
    // until showAt.
    auto page = std::make_unique<FavoriteCont> (hub, pageMode);
    owner.addChildComponent (*page);
    page->setBounds (parkedBounds);
    page->exitButton->addListener (&buttonEar);
    for (auto* button : page->buttons)
        button->addChangeListener (&changeEar);
    page->assignControl->addChangeListener (&changeEar);
    return page;
}

void FavoriteCont::park()
{
    setVisible (false);
    setBounds (parkedBounds);
}

FavoriteCont::Request FavoriteCont::takeRequest (int slot)
{
    if (slot < 0 || slot >= buttons.size())
        return {};
    auto& button = *buttons[slot];
    // Tested before the number, so holding a filled slot reassigns it instead of recalling its
    // object.
    if (button.eventCode == FavBut::codeHeld)
    {
        setAssignSlot (slot);
        button.setSelected (false);
        return { Request::assign, slot, 0 };
    }
    // An object of the other kind leaves the highlight on this page unchanged. An empty slot has
    // number 0 and goes on to be selected, whatever its kind.
    if (button.number > 0 && button.kind != mode)
        return { Request::recallOther, slot, button.number };
    for (auto* other : buttons)
        if (other != &button)
            other->setSelected (false);
    button.setSelected (true);
    return { button.number > 0 ? Request::recallOwn : Request::none, slot, button.number };
}

int FavoriteCont::takeAssignedNumber()
{
    // The first word of either kind below decides; others are passed over. Since 0 is a value the
    // control can hold, -1 is what means that no number was chosen.
    for (auto word : assignControl->takeWords())
    {
        const int kind = getEventWordCode (word);
        if (kind == QorCont::kindDataEntry)
            return -1;
        if (kind == QorCont::kindValueChanged)
            return assignControl->getValue();
    }
    return -1;
}
