// RENAME in the write dialog, typed on the computer keyboard in the real window: the pop-up takes
// only the characters the instrument keeps in a name, so the name confirmed and shown is the name
// sent and stored.

#include "Main_Class/WriteDialogWindow.h"

#include "support/ServerClick.h"

TEST_F (WriteDialogWindow, RenameTakesOnlyTheLettersTheInstrumentStores)
{
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
    dialog->getDisplay().setName ("Organ");
    auto& rename = *dialog->getButton (WriteSnd::renameButton);
    ASSERT_TRUE (testutil::clickFromServer (rename, rename.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->getRenamePopup() != nullptr; }));
    auto* popup = dialog->getRenamePopup();

    // An a and an o with umlauts, an e with an accent and a euro sign between stored letters.
    ASSERT_TRUE (
        testutil::typeThroughPeer (main(), juce::String::fromUTF8 (" B\xc3\xa4r \xc3\x96l\xc3\xa9\xe2\x82\xac"
                                                                   "1")));
    settle();
    const juce::String expected ("Organ Br l1");
    EXPECT_EQ (popup->getNameText(), expected) << "the letters the instrument cannot store are not taken";
    screenshot ("rename_stored_letters.png");

    click (popup->getOkButton());
    EXPECT_EQ (dialog->getDisplay().getName(), expected);
    writeSendsAndStores (dialog, expected);
}

// A name pasted from another program with letters the instrument cannot store, with Ctrl+V: the same
// rule as typing, and what shows is what is sent.
TEST_F (WriteDialogWindow, RenamePastesOnlyTheLettersTheInstrumentStores)
{
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
    auto& rename = *dialog->getButton (WriteSnd::renameButton);
    ASSERT_TRUE (testutil::clickFromServer (rename, rename.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->getRenamePopup() != nullptr; }));
    auto* popup = dialog->getRenamePopup();
    auto& field = popup->getNameField();
    ASSERT_TRUE (field.hasKeyboardFocus (true));
    field.selectAll();

    // Umlauts, a sharp s, a tab, a line break and a euro sign, and more than 16 letters besides.
    juce::SystemClipboard::copyTextToClipboard (
        juce::String::fromUTF8 ("Fl\xc3\xbcgel\tGro\xc3\x9f\nKonzert \xe2\x82\xac"
                                "2 Saal Nord"));
    ASSERT_TRUE (main().getPeer()->handleKeyPress (
        juce::KeyPress ('v', juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), 'v')));
    settle();
    const juce::String expected ("FlgelGroKonzert ");
    EXPECT_EQ (popup->getNameText(), expected);
    screenshot ("rename_pasted_letters.png");

    click (popup->getOkButton());
    EXPECT_EQ (dialog->getDisplay().getName(), expected);
    writeSendsAndStores (dialog, expected.trimEnd());
}
