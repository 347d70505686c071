#include "library/Plugin_Bank.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/WT5Class.h"

namespace
{
const char* const untitled = "Untitled";
} // namespace

Plugin_Bank::Plugin_Bank (VorpexAudioProcessor* p, const juce::File& f)
    : processor (p)
    , file (f)
{
    list = std::make_unique<Plugin_File> (processor, file);
    addChildComponent (*list);
    list->addChangeListener (this);

    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);

    list->resetRows();
    list->setRowMetrics (rowHeight);
    list->setDefaultColours();
    list->setVisible (true);
    list->backgroundColour = backgroundColour;

    setSize (500, 600);
    notifyListeners();
}

Plugin_Bank::~Plugin_Bank()
{
    list->removeChangeListener (this);
    list.reset();
    preview.reset();
    prompt.reset();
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
    listeners.call ([] (PBM_Listener& l) { l.callback (0); });
}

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
    if (name.isEmpty() || name.startsWith ("---"))
        name = untitled;
    showTextPrompt ("Arrangement name: ", name, storeCurrentCommand);
}

void Plugin_Bank::storeCurrentAs (const juce::String& text)
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    auto& bank = processor->getPlugBank();
    juce::MemoryBlock record;
    bank.buildRecordFromState (record, processor->getParameterValues(), text.isEmpty() ? untitled : text,
                               slot);
    bank.putRecord (slot, record);
    list->setModified (true);
    list->repaint();
    notifyListeners();
    showPreview();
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
    showTextPrompt ("Rename " + name + ":", name, renameCommand);
}

void Plugin_Bank::renameSelected()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    const auto text = prompt != nullptr ? prompt->getEditor().getText() : juce::String();
    if (text.isNotEmpty())
    {
        processor->getPlugBank().renameRecord (slot, text);
        list->setModified (true);
        list->repaint();
    }
    notifyListeners();
    showPreview();
}

void Plugin_Bank::loadBankWithPrompt()
{
    if (list->getRowCount() > 0 && list->isModified())
    {
        showChoicePrompt ("Save changes?", loadBankCommand);
        notifyListeners();
        return;
    }
    loadBank (false);
}

void Plugin_Bank::loadBank (bool saveFirst)
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    auto load = [self]
    {
        if (self == nullptr)
            return;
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
    list->loadPresetWithDialog (slot,
                                [self] (bool chosen, const juce::File& f, bool loaded)
                                {
                                    if (self == nullptr || !chosen)
                                        return;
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

//==============================================================================
// Prompt answers

void Plugin_Bank::onPromptResult (int requestCode, int buttonId)
{
    const bool ok = buttonId == TextInputCont::okId;
    const bool no = buttonId == TextInputCont::noId;
    if (ok && requestCode == storeCurrentCommand)
    {
        storeCurrentAs (prompt != nullptr ? prompt->getEditor().getText() : juce::String());
        hidePrompt();
        return;
    }
    hidePrompt();
    if (ok && requestCode == renameCommand)
        renameSelected();
    else if ((ok || no) && requestCode == loadBankCommand)
        loadBank (ok);
}

void Plugin_Bank::showTextPrompt (const juce::String& text, const juce::String& editorText, int requestCode)
{
    TextInputCont::obtain (prompt, *this, *this)
        .showOver (*this, true, text, editorText, "CANCEL", "OK", {}, requestCode);
}

void Plugin_Bank::showChoicePrompt (const juce::String& text, int requestCode)
{
    TextInputCont::obtain (prompt, *this, *this)
        .showOver (*this, false, text, {}, "CANCEL", "YES", "NO", requestCode);
}

void Plugin_Bank::hidePrompt()
{
    if (prompt != nullptr)
        prompt->hidePopup();
}

void Plugin_Bank::setStatus (const juce::String& text)
{
    statusText = text;
    repaint (statusBounds());
}

//==============================================================================
// List, preview and look

void Plugin_Bank::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;
    list->getEventQueue().clear();
    notifyListeners();
    showPreview();
}

juce::Rectangle<int> Plugin_Bank::previewBounds() const noexcept
{
    return { list->getX() + list->getWidth() + 10, list->getY(), previewWidth, previewHeight };
}

juce::Rectangle<int> Plugin_Bank::statusBounds() const noexcept
{
    const auto p = previewBounds();
    return { p.getX(), p.getBottom() + 6, juce::jmax (0, getWidth() - p.getX() - 10), 24 };
}

void Plugin_Bank::showPreview()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    preview->setBounds (previewBounds());
    auto& bank = processor->getPlugBank();
    // Decoding makes the record the bank's current one, on which SET CURRENT builds.
    juce::Array<int> values;
    bank.applyRecord (bank.getRecord (slot), values);
    values.resize (LibPreview::numRows);
    preview->fillRows (values, *processor->getHub().getRoot().programBank);
    preview->setArrangementName (bank.getRecordName (slot), false);
}

void Plugin_Bank::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (lineColour));
    g.fillRect (0, 4, getWidth(), 2);
    if (statusText.isNotEmpty())
    {
        g.setColour (juce::Colour (statusColour));
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
        g.drawText (statusText, statusBounds(), juce::Justification::centredLeft, true);
    }
}

void Plugin_Bank::resized()
{
    list->setStoredBounds (listX, listY, listWidth, ((getHeight() - 20) / rowHeight) * rowHeight);
    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());
    notifyListeners();
}
