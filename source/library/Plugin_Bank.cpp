/*
 * Shows the processor's arrangements as a list with a preview and turns button ids into
 * operations, most of them on the selected slot. An operation that needs a name or a decision
 * opens a prompt and returns; onPromptResult later carries the work out. File operations go
 * through the list's dialogs and finish in callbacks. Edits go straight into the processor's bank,
 * and the list's modified flag records that loading another bank would lose them.
 */
#include "library/Plugin_Bank.h"

#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"

namespace
{
const char* const untitled = "Untitled";
} // namespace

Plugin_Bank::Plugin_Bank (VorpexAudioProcessor* p, const juce::File& f)
    : ArrangementPane (previewWidth)
    , processor (p)
    , file (f)
{
    list = std::make_unique<Plugin_File> (processor, file);
    list->resetRows();
    adoptList (*list);
    setStatus (describeOwnFile (list->getOwnFileRead()));

    // The list has to exist by now: the size change runs resized(), which places the list and
    // refreshes the preview.
    setSize (500, 600);
    notifyListeners();
}

Plugin_Bank::~Plugin_Bank()
{
    // The list writes the own bank file as it goes.
    list->removeChangeListener (this);
    list.reset();
}

void Plugin_Bank::addListener (PBM_Listener* listener)
{
    listeners.add (listener);
}

void Plugin_Bank::removeListener (PBM_Listener* listener)
{
    listeners.remove (listener);
}

void Plugin_Bank::notifyListeners()
{
    // Every operation and every change of the list comes through here, so the preview is brought in
    // line with the selected slot before anyone hears of the change.
    showPreview();
    listeners.call ([] (PBM_Listener& l) { l.callback (0); });
}

// Every slot operation starts here and gives up on -1, which covers a missing processor as well as
// an empty list.
int Plugin_Bank::selectedSlot() const
{
    return processor != nullptr && list->getRowCount() > 0 ? list->getSelectedRow() : -1;
}

bool Plugin_Bank::runCommand (int buttonId)
{
    switch (buttonId)
    {
        case storeCurrentCommand:
            promptStoreCurrent();
            return true;
        case applyCommand:
            applySelected();
            return true;
        case renameCommand:
            promptRename();
            return true;
        case loadBankCommand:
            loadBankWithPrompt();
            return true;
        case saveBankCommand:
            saveBankAs();
            return true;
        case loadPresetCommand:
            loadPreset();
            return true;
        case savePresetCommand:
            savePresetAs();
            return true;
        default:
            return false;
    }
}

//==============================================================================
// Operations

void Plugin_Bank::promptStoreCurrent()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    auto name = processor->getPlugBank().getRecordName (slot);
    // Empty names and those starting with "---" are not offered as a default, so "--- 12" brings
    // up "Untitled" instead.
    if (name.isEmpty() || name.startsWith ("---"))
        name = untitled;
    showTextPrompt ("Arrangement name: ", name, "CANCEL", "OK", storeCurrentCommand);
}

// Second half of the store, run once the prompt is answered. The slot is looked up again, so the
// record goes to the row selected at that moment, not necessarily the one selected when the prompt
// opened.
void Plugin_Bank::storeCurrentAs (const juce::String& text)
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    auto& bank = processor->getPlugBank();
    juce::MemoryBlock record;
    // The record is built from the live parameter values and replaces the whole slot; an emptied
    // name field falls back to "Untitled".
    bank.buildRecordFromState (record, processor->getParameterValues(), text.isEmpty() ? untitled : text,
                               slot);
    bank.putRecord (slot, record);
    list->setModified (true);
    list->repaint();
    notifyListeners();
}

void Plugin_Bank::applySelected()
{
    if (const int slot = selectedSlot(); slot >= 0)
        processor->setCurrentProgram (slot);
}

void Plugin_Bank::promptRename()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    const auto name = processor->getPlugBank().getRecordName (slot).trim();
    showTextPrompt ("Rename " + name + ":", name, "CANCEL", "OK", renameCommand);
}

void Plugin_Bank::renameSelected()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    const auto text = getPromptText();
    // An empty answer keeps the old name and leaves the bank unmarked.
    if (text.isNotEmpty())
    {
        processor->getPlugBank().renameRecord (slot, text);
        list->setModified (true);
        list->repaint();
    }
    notifyListeners();
}

void Plugin_Bank::loadBankWithPrompt()
{
    // The list also counts as modified when the bank has changed since the last chosen file was
    // loaded or saved, unless it equals the factory bank, so the question can appear without any
    // edit made in this pane.
    if (list->getRowCount() > 0 && list->isModified())
    {
        showChoicePrompt ("Save changes?", "CANCEL", "YES", "NO", loadBankCommand);
        notifyListeners();
        return;
    }
    loadBank (false);
}

// Both dialogs answer through callbacks, and the pane may be gone by then. The lambdas therefore
// hold a SafePointer and test it before touching any member.
void Plugin_Bank::loadBank (bool saveFirst)
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    auto load = [self]
    {
        if (self == nullptr)
            return;
        // A cancelled dialog changes nothing, not even the status line; a file that fails to load
        // is reported there.
        self->list->loadBankWithDialog (
            [self] (bool chosen, const juce::File& f, bool loaded)
            {
                if (self == nullptr || !chosen)
                    return;
                self->setStatus (describe (false, f, loaded));
                self->list->repaint();
                self->notifyListeners();
            });
        self->notifyListeners();
    };
    if (!saveFirst)
    {
        load();
        return;
    }
    // Cancelling this dialog or failing to write gives saved as false, so the load never starts
    // and the unsaved changes survive.
    list->saveBankWithDialog (
        [self, load] (bool chosen, const juce::File& f, bool saved)
        {
            if (self == nullptr)
                return;
            // The bank is replaced only after the changes were saved.
            self->setStatus (chosen ? describe (true, f, saved) : "Not saved: the bank is kept as it is.");
            if (saved)
                load();
        });
}

void Plugin_Bank::saveBankAs()
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    list->saveBankWithDialog (
        [self] (bool chosen, const juce::File& f, bool saved)
        {
            if (self != nullptr && chosen)
                self->setStatus (describe (true, f, saved));
        });
    notifyListeners();
}

void Plugin_Bank::loadPreset()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    juce::Component::SafePointer<Plugin_Bank> self (this);
    // The slot is fixed when the dialog opens: with slot 5 selected then, the preset goes into 5
    // even if another row is selected before a file is chosen.
    list->loadPresetWithDialog (slot,
                                [self] (bool chosen, const juce::File& f, bool loaded)
                                {
                                    if (self == nullptr || !chosen)
                                        return;
                                    // Loading a preset changes one slot of the bank but does not
                                    // set the list's flag itself, so it is set here.
                                    if (loaded)
                                        self->list->setModified (true);
                                    self->setStatus (describe (false, f, loaded));
                                    self->showPreview();
                                });
    showPreview();
}

void Plugin_Bank::savePresetAs()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    juce::Component::SafePointer<Plugin_Bank> self (this);
    // Writes one slot only, so the modified flag stays as it was: the bank as a whole is still
    // unsaved.
    list->savePresetWithDialog (slot,
                                [self] (bool chosen, const juce::File& f, bool saved)
                                {
                                    if (self != nullptr && chosen)
                                        self->setStatus (describe (true, f, saved));
                                });
}

juce::String Plugin_Bank::describe (bool isSave, const juce::File& f, bool succeeded)
{
    const auto name = f.getFileName();
    if (isSave)
        return succeeded ? "Saved " + name + "." : "Could not save " + name + ": nothing was written.";
    return succeeded ? "Loaded " + name + "."
                     : name + " holds no arrangements of this program: nothing was loaded.";
}

juce::String Plugin_Bank::describeOwnFile (const Plugin_File::OwnFileRead& read)
{
    // The name comes from the list's fixed own file, not from the file given to the pane's
    // constructor.
    const auto file = Plugin_File::getPresetBankListFile();
    const auto name = file.getFileName();
    // Tested first because this case also has bankKept set and the file may well be whole; the
    // checks below would then return no text and the other instance's save would go unmentioned.
    if (read.savedElsewhere)
        return name +
               " was saved by another instance of the program after this one read it: the "
               "arrangements here were kept. " +
               DamagedFile::describeUntilWritten ("the bank is written there as this pane closes", file,
                                                  read.anotherSaveKeep);
    // Neither a missing file nor a whole one needs a message.
    if (!read.existed || read.whole)
        return {};
    // The order matters, as a kept bank took nothing whatever the file holds. Otherwise slotsRead
    // counts the complete records taken from the start of the file: 20 of them give "slots 1 to
    // 20", and 0 means that none were taken.
    const auto loaded = read.bankKept        ? name + " is not a whole bank: the arrangements here were kept."
                        : read.folder        ? name + " is a folder, not a file: nothing was loaded."
                        : read.slotsRead > 0 ? name + " is damaged: slots 1 to " +
                                                   juce::String (read.slotsRead) + " loaded from it."
                                             : name + " could not be read: nothing was loaded.";
    return loaded + " " +
           DamagedFile::describeUntilWritten ("the bank is written there as this pane closes", file,
                                              read.damagedKeep);
}

//==============================================================================
// Prompt answers

void Plugin_Bank::onPromptResult (int requestCode, int buttonId)
{
    // In the "Save changes?" prompt YES arrives as okId and NO as noId. YES saves before loading,
    // NO loads at once, and any other button only closes the prompt.
    const bool ok = buttonId == TextInputCont::okId;
    const bool no = buttonId == TextInputCont::noId;
    if (ok && requestCode == storeCurrentCommand)
    {
        // The text is fetched before the prompt is hidden.
        storeCurrentAs (getPromptText());
        hidePrompt();
        return;
    }
    hidePrompt();
    if (ok && requestCode == renameCommand)
        renameSelected();
    else if ((ok || no) && requestCode == loadBankCommand)
        loadBank (ok);
}

//==============================================================================
// List, preview and look

void Plugin_Bank::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;
    // The pane needs no event codes, since a press, right click or double click all lead to the
    // same refresh. The queue is emptied so that the words the list adds with each event do not
    // pile up.
    list->getEventQueue().clear();
    notifyListeners();
}

void Plugin_Bank::showPreview()
{
    const int slot = selectedSlot();
    if (slot < 0)
    {
        // The true hides the preview; the rows keep their old values until a slot is selected
        // again.
        preview->setArrangementName ({}, true);
        return;
    }
    preview->setBounds (previewBounds());
    auto& bank = processor->getPlugBank();
    // Decoding makes the record the bank's current one, on which SET CURRENT builds.
    juce::Array<int> values;
    bank.applyRecord (bank.getRecord (slot), values);
    // Brings the array to exactly one value per preview row: extra values are dropped and missing
    // ones become 0.
    values.resize (LibPreview::numRows);
    preview->fillRows (values, processor->getHub().getProgramBank());
    preview->setArrangementName (bank.getRecordName (slot), false);
}

void Plugin_Bank::resized()
{
    // Only the list is placed here. The preview gets its bounds in showPreview, which the
    // notification below runs, so leaving that call out would keep the preview at its old place.
    list->setStoredBounds (listX, listY, listWidth, listHeight (getHeight()));
    layOutPrompt();
    notifyListeners();
}
