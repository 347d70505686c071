/*
 * Ties a value list, a slider and a keypad to one edited control. showForControl fills the list,
 * and the slider's position is a row of that list. Keypad choices go through the list, whose event
 * words reach onGridEvent, while a slider drag arrives as a change message; both routes end in
 * applyValue, the one place that writes to the control. Whenever one part merely follows another
 * it is set with notify false, so that a value is not applied twice. Children are placed at full
 * size and then share one transform that shrinks the column in a low panel.
 */
#include "widgets/i_Control.h"

#include "widgets/ContainerClass.h"
#include "widgets/GvtBut.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"
#include "widgets/iScrollClass.h"
#include "widgets/i_Grid.h"

#include <cstdlib>

// The digits form a 3 x 4 block on a 48-pixel pitch; DEC, INC and ENTER stand right of it.
const std::array<i_Control::Key, i_Control::numKeys> i_Control::keys{ {
    { "1", 1, 12.0f, 30, 550, 40, 40 },
    { "2", 2, 12.0f, 78, 550, 40, 40 },
    { "3", 3, 12.0f, 126, 550, 40, 40 },
    { "4", 4, 12.0f, 30, 598, 40, 40 },
    { "5", 5, 12.0f, 78, 598, 40, 40 },
    { "6", 6, 12.0f, 126, 598, 40, 40 },
    { "7", 7, 12.0f, 30, 646, 40, 40 },
    { "8", 8, 12.0f, 78, 646, 40, 40 },
    { "9", 9, 12.0f, 126, 646, 40, 40 },
    { "-", keyMinus, 12.0f, 30, 694, 40, 40 },
    { "0", 0, 12.0f, 78, 694, 40, 40 },
    { "C", keyClear, 12.0f, 126, 694, 40, 40 },
    { "DEC", keyDec, 15.0f, 194, 646, 40, 40 },
    { "INC", keyInc, 15.0f, 194, 598, 40, 40 },
    { "ENTER", keyEnter, 12.0f, 184, 694, 60, 40 },
} };

// The mode button shares DEC's id: the panel tells them apart by the button itself. Its caption
// names the mode it switches to.
const i_Control::Key i_Control::modeKey{ "SLIDER", keyDec, 13.0f, 184, 558, 60, 25 };

namespace
{
// Names ending in Dx count from the column's left edge, those ending in Y from the panel's top,
// all before the column is scaled.
constexpr int titleY = 15, valueY = 35, labelHeight = 20;
constexpr int entryDx = 2, entryWidth = 50;
constexpr int backgroundDx = 8, backgroundY = 14, backgroundW = 248, backgroundH = 730;
constexpr int sliderMaximumBeforeOpening = 1300;
constexpr int keyBodyHeight = 20;
} // namespace

// The panel has no size yet, so the geometry functions get width 0 and place the column at x 744;
// resized does the layout again once bounds are set. Since resized uses every child, nothing here
// may size the panel before all of them exist.
i_Control::i_Control (MidiCntrState* h)
    : hub (h)
{
    // Added first so that it lies behind the children added after it.
    backgroundArea = std::make_unique<ContainerClass> (false, true, columnColour, false);
    addAndMakeVisible (*backgroundArea);

    slider = std::make_unique<iScrollClass>();
    // Added without being shown, because the panel starts in list mode.
    addChildComponent (*slider);
    const auto s = sliderBounds (getWidth());
    slider->setScrollBounds (s.getX(), s.getY(), s.getWidth(), s.getHeight());
    slider->maximum = sliderMaximumBeforeOpening;
    slider->addChangeListener (this);

    titleLabel = makeLabel();
    valueLabel = makeLabel();
    entryLabel = makeLabel();

    list = std::make_unique<i_Grid> (hub);
    list->setMetrics (128, 30, 2);
    list->setColourScheme (0);
    addAndMakeVisible (*list);
    const auto l = listBounds (getWidth());
    list->setGridBounds (l.getX(), l.getY(), l.getWidth(), l.getHeight());
    list->addChangeListener (this);

    buildKeypad();
    backgroundArea->setLayout (panelX (getWidth()) + backgroundDx, backgroundY, backgroundW, backgroundH, 0,
                               0);
}

i_Control::~i_Control()
{
    list->removeChangeListener (this);
    slider->removeChangeListener (this);
}

// The caller must keep the returned pointer: adding the label as a child does not give the panel
// ownership of it.
std::unique_ptr<juce::Label> i_Control::makeLabel()
{
    auto label = std::make_unique<juce::Label>();
    label->setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false);
    label->setColour (juce::Label::textColourId, juce::Colour (labelColour));
    addAndMakeVisible (*label);
    return label;
}

void i_Control::buildKeypad()
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        keyButtons[i] = std::make_unique<GvtBut> (key.caption, key.id, GvtBut::flatKey, false, key.fontHeight,
                                                  keyBodyHeight);
        keyButtons[i]->addListener (this);
        addAndMakeVisible (*keyButtons[i]);
    }
    modeButton = std::make_unique<GvtBut> (modeKey.caption, modeKey.id, GvtBut::flatKey, false,
                                           modeKey.fontHeight, keyBodyHeight);
    modeButton->addListener (this);
    addAndMakeVisible (*modeButton);
    // Needs every button to exist, the mode button included, as it places them all.
    layoutKeypad();
}

void i_Control::layoutKeypad()
{
    const int w = getWidth();
    const auto place = [w] (GvtBut& button, const Key& key)
    {
        const auto b = keyBounds (key, w);
        button.setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
    };
    for (size_t i = 0; i < keys.size(); ++i)
        place (*keyButtons[i], keys[i]);
    place (*modeButton, modeKey);
}

float i_Control::columnScale (int h) noexcept
{
    // A height of 760 gives 748 / 748 = 1, and one of 600 gives 588 / 748, about 0.79, before the
    // limits apply. The column never grows beyond full size.
    const auto scale = (float) (h - columnTop - columnBottomMargin) / (float) columnHeight;
    return juce::jlimit (pageplacement::smallestScale, 1.0f, scale);
}

juce::AffineTransform i_Control::columnTransform (int w, int h) noexcept
{
    const auto scale = columnScale (h);
    // The fixed point is the column's top right corner, so shrinking moves the left and bottom
    // edges and leaves the right edge in place.
    return juce::AffineTransform::scale (scale, scale, (float) (panelX (w) + columnWidth), (float) columnTop);
}

juce::Rectangle<int> i_Control::columnBounds (int w, int h) noexcept
{
    // Rounded outwards to whole pixels, so the scaled frame lies wholly inside the result.
    // mouseDown uses its left edge to tell the dimmed part from the column.
    return juce::Rectangle<int> (panelX (w), columnTop, columnWidth, columnHeight)
        .toFloat()
        .transformedBy (columnTransform (w, h))
        .getSmallestIntegerContainer();
}

void i_Control::resized()
{
    const int w = getWidth();
    const int x = panelX (w);
    const auto s = sliderBounds (w);
    slider->setScrollBounds (s.getX(), s.getY(), s.getWidth(), s.getHeight());
    titleLabel->setBounds (contentX (w), titleY, contentWidth (w), labelHeight);
    valueLabel->setBounds (contentX (w), valueY, contentWidth (w), labelHeight);
    entryLabel->setBounds (x + entryDx, valueY, entryWidth, labelHeight);
    const auto l = listBounds (w);
    list->setGridBounds (l.getX(), l.getY(), l.getWidth(), l.getHeight());
    layoutKeypad();
    backgroundArea->setLayout (x + backgroundDx, backgroundY, backgroundW, backgroundH, 0, 0);
    const auto transform = columnTransform (w, getHeight());
    // The bounds set above are unscaled. Every child needs this same transform, which paint also
    // applies to the frame, or it would drift away from the column.
    for (auto* child : getChildren())
        child->setTransform (transform);
}

//==============================================================================
// Opening and closing

QorCont* i_Control::getEditedControl() const noexcept
{
    // Null before the first opening and again once the control has been deleted, so callers must
    // check it.
    return edited.getComponent();
}

void i_Control::showForControl (int x, int y, int w, int h, juce::Component* component)
{
    // The cast also gives null for a null component; in either case the panel stays as it was.
    auto* control = dynamic_cast<QorCont*> (component);
    if (control == nullptr)
        return;
    setBounds (x, y, w, h);
    pageplacement::bringToFront (*this);
    toFront (false);
    open = true;
    setVisible (true);
    edited = control;

    juce::StringArray texts;
    juce::Array<int> values;
    control->listValueTexts (texts, values);
    // The order matters: the row count is known only after the list is filled, and the slider
    // clamps its position to the maximum. Eleven rows give a maximum of 10; an empty list gives
    // -1, which the slider treats as having no steps.
    list->setItems (texts, values, control->getValue());
    slider->maximum = list->getRowCount() - 1;
    slider->setPosition (list->getSelectedIndex(), false);
    titleLabel->setText (control->getLabel(), juce::dontSendNotification);
    // A number typed for the last opening was meant for that parameter, and its digits may not fit
    // this list's room: every opening starts with nothing typed.
    entryLabel->setText ({}, juce::dontSendNotification);
    showValueText();
}

void i_Control::hidePanel()
{
    // The edited control is kept here; the next showForControl replaces it.
    setBounds (-500, -500, 50, 50);
    open = false;
    setVisible (false);
}

void i_Control::showValueText()
{
    // With the control gone, the label keeps its last text.
    if (auto* control = getEditedControl())
        valueLabel->setText (control->getValueText(), juce::dontSendNotification);
}

void i_Control::applyValue (int value)
{
    auto* control = getEditedControl();
    if (control == nullptr)
    {
        // The control went while the panel was open: the edit ends here, nothing is sent.
        hidePanel();
        return;
    }
    // The label is refreshed from the control afterwards, so it shows the value the control ended
    // up with rather than the one asked for.
    control->setValueAndNotify (value, true, true);
    showValueText();
}

//==============================================================================
// Keypad and mode

int i_Control::entryValue (const juce::String& entry) noexcept
{
    return entry.getIntValue();
}

int i_Control::widestEntry (const juce::Array<int>& values) noexcept
{
    int widest = 0;
    // Magnitudes are compared because the sign gets its own room in entryAfterKey: -64 and 63 give
    // 64, hence two digits. An empty list gives 0, which counts as one digit.
    for (const int value : values)
        widest = juce::jmax (widest, std::abs (value));
    return widest;
}

juce::String i_Control::entryAfterKey (const juce::String& entry, int id, int widest)
{
    const int value = entryValue (entry);
    if (id == keyClear)
        return {};
    // Pressing it twice restores the number. On an empty entry it gives "0" without a sign, so the
    // digits have to be typed before the minus.
    if (id == keyMinus)
        return juce::String (-value);
    if (id < 0 || id > 9)
        return entry;
    // With a widest value of 127 the limit is 4 characters: "128" still takes a 5 to become
    // "1285", and further digits are ignored. A negative entry gets one more character for its
    // sign.
    const int limit = juce::String (widest).length() + 1 + (value < 0 ? 1 : 0);
    // A leading 0 gives way to the next digit, so "0" then "5" gives 5.
    auto next = value == 0 ? juce::String() : entry;
    if (next.length() < limit)
        next << id;
    return next;
}

juce::String i_Control::outOfRangeNote (int minimum, int maximum)
{
    return "Out of range: " + juce::String (minimum) + " to " + juce::String (maximum);
}

juce::String i_Control::notListedNote (int value)
{
    return "Not in the list: " + juce::String (value);
}

void i_Control::keypadKey (int id)
{
    // A note about the last number typed lasts until the next key.
    showValueText();
    switch (id)
    {
        case keyEnter:
        {
            const auto entry = entryLabel->getText();
            if (entry.isEmpty())
                return;
            // A listed number is chosen and applied through the list's word; any other is dropped
            // with a note, so the player knows why nothing changed: one outside the control's
            // range says which numbers the control takes, one inside it that no row holds it.
            const int typed = entryValue (entry);
            // The note is written before the entry is cleared, and stays until the next key calls
            // showValueText or a value is applied.
            if (auto* control = getEditedControl(); control != nullptr && !list->getValues().contains (typed))
            {
                const bool inRange = typed >= control->getMinimum() && typed <= control->getMaximum();
                valueLabel->setText (inRange ? notListedNote (typed)
                                             : outOfRangeNote (control->getMinimum(), control->getMaximum()),
                                     juce::dontSendNotification);
            }
            list->selectValue (typed, true);
            slider->setPosition (list->getSelectedIndex(), false);
            entryLabel->setText ({}, juce::dontSendNotification);
            return;
        }
        case keyDec:
        case keyInc:
            // The list moves its selection and reports it by a word, which applies the value; the
            // slider then follows silently.
            list->stepSelection (id == keyDec ? -1 : 1, true);
            slider->setPosition (list->getSelectedIndex(), false);
            return;
        default:
            entryLabel->setText (entryAfterKey (entryLabel->getText(), id, widestEntry (list->getValues())),
                                 juce::dontSendNotification);
            return;
    }
}

void i_Control::toggleMode()
{
    if (mode == listMode)
    {
        mode = sliderMode;
        modeButton->setText ("LIST");
        // The slider takes the list's row before it is shown, without notifying, so that changing
        // the mode does not write to the control.
        slider->setPosition (list->getSelectedIndex(), false);
        slider->setVisible (true);
        list->setVisible (false);
    }
    else
    {
        mode = listMode;
        modeButton->setText ("SLIDER");
        slider->setVisible (false);
        list->setVisible (true);
        // The list shows the slider's row without applying it again.
        list->selectIndex (slider->getPosition(), false);
    }
}

void i_Control::buttonClicked (GvtBut* source, int id)
{
    // Compared by pointer before any id is used: the mode button carries keyDec, so going by the
    // id would make it step the selection down.
    if (source == modeButton.get())
    {
        toggleMode();
        return;
    }
    for (const auto& key : keyButtons)
        if (source == key.get())
        {
            keypadKey (id);
            return;
        }
}

//==============================================================================
// Words of the list and the slider

void i_Control::onGridEvent (PanelEventWord word)
{
    // Negative values travel as large 16-bit numbers and are brought back here: 65472 becomes -64.
    int value = getEventWordValue (word);
    if (value > 32769)
        value -= 65536;
    if (getEventWordCode (word) == i_Grid::rowDoubleClicked)
    {
        // A double click with no row selected closes without applying: the value it carries is
        // none the player chose.
        if (list->getSelectedIndex() >= 0)
            applyValue (value);
        // Closing comes after applying. If applyValue has already closed the panel because its
        // control is gone, this only repeats the same settings.
        hidePanel();
        return;
    }
    applyValue (value);
}

void i_Control::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == list.get())
    {
        // JUCE can merge several change messages into one callback, so all waiting words are taken
        // and handled in turn.
        for (auto word : list->takeWords())
            onGridEvent (word);
    }
    else if (source == slider.get())
    {
        // Only a position on a row applies a value (an empty list has none).
        const int row = slider->getPosition();
        if (juce::isPositiveAndBelow (row, list->getValues().size()))
            applyValue (list->valueAt (row));
    }
}

//==============================================================================
// Mouse and painting

void i_Control::mouseDown (const juce::MouseEvent& e)
{
    // A press on the dimmed part closes the panel; one inside the column between the children
    // does nothing.
    if (open && e.x < columnBounds().getX())
        hidePanel();
}

void i_Control::paint (juce::Graphics& g)
{
    if (!open)
        return;
    g.fillAll (juce::Colour (dimColour));
    // The children's transforms do not affect what the panel itself paints, so the frame needs the
    // same one here. Its rectangle is given unscaled, and its corners and outline shrink with it.
    g.addTransform (columnTransform (getWidth(), getHeight()));
    const juce::Rectangle<float> column ((float) panelX (getWidth()), (float) columnTop, (float) columnWidth,
                                         (float) columnHeight);
    g.setColour (juce::Colour (columnColour));
    g.fillRoundedRectangle (column, 10.0f);
    g.setColour (juce::Colour (outlineColour));
    g.drawRoundedRectangle (column, 10.0f, 3.0f);
}
