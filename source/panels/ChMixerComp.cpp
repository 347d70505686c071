#include "panels/ChMixerComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/PagePlacement.h"

namespace
{
// The positions a program change redraws on its strip: all shown ones but the program itself.
constexpr int stripRefreshIndexes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13 };

constexpr int programBankIndex = 14, programNumberIndex = 15;

// The sixteen channels' extent: from the first strip's left edge to the last one's right, and from
// the header row's top to the strips' bottom.
constexpr int channelsWidth =
    (ChMixerComp::numStrips - 1) * ChMixerComp::stripPitch + ChMixerComp::stripImageWidth;
constexpr int channelsHeight = ChMixerComp::headerHeight + ChMixerComp::stripImageHeight;

static_assert (ChMixerComp::headerHeight == mixerstrips::panelTop, "the strips stand under the header row");
} // namespace

ChMixerComp::ChMixerComp (VorpexAudioProcessor& p, FeelAndLook& lookToUse, GvtResor* images)
    : processor (p)
    , hub (p.getHub())
    , look (lookToUse)
{
    // Painted at build time: the mixer's first drawing only reads its pieces where they lie.
    stripSource = look::loadEmbeddedImage (mixerstrips::fileName);

    header = std::make_unique<MixButt> (hub);
    addAndMakeVisible (*header);

    const auto& table = hub.getParameterTable();
    for (int k = 0; k < numStrips; ++k)
    {
        strips.push_back (std::make_unique<Mixer_Channel> (hub, images, k, stripSource));
        addAndMakeVisible (*strips.back());
        header->getSlot (k).addChangeListener (this);
    }
    for (int k = 0; k < numStrips; ++k)
        for (int i = 0; i < wiredControls; ++i)
        {
            auto& control = strips[(size_t) k]->getControl (i);
            control.addListener (this);
            control.setEventIds (i, table.getGroupCode (i), k);
            if (Mixer_Channel::isChainBox (i))
                control.addMouseListener (&chainBoxClicks, false);
            control.setVisible (true);
        }
    setSize (MixButt::designWidth, designHeight);
}

ChMixerComp::~ChMixerComp()
{
    strips.clear();
    header.reset();
}

//==============================================================================
// Layout and page

int ChMixerComp::leftMargin (int width) noexcept
{
    return juce::jmax (0, (width - designWidth) / 2);
}

juce::Rectangle<int> ChMixerComp::stripBounds (int m, int k) noexcept
{
    return { m + k * stripPitch, headerHeight, stripImageWidth, stripImageHeight };
}

float ChMixerComp::contentScale (int w, int h) noexcept
{
    auto scale = juce::jmin (1.0f, (float) w / (float) channelsWidth);
    if (h > headerHeight)
        scale = juce::jmin (scale, (float) pageplacement::visibleHeight (h) / (float) channelsHeight);
    return juce::jmax (pageplacement::smallestScale, scale);
}

void ChMixerComp::layOut (int x, int y, int w, int h)
{
    // The children are placed in the design's pixels and shown at the content scale: the panel's
    // width in those pixels centres them.
    contentScaleNow = contentScale (w, h);
    const int designPanelWidth = (int) ((float) w / contentScaleNow); // never past the edge once scaled
    const auto drawnAt = juce::AffineTransform::scale (contentScaleNow);
    margin = leftMargin (designPanelWidth);
    lastY = y;
    lastWidth = w;
    lastHeight = h;
    setBounds (x, y, w, h);
    // The row ends at the panel's right edge, not the margin's width beyond it.
    header->setRowBounds (margin, 0, designPanelWidth - margin, headerHeight);
    header->setTransform (drawnAt);
    for (int k = 0; k < numStrips; ++k)
    {
        const auto b = stripBounds (margin, k);
        strips[(size_t) k]->setStripBounds (1.0f, b.getX(), b.getY(), b.getWidth(), b.getHeight());
        // Under the header row only (over the program selector) the strips stay below the panel,
        // out of sight, at their own size.
        strips[(size_t) k]->setTransform (h > headerHeight ? drawnAt : juce::AffineTransform());
    }
}

void ChMixerComp::showPanel()
{
    shown = true;
    setVisible (true);
    // Shown again while it is the current page (a new layout), it keeps the page it came from.
    if (hub.currentPage != pageCode)
        hub.recordPage (pageCode);
}

void ChMixerComp::hidePanel()
{
    savedBounds = getBounds();
    shown = false;
    setBounds (parkedBounds());
    setVisible (false);
}

void ChMixerComp::restorePanel()
{
    setBounds (savedBounds);
    showPanel();
}

//==============================================================================
// Values

void ChMixerComp::updateParameter (int position, int value)
{
    const auto& table = hub.getParameterTable();
    if (!DATA_OPER::isValidPosition (position) || table.getGroup (position) != ParamGroup::ChannelParams)
        return;
    const int channel = table.getZone (position);
    const int index = table.getSubIndex (position);
    if (channel < 0 || channel >= numStrips || index < 0 || index >= 16)
        return;
    if (index == programBankIndex || index == programNumberIndex)
        return;
    if (index == Mixer_Channel::program)
    {
        showProgram (channel, value);
        return;
    }
    const auto text = hub.getParameterValueText (position, value);
    strips[(size_t) channel]->getControl (index).setValue (
        value, Mixer_Channel::isChainBox (index) ? Mixer_Channel::chainBoxText (text) : text);
}

void ChMixerComp::showProgram (int channel, int program)
{
    // A number the bank does not hold shows alone, though the channel may keep the edit of a program
    // that left the bank.
    auto* edit = hub.getProgramBank().exists (program) ? hub.getProgramEdit (channel) : nullptr;
    const int category = edit != nullptr ? edit->getCategory() : 0;
    header->getSlot (channel).setProgramInfo (juce::String (program).paddedLeft ('0', 4),
                                              edit != nullptr ? edit->getName() : juce::String(), category,
                                              edit != nullptr ? edit->getSubCategory() : 0);
    strips[(size_t) channel]->getCategorySlot().setCategoryText (
        ObjBankCore::getProgramCategoryName (category));
    for (const int i : stripRefreshIndexes)
    {
        const int position = DATA_OPER::channelParamPosition (channel, i);
        updateParameter (position, hub.getParameterValue (position));
    }
}

void ChMixerComp::refreshProgramNames()
{
    for (int channel = 0; channel < numStrips; ++channel)
    {
        const int position = DATA_OPER::channelParamPosition (channel, Mixer_Channel::program);
        updateParameter (position, hub.getParameterValue (position));
    }
}

void ChMixerComp::handleControlEvent (PanelEventWord word, bool send)
{
    const int kind = getEventWordCode (word);
    if (!send || (kind != GvtCont::kindChange && kind != GvtCont::kindToggle && kind != GvtCont::kindStep))
        return;
    const int index = getEventWordContext (word);
    const int channel = getEventWordSecondValue (word);
    if (index >= 16)
        return;
    const int position = DATA_OPER::channelParamPosition (channel, index);
    int value = getEventWordSignedValue (word);

    if (kind == GvtCont::kindChange && Mixer_Channel::isChainBox (index))
    {
        // A wheel notch over a chain box: one chain up or down from the stored chain.
        const auto& table = hub.getParameterTable();
        const int step = value > strips[(size_t) channel]->getControl (index).getValue() ? 1 : -1;
        value = juce::jlimit (table.getMinimum (position), table.getMaximum (position),
                              hub.getParameterValue (position) + step);
    }
    updateParameter (position, value);
    processor.setParameterFromUi (position, value, true, false, true);
    // The instrument keeps the value in the channel's program: so does the channel's edit buffer,
    // whether a chain came from the selector or from a wheel notch on the strip.
    hub.storeChannelValueInProgram (position, value);
}

void ChMixerComp::showNoteOn (int channel, int velocity)
{
    if (channel >= 0 && channel < numStrips)
        strips[(size_t) channel]->getMeter().setLevel (velocity);
}

void ChMixerComp::showCurrentChannel()
{
    header->repaint();
}

//==============================================================================
// Reports

void ChMixerComp::post (PanelEventWord word)
{
    words.post (word);
    sendChangeMessage();
}

void ChMixerComp::callback (GvtCont* source, juce::uint64 word)
{
    for (int k = 0; k < numStrips; ++k)
    {
        const int i = strips[(size_t) k]->indexOf (source);
        if (i < 0)
            continue;
        handleControlEvent (word, true);
        if (Mixer_Channel::isChainBox (i))
            post (makePanelEventWord (slotWordCode, 0, i, k, 0));
        return;
    }
}

void ChMixerComp::ChainBoxClicks::mouseUp (const juce::MouseEvent& e)
{
    if (!e.mouseWasClicked())
        return;
    for (int k = 0; k < numStrips; ++k)
    {
        const int i = owner.strips[(size_t) k]->indexOf (dynamic_cast<GvtCont*> (e.eventComponent));
        if (i >= 0 && Mixer_Channel::isChainBox (i))
        {
            owner.post (makePanelEventWord (chainPickerCode, i, i, k, 0));
            return;
        }
    }
}

void ChMixerComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int k = 0; k < numStrips; ++k)
    {
        auto& slot = header->getSlot (k);
        if (source != &slot)
            continue;
        for (auto word : slot.takeWords())
            words.post (word);
        sendChangeMessage();
        return;
    }
}

void ChMixerComp::paint (juce::Graphics& g)
{
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), panelColour, false);
}
