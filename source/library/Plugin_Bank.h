#pragma once

#include "library/ArrangementPane.h"
#include "library/PBM_Listener.h"
#include "library/Plugin_File.h"
#include "widgets/LastFirstListenerList.h"

class VorpexAudioProcessor;

// The PRESET BANK pane of the library manager: the processor's 64 arrangements (the plug-in's
// programs) as a list with a preview of the selected one, and the operations of the manager's seven
// preset bank buttons. All state lives in the processor and its bank; the list reads its own bank
// file into the processor when the pane opens and writes it back when the pane goes.
//
// An own bank file that could not be read whole is named in the status line from the start: what the
// bank took from it, and where the file is kept before the bank is written there (Plugin_File); so
// is a file another instance saved over this bank, kept whole beside it before the bank is written.
//
// Storing, renaming and loading a preset mark the bank modified, so LOAD BANK asks "Save changes?"
// before it replaces all 64; a save asked for there must succeed for the load to go on. The result
// of every bank or preset file read or written through a dialog shows in the status line.
class Plugin_Bank : public ArrangementPane
{
public:
    static constexpr int previewWidth = 340;

    // The manager's button ids, also the prompts' request codes.
    enum Command
    {
        renameCommand = 1203,
        applyCommand = 1206,
        saveBankCommand = 1209,
        loadBankCommand = 1211,
        storeCurrentCommand = 1216,
        savePresetCommand = 1220,
        loadPresetCommand = 1222
    };

    Plugin_Bank (VorpexAudioProcessor* processor, const juce::File& file);
    ~Plugin_Bank() override;

    void addListener (PBM_Listener* listener);
    void removeListener (PBM_Listener* listener);
    // Brings the preview in line with the selected slot (showPreview), then tells the listeners.
    void notifyListeners();

    void promptStoreCurrent();
    void applySelected();
    void promptRename();
    void loadBankWithPrompt();
    void saveBankAs();
    void loadPreset();
    void savePresetAs();
    // Runs the operation of a button id; false for an id that is no operation of the pane.
    bool runCommand (int buttonId);

    void storeCurrentAs (const juce::String& text);
    void renameSelected();
    void loadBank (bool saveFirst);
    // The preview shows the selected slot's arrangement, or hides when no slot is selected.
    void showPreview();
    void onPromptResult (int requestCode, int buttonId) override;

    Plugin_File& getList() noexcept { return *list; }

    // The status line's words for an own bank file that could not be read whole (none for a whole
    // file or none at all): what the bank took from it, and that the file stays as it is until the
    // bank is written there, when it is first kept aside. A bank kept because another instance saved
    // the file is said too, with the name that file is kept under before this bank is written.
    static juce::String describeOwnFile (const Plugin_File::OwnFileRead& read);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;

private:
    // The selected slot, or -1.
    int selectedSlot() const;
    static juce::String describe (bool isSave, const juce::File& file, bool succeeded);

    VorpexAudioProcessor* processor;
    LastFirstListenerList<PBM_Listener> listeners;
    std::unique_ptr<Plugin_File> list;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
