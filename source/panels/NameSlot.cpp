#include "panels/NameSlot.h"

#include "look/LookImages.h"
#include "widgets/GvtGrid.h"

NameSlot::NameSlot (int k, int ch)
    : kind (k)
    , channel (ch)
{
    setOpaque (true);
    nameLines = splitName ("Standard Grand");
    if (kind == headerKind)
    {
        background = look::loadEmbeddedImage ("mixer_name_slot.png");
        setSize (slotWidth, headerHeight);
    }
    else
    {
        background = look::loadEmbeddedImage ("mixer_category_slot.png");
        setSize (slotWidth, stripHeight);
    }
}

NameSlot::~NameSlot() = default;

//==============================================================================
// Rules

NameSlot::NameLines NameSlot::splitName (const juce::String& name)
{
    const int firstBlank = name.indexOfChar (' ');
    if (name.length() < 10 || firstBlank < 0)
        return { name, {} };
    int split = firstBlank;
    if (firstBlank < 5)
    {
        const int next = name.indexOfChar (firstBlank + 1, ' ');
        if (next >= 0)
            split = next;
    }
    return { name.substring (0, split), name.substring (split + 1) };
}

std::optional<juce::Point<int>> NameSlot::categoryPictureCell (int category, int subCategory)
{
    // The bytes come from a program record. Categories from 21 on name the column by their own
    // number, which lies beyond the sheet's 21 columns: no picture. Below that every sub-category
    // maps into the sheet, by the same table as the program list's icons.
    const int c = category & 0xff, s = subCategory & 0xff;
    if (c >= sheetColumns)
        return std::nullopt;
    const auto cell = GvtGrid::iconCell (c, s);
    if (cell.x < 0 || cell.x >= sheetColumns || cell.y < 0 || cell.y >= sheetRows)
        return std::nullopt;
    return cell;
}

//==============================================================================
// Contents

void NameSlot::setProgramInfo (const juce::String& number, const juce::String& name, int c, int s)
{
    numberText = number;
    category = c;
    subCategory = s;
    // Records pad their names with blanks to 20 characters; the break rule is for the name itself.
    nameLines = splitName (name.trimEnd());
    repaint();
}

void NameSlot::setCategoryText (const juce::String& text)
{
    categoryText = text;
    repaint();
}

//==============================================================================
// Pointer

void NameSlot::press()
{
    pressed = true;
    repaint();
}

void NameSlot::release()
{
    pressed = false;
    repaint();
    // Only the header slots have a listener; a strip slot's click would wait in its list for ever.
    if (kind != headerKind)
        return;
    words.post (makePanelEventWord (slotWordCode, 0, programIndex, channel, 0));
    sendChangeMessage();
}

void NameSlot::mouseDown (const juce::MouseEvent&)
{
    press();
}

void NameSlot::mouseUp (const juce::MouseEvent&)
{
    release();
}

//==============================================================================
// Paint

void NameSlot::paint (juce::Graphics& g)
{
    if (kind == headerKind)
        paintHeader (g);
    else
        paintStrip (g);
}

void NameSlot::paintHeader (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colours::black);
    look::drawImagePiece (g, background, 0, 0, slotWidth, headerHeight, 0, 0, background.getWidth(),
                          background.getHeight());
    if (pressed)
    {
        g.setColour (juce::Colour (sunkenDark));
        g.drawLine (0.0f, 0.5f, (float) (w - 1), 0.5f);
        g.drawLine (0.5f, 0.0f, 0.5f, (float) h);
        g.setColour (juce::Colour (sunkenLight));
        g.drawLine (0.0f, (float) h - 0.5f, (float) w, (float) h - 0.5f);
        g.drawLine ((float) w - 0.5f, 0.0f, (float) w - 0.5f, (float) (h - 1));
    }
    g.setColour (juce::Colour (numberColour));
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
    g.drawText (numberText, 6, 1, 60, 14, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (nameColour));
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.drawText (nameLines.first, 6, 16, 148, 13, juce::Justification::centredLeft, true);
    g.drawText (nameLines.second, 6, 27, 148, 13, juce::Justification::centredLeft, true);

    // Each column of the icon sheet is a file of its own: a slot decodes only its category's column.
    if (const auto cell = categoryPictureCell (category, subCategory))
    {
        if (cell->x != pictureColumn)
        {
            pictureColumn = cell->x;
            columnPicture =
                look::loadEmbeddedImage ("grid_category_column" + juce::String (cell->x) + ".png");
        }
        look::drawImagePiece (g, columnPicture, pictureX, pictureY, pictureWidth, pictureHeight, 0,
                              cell->y * cellHeight, cellWidth, cellHeight);
    }
}

void NameSlot::paintStrip (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    look::drawImagePiece (g, background, 0, 0, slotWidth, stripHeight, 0, 0, background.getWidth(),
                          background.getHeight());
    g.setColour (juce::Colour (categoryColour));
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
    g.drawText (categoryText, 0, 1, slotWidth, 16, juce::Justification::centred, true);
}
