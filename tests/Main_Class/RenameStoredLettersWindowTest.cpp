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
    instrument->clearLog();
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (instrumentGot (isNameMessage));
    const auto log = instrument->getLog();
    const auto name = std::find_if (log.begin(), log.end(), isNameMessage);
    ASSERT_NE (name, log.end());
    EXPECT_EQ (nameMessageText (*name), expected) << "what is sent is what was shown";
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    EXPECT_EQ (programs().getName (freeSlot).trimEnd(), expected);
}
