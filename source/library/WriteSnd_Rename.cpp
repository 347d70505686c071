// The write dialog: renaming with the pop-up and the on-screen keypad.

#include "library/WriteSnd.h"

#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"

namespace
{
const juce::String backKey ("Back"), enterKey ("Enter"), capsKey ("Caps"), cancelKey ("Cancel");
// The pop-up opens this far below the display's top edge, over the display's name line.
constexpr int popupDy = 10;
// The pop-up's buttons reach a pixel below its bounds.
constexpr int keyPadGap = 2;
// Where the keypad starts left of the pop-up's centre.
constexpr int keyPadCentreOffset = 200;
// The keypad keeps clear of the frame's edge by this much, and of the Destination list by the list's
// own frame (drawn this far out from the list's edge) and a gap.
constexpr int keyPadFrameInset = 6;
constexpr int listFrameReach = 6;
constexpr int keyPadListGap = 2;
} // namespace

//==============================================================================
// Renaming

void WriteSnd::openRename (const juce::String& text)
{
    // A new name makes a new write: what was said of the last one is over, a write that waits for
    // its slot's read is off, and a slot the player was told of is asked about again. A write that
    // went out is still read back.
    setNotice ({});
    slotToWriteOver = 0;
    if (phase == Phase::checkingSlot || phase == Phase::waitingForEarlierAnswer)
        endPhase();
    // The blanks that pad a stored name are no part of it.
    name = text.substring (0, maxNameLength).trimEnd();
    // Only the newest pop-up is answered. An older one is deleted here, in a callback of another
    // component, never in its own.
    if (renamePopup != nullptr)
    {
        removeChildComponent (renamePopup.get());
        renamePopup.reset();
    }
    keyPad->setVisible (false);
    renamePopup = std::make_unique<RenameCnt> (display->getX(), display->getY() + popupDy, name);
    for (auto* button :
         { &renamePopup->getOkButton(), &renamePopup->getCancelButton(), &renamePopup->getKeyboardButton() })
        button->addListener (this);
    addAndMakeVisible (*renamePopup);
    renamePopup->toFront (false);
    renaming = true;
    // The player types at once: the field has the keyboard, the caret after the name.
    auto& field = renamePopup->getNameField();
    if (field.isShowing())
        field.grabKeyboardFocus();
    field.moveCaretToEnd();
}

void WriteSnd::closeRename()
{
    // Called from the pop-up's own buttons: it is hidden now and deleted later (openRename or the
    // dialog's destructor).
    keyPad->setVisible (false);
    if (renamePopup != nullptr)
        renamePopup->setVisible (false);
    renaming = false;
}

void WriteSnd::setName (const juce::String& text)
{
    display->setName (text);
}

juce::Rectangle<int> WriteSnd::renamePopupBounds (int w, int h) noexcept
{
    return juce::Rectangle<int> (RenameCnt::width, RenameCnt::height)
        .withPosition (openedDisplayPosition (w, h) + juce::Point<int> (0, popupDy));
}

juce::Rectangle<int> WriteSnd::keyPadBounds (int w, int h) noexcept
{
    // Below the pop-up, so its buttons stay in reach, centred under it as far as the room between
    // the frame's edge and the Destination list allows. A window too narrow for the whole keypad there
    // (the application's window as it opens, a plug-in host's) gets a narrower one: covering the
    // list's rows or the frame's edge would hide what the player is choosing from.
    const auto popup = renamePopupBounds (w, h);
    const int left = frameBounds (w, h).getX() + keyPadFrameInset;
    const int right = openedGridBounds (w, h).getX() - listFrameReach - keyPadListGap;
    const int width = juce::jlimit (KeyPad::minimumWidth, KeyPad::openWidth, right - left);
    const int centred = popup.getCentreX() - keyPadCentreOffset;
    const int x = juce::jmax (left, juce::jmin (centred, right - width));
    return { x, popup.getBottom() + keyPadGap, width, KeyPad::openHeight };
}

void WriteSnd::toggleKeyPad()
{
    if (!renaming || renamePopup == nullptr)
        return;
    if (!keyPad->isVisible())
    {
        keyPad->setBounds (keyPadBounds (getWidth(), getHeight()));
        keyPad->setTexts (renamePopup->getNameText());
        keyPad->toFront (false);
    }
    keyPad->setVisible (!keyPad->isVisible());
}

void WriteSnd::keyPadPressed (const juce::String& key)
{
    if (!renaming || renamePopup == nullptr)
        return;
    auto& editor = renamePopup->getNameField();
    if (key == backKey)
    {
        // The characters selected go, else the one before the caret, as with the computer's Backspace.
        const int caret = editor.getCaretPosition();
        if (editor.getHighlightedRegion().isEmpty() && caret > 0)
            editor.setHighlightedRegion ({ caret - 1, caret });
        editor.insertTextAtCaret ({});
    }
    else if (key == enterKey)
    {
        keyPad->setVisible (false);
        setName (editor.getText());
        closeRename();
    }
    else if (key == capsKey)
    {
        // The keypad switches its letter case itself.
    }
    else if (key == cancelKey)
    {
        editor.setText (keyPad->startingText, false);
        keyPad->setVisible (false);
    }
    else
    {
        // The field takes what a name holds, up to maxNameLength characters: a key replaces the
        // characters selected, as a key of the computer's keyboard does.
        editor.insertTextAtCaret (key);
    }
}
