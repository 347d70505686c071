/*
 * Places a line of text and two buttons by the size of the box, and turns button clicks and the
 * end of a one-shot timer into listener calls. Both event handlers copy the code first and then go
 * through tellListeners, which copes with a listener that deletes the box. Painting uses the
 * public arrangeMessage, so a caller can compute the same glyph layout.
 */
#include "widgets/Message_Box.h"

Message_Box::Message_Box (const juce::String& text, int boxCode, int x, int y, int w, int h)
    : code (boxCode)
    , message (text)
{
    setBounds (x, y, w, h);
    // Two buttons of 80 pixels with a gap of 20 make a group 180 wide, centred in the box: w = 400
    // puts CANCEL at 110 and OK at 210.
    const int cancelX = (w - 180) / 2;
    const int okX = cancelX + 100;
    textY = (h - bandHeight) / 2;
    const int buttonY = textY + 46;

    okButton = std::make_unique<GvtBut> ("OK", 0, GvtBut::pill, false, 12.0f, 20);
    cancelButton = std::make_unique<GvtBut> ("CANCEL", 0, GvtBut::pill, false, 12.0f, 20);
    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        button->textColour = buttonTextColour;
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    okButton->setButtonBounds (okX, buttonY, 80, 30);
    cancelButton->setButtonBounds (cancelX, buttonY, 80, 30);
}

Message_Box::~Message_Box()
{
    stopTimer();
}

void Message_Box::addListener (MSGBListener* listener)
{
    listeners.add (listener);
}

void Message_Box::removeListener (MSGBListener* listener)
{
    listeners.remove (listener);
}

void Message_Box::setMessage (const juce::String& text)
{
    message = text;
    repaint (0, textY, getWidth(), bandHeight);
}

void Message_Box::startWaiting (int milliseconds)
{
    okButton->setVisible (false);
    cancelButton->setVisible (false);
    startTimer (juce::jmax (1, milliseconds));
}

template <typename Call> void Message_Box::tellListeners (Call&& call)
{
    // An owner may delete the box from inside its callback: the listeners are taken first, and
    // the walk stops once the box is gone.
    juce::Array<MSGBListener*> order;
    listeners.call ([&order] (MSGBListener& l) { order.add (&l); });
    juce::Component::SafePointer<Message_Box> self (this);
    for (auto* listener : order)
    {
        if (self == nullptr)
            return;
        // A listener removed by an earlier one during this walk is skipped, as its pointer in the
        // copied order may no longer be valid.
        if (listeners.contains (listener))
            call (*listener);
    }
}

void Message_Box::buttonClicked (GvtBut* source, int)
{
    // Copied so that a setCode from one listener does not change what the later ones are told.
    const int current = code;
    if (source == okButton.get())
        tellListeners ([this, current] (MSGBListener& l) { l.okClicked (this, current); });
    else if (source == cancelButton.get())
        tellListeners ([this, current] (MSGBListener& l) { l.cancelClicked (this, current); });
}

void Message_Box::timerCallback()
{
    // JUCE timers repeat until stopped. Stopping before the calls also lets a listener start a new
    // wait from waitFinished without having it cancelled here.
    stopTimer();
    const int current = code;
    tellListeners ([this, current] (MSGBListener& l) { l.waitFinished (this, current); });
}

juce::Font Message_Box::messageFont()
{
    return juce::Font (messageHeight, juce::Font::plain);
}

juce::GlyphArrangement Message_Box::arrangeMessage (const juce::String& text, int width)
{
    juce::GlyphArrangement glyphs;
    if (text.isEmpty() || width <= 0)
        return glyphs;
    glyphs.addCurtailedLineOfText (messageFont(), text, 0.0f, 0.0f, (float) width, true);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), 0.0f, 0.0f, (float) width, (float) bandHeight,
                          juce::Justification::centred);
    return glyphs;
}

void Message_Box::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (fillColour));
    g.setColour (juce::Colour (messageColour));
    g.setFont (messageFont());
    auto glyphs = arrangeMessage (message, getWidth());
    glyphs.draw (g, juce::AffineTransform::translation (0.0f, (float) textY));
}
