#pragma once

#include "library/ArrangementList.h"
#include "library/LibButListener.h"
#include "library/LibPreview.h"
#include "library/TextInputCont.h"
#include "library/textmsgListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the library manager's two panes share: the look (a dark panel with a line along its top),
// the list of arrangements at the left with whole rows only, the preview beside it, a status line
// under the preview for the results of file operations (up to three lines), and the prompt laid over
// the whole pane.
class ArrangementPane : public juce::Component,
                        public LibButListener,
                        public textmsgListener,
                        public juce::ChangeListener,
                        public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff373535;
    static constexpr juce::uint32 lineColour = 0xff0a0a0a;
    static constexpr juce::uint32 statusColour = 0xffaaaaaa;
    static constexpr int listX = 20, listY = 10, listWidth = 334, rowHeight = 34;
    static constexpr int previewHeight = 520;
    // The status line wraps: a file that could not be read whole takes two or three lines to tell
    // what was read and what becomes of the file. Three lines end above the manager's DONE button.
    static constexpr int statusMaxLines = 3, statusLineHeight = 18;

    ~ArrangementPane() override;

    // The list's height in a pane of the given height: whole rows only.
    static int listHeight (int paneHeight) noexcept { return ((paneHeight - 20) / rowHeight) * rowHeight; }
    juce::Rectangle<int> previewBounds() const noexcept;
    juce::Rectangle<int> statusBounds() const noexcept;

    LibPreview& getPreview() noexcept { return *preview; }
    TextInputCont* getPrompt() const noexcept { return prompt.get(); }
    const juce::String& getStatusText() const noexcept { return statusText; }

    // The prompt's answer.
    virtual void onPromptResult (int requestCode, int buttonId) = 0;

    void callback (LibBut*, int) override {}
    void callback (int requestCode, int buttonId) override { onPromptResult (requestCode, buttonId); }
    void paint (juce::Graphics& g) override;

protected:
    explicit ArrangementPane (int previewWidth);

    // Makes the list a visible child that this pane hears, with the panes' rows and colours.
    void adoptList (ArrangementList& list);
    // Keeps a shown prompt over the whole pane.
    void layOutPrompt();

    void showTextPrompt (const juce::String& text, const juce::String& editorText,
                         const juce::String& cancelText, const juce::String& okText, int requestCode);
    void showChoicePrompt (const juce::String& text, const juce::String& cancelText,
                           const juce::String& okText, const juce::String& noText, int requestCode);
    void hidePrompt();
    // The text in the prompt's editor.
    juce::String getPromptText() const;
    void setStatus (const juce::String& text);

    std::unique_ptr<LibPreview> preview;

private:
    const int previewWidth;
    std::unique_ptr<TextInputCont> prompt;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementPane)
};
