#include "arp/APC_Container.h"

#include "arp/ArpPGrid.h"

namespace
{
// The list rows: up to 128 shown through the bank's index list, in two text columns.
constexpr int maxRows = 128, textColumns = 2;
} // namespace

APC_Container::APC_Container (MidiCntrState& hub)
    : grid (std::make_unique<ArpPGrid> (hub))
{
    setOpaque (true);
    addChildComponent (*grid);
    grid->setColumnWidths ({ 40, 160, 120, 0 });
    grid->listWidth = listWidth;
    grid->setRowsAndColumns (maxRows, rowHeight, textColumns);
    grid->setDefaultColours (false);
    grid->loadObjectList (4, 0); // every present preset from number 1 up
    grid->setVisible (true);
    setSize (600, 400);
}

APC_Container::~APC_Container() = default;

juce::Rectangle<int> APC_Container::gridBounds (int width, int height) noexcept
{
    return { (width - gridWidth) / 2, (height - gridHeight) / 2, gridWidth, gridHeight };
}

void APC_Container::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (coverColour));
}

void APC_Container::paintOverChildren (juce::Graphics& g)
{
    if (!grid->getIds().isEmpty())
        return;
    // Centred in the list, two lines, so an empty list does not look like one still loading.
    const auto list = grid->getBounds();
    const auto lines = list.withSizeKeepingCentre (list.getWidth() - 20, 2 * rowHeight);
    g.setColour (juce::Colour (noteColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.drawText (emptyListNote, lines.withHeight (rowHeight), juce::Justification::centred, true);
    g.drawText (emptyListReason, lines.withTrimmedTop (rowHeight), juce::Justification::centred, true);
}

void APC_Container::resized()
{
    const auto place = gridBounds (getWidth(), getHeight());
    grid->setGridBounds (place.getX(), place.getY(), place.getWidth(), place.getHeight());
}
