// The write dialog: renaming with the pop-up and the on-screen keypad.

#include "library/WriteSnd.h"

#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"

namespace
{
const juce::String backKey ("Back"), enterKey ("Enter"), capsKey ("Caps"), cancelKey ("Cancel");
constexpr int keyPadWidth = 440, keyPadHeight = 100;
// The pop-up's buttons reach a pixel below its bounds.
constexpr int keyPadGap = 2;
// Where the keypad starts left of the pop-up's centre.
constexpr int keyPadCentreOffset = 200;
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
    renamePopup = std::make_unique<RenameCnt> (display->getX(), display->getY() + 10, name);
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

juce::Rectangle<int> WriteSnd::keyPadBounds (juce::Rectangle<int> popup, int listX) noexcept
{
    // Below the pop-up, so its buttons stay in reach, centred under it as far as the Destination
    // list leaves room: the keypad ends left of the list, whose rows stay in sight.
    const int centred = popup.getX() + popup.getWidth() / 2 - keyPadCentreOffset;
    const int x = juce::jmax (0, juce::jmin (centred, listX - keyPadGap - keyPadWidth));
    return { x, popup.getBottom() + keyPadGap, keyPadWidth, keyPadHeight };
}

void WriteSnd::toggleKeyPad()
{
    if (!renaming || renamePopup == nullptr)
        return;
    if (!keyPad->isVisible())
    {
        keyPad->setBounds (keyPadBounds (renamePopup->getBounds(), destinationGrid->getX()));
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
