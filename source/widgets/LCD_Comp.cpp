/*
 * Draws a scalable display panel with a picture, a name, a number and text lines, and reports
 * mouse clicks on it as codes. The style given to the constructor picks both the image loaded and
 * the paint routine used. Setters store the content and request a repaint; several of them also
 * end the number mode that showBigNumber() starts. Layout is kept in unscaled units and multiplied
 * by the scale only when drawing, sizing or hit testing. A press or release queues its code and
 * sends a change message, after which the owner can collect the codes with takeClickCodes().
 */
#include "widgets/LCD_Comp.h"

#include "look/LookImages.h"

namespace
{
juce::String idTextFor (int id)
{
    // Ids of 0 and below give an empty string, which text() skips, so no number is drawn for them.
    return id > 0 ? juce::String (id) : juce::String();
}
} // namespace

LCD_Comp::LCD_Comp (int st, int w, int h)
    : style (st)
{
    // The setup and effect pictures keep only the pieces of the category sheet they draw: the sheet
    // itself takes a long time to decode.
    static const char* const pictureFiles[] = { "lcd_category_sheet.png", "lcd_setup_picture.png",
                                                "lcd_fx_picture.png" };
    picture = look::loadEmbeddedImage (st >= 0 && st <= 2 ? pictureFiles[st] : "lcd_strip.png");
    // Style -1 has a fixed size and ignores the width and height passed in.
    if (st == -1)
    {
        width = 216;
        height = 48;
    }
    else
    {
        width = w;
        height = h;
    }
    // Centres the 212 by 104 picture in unscaled units: a 232 by 140 panel puts it at (10, 18).
    // The paint routines scale this origin themselves.
    pictureX = (width - 212) / 2;
    pictureY = (height - 104) / 2;
    setSize (width, height);
}

LCD_Comp::~LCD_Comp() = default;

//==============================================================================

juce::String LCD_Comp::categoryName (int c)
{
    static const char* const names[] = { "-----------",   "PIANO",          "E. PIANO",      "CLAV",
                                         "ORGAN",         "STRINGS / PADS", "BRASS / WINDS", "VOICES / MISC",
                                         "LEADS / SYNTH", "GUITAR / BASS",  "DRUMS / PERC" };
    if (c < 0 || c > 10)
        return {};
    return names[c];
}

juce::String LCD_Comp::subCategoryName (int c, int s)
{
    // Subcategories count from 1, so 0 means none and s - 1 indexes the four-entry rows below.
    if (s < 1 || s > 4)
        return {};
    const char* const* row = nullptr;
    static const char* const piano[] = { "German", "Japanese", "Triple", "" };
    static const char* const epiano[] = { "77 Rhodes", "73 Rhodes", "Wurly", "" };
    static const char* const clav[] = { "Clavier", "Harpsichord", "Celeste", "" };
    static const char* const organ[] = { "B3", "Farsifa", "Vox", "Pipe" };
    static const char* const guitars[] = { "Acoustic", "Electric", "", "" };
    switch (c)
    {
        case 1:
            row = piano;
            break;
        case 2:
            row = epiano;
            break;
        case 3:
            row = clav;
            break;
        case 4:
            row = organ;
            break;
        case 13:
        case 14:
            row = guitars;
            break;
        default:
            return {};
    }
    return row[s - 1];
}

juce::String LCD_Comp::categoryText (int c, int s)
{
    // An empty subcategory name, whether out of range or a blank table entry, leaves the category
    // alone: (1, 1) gives "PIANO: German", (1, 4) just "PIANO".
    const auto sub = subCategoryName (c, s);
    return sub.isEmpty() ? categoryName (c) : categoryName (c) + ": " + sub;
}

// Packs a tile's column and row into one number, column * 128 + row, which paintCategoryPicture()
// splits again with / and %. Piano with subcategory 3 is column 1, row 2, so 130. Categories 5 to
// 10 move to other columns and ignore the subcategory.
int LCD_Comp::pictureIndex (int c, int s)
{
    int column = c;
    int row = 0;
    switch (c)
    {
        case 0:
            column = 0;
            break;
        case 1:
        case 4:
            // Subcategories 0 and 1 share the first row here, while category 2 below uses its
            // subcategory directly as the row.
            row = (s >= 2 && s <= 4) ? s - 1 : 0;
            break;
        case 2:
            row = (s >= 0 && s <= 3) ? s : 0;
            break;
        case 3:
            row = s == 2 ? 1 : 0;
            break;
        case 5:
            column = 9;
            break;
        case 6:
            column = 10;
            break;
        case 7:
            column = 17;
            break;
        case 8:
            column = 7;
            break;
        case 9:
            column = 13;
            break;
        case 10:
            column = 16;
            break;
        default:
            row = s;
            break;
    }
    // Category bytes come from bank data: a pair that names no tile of the sheet shows tile 0.
    if (column < 0 || column >= sheetColumns || row < 0 || row >= sheetRows)
        return 0;
    return column * 128 + row;
}

//==============================================================================

void LCD_Comp::leaveNumberMode()
{
    numberMode = false;
    numberEntered = false;
    bigNumber = 0;
}

void LCD_Comp::setContent (int id, int c, int s, const juce::String& n, const juce::String& l2,
                           const juce::String& l3, const juce::String& l4)
{
    leaveNumberMode();
    objectId = id;
    idText = idTextFor (id);
    category = c;
    subCategory = s;
    name = n;
    line2 = l2;
    line3 = l3;
    line4 = l4;
    repaint();
}

void LCD_Comp::setName (const juce::String& n)
{
    leaveNumberMode();
    name = n;
    repaint();
}

void LCD_Comp::setObjectId (int id)
{
    objectId = id;
    idText = idTextFor (id);
    leaveNumberMode();
    repaint();
}

void LCD_Comp::showBigNumber (int n)
{
    // The object id and its text stay untouched, so the next setter that leaves number mode need
    // not restore them.
    numberMode = true;
    numberEntered = false;
    bigNumber = n;
    bigNumberText = juce::String (n);
    repaint();
}

void LCD_Comp::setCategoryLine (int c, const juce::String& t)
{
    // The subcategory is kept, so the picture is chosen from the new category and the old
    // subcategory until setSubCategory() is called.
    leaveNumberMode();
    category = c;
    line2 = t;
    repaint();
}

void LCD_Comp::setSubCategory (int s)
{
    // Number mode is left as it is here, unlike in setContent() or setName().
    subCategory = s;
    repaint();
}

void LCD_Comp::setPositionAndScale (int newX, int newY, float s)
{
    x = newX;
    y = newY;
    // Sizes derive from the unscaled width and height, so repeated calls don't accumulate: 216 by
    // 48 at scale 1.5 is 324 by 72, however often it is set. Fractions are cut off.
    setBounds (newX, newY, (int) (s * (float) width), (int) (s * (float) height));
    scale = s;
    repaint();
}

void LCD_Comp::offsetFromStored (int dx, int dy)
{
    // The stored position is not updated, so successive offsets are each measured from the same
    // place and an offset of (0, 0) moves the panel back.
    setBounds (x + dx, y + dy, (int) (scale * (float) width), (int) (scale * (float) height));
}

void LCD_Comp::setTopLeftIfChanged (int newX, int newY)
{
    // Compares with the stored position, not the current bounds, so a shift made by
    // offsetFromStored() is not undone by passing the stored position again.
    if (newX == x && newY == y)
        return;
    x = newX;
    y = newY;
    setTopLeftPosition (newX, newY);
}

//==============================================================================

void LCD_Comp::pressAt (int px, int py)
{
    // In button mode the whole panel is one target. Otherwise the unscaled limits 32 and 62 divide
    // it into name, top line and number: at scale 2, a press at (130, 20) is past 124 but not
    // below 64, so it hits the top line.
    if (buttonMode)
        clickCode = clickButton;
    else if ((float) py > 32.0f * scale)
        clickCode = clickName;
    else if ((float) px > 62.0f * scale)
        clickCode = clickTopLine;
    else
        clickCode = clickNumber;
    if (!buttonMode)
    {
        pressed = true;
        repaint();
    }
    // Change messages coalesce, so a quick press and release may arrive as one message with
    // clickCode already holding the release. The queue keeps both codes in order.
    addPendingClick();
    sendChangeMessage();
}

void LCD_Comp::release()
{
    clickCode = clickRelease;
    if (!buttonMode)
        pressed = false;
    addPendingClick();
    sendChangeMessage();
}

void LCD_Comp::addPendingClick()
{
    // Owners that read only clickCode never take the list: keep its most recent codes.
    if (pendingClicks.size() >= maxPendingClicks)
        pendingClicks.remove (0);
    pendingClicks.add (clickCode);
}

juce::Array<int> LCD_Comp::takeClickCodes()
{
    juce::Array<int> taken;
    // Swapping with an empty array hands over the codes and clears the queue in one step, so no
    // code is delivered twice.
    taken.swapWith (pendingClicks);
    return taken;
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y);
}

void LCD_Comp::mouseUp (const juce::MouseEvent&)
{
    release();
}

//==============================================================================

void LCD_Comp::text (juce::Graphics& g, const juce::String& t, juce::uint32 colour, float size, bool bold,
                     float tx, float ty, float tw, float th, juce::Justification j)
{
    if (t.isEmpty())
        return;
    // Position, box and font size all take the scale here, so callers must pass unscaled values.
    // Text too long for its box ends in an ellipsis.
    const float s = scale;
    g.setColour (juce::Colour (colour));
    g.setFont (juce::Font (fontName, size * s, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText (t, juce::Rectangle<float> (tx * s, ty * s, tw * s, th * s), j, true);
}

void LCD_Comp::paint (juce::Graphics& g)
{
    switch (style)
    {
        case 0:
            paintCategoryPicture (g);
            break;
        case 1:
            paintSetupPicture (g);
            break;
        case 2:
            paintFxPicture (g);
            break;
        default:
            paintStrip (g);
            break;
    }
}

void LCD_Comp::paintStrip (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    // Style -1 stretches the whole image over the panel; other strip styles cut a 212 by 104 piece
    // whose place follows the category and subcategory.
    if (style == -1)
        look::drawImagePiece (g, picture, 0, 0, sc (216), sc (48), 0, 0, picture.getWidth(),
                              picture.getHeight());
    else
        look::drawImagePiece (g, picture, 0, 0, sc (212), sc (104), subCategory * 117, category * 213, 212,
                              104);

    const auto left = juce::Justification::centredLeft;
    text (g, getShownNumberText(), 0xffe0e0e0, 14.0f, numberMode, 10, 3, 130, 14, left);
    text (g, line2, 0xffe0e0e0, 12.0f, false, 62, 3, 108, 13, left);
    text (g, line3, 0xffe0e0e0, 12.0f, false, (float) line3X, 2, 130, 14, left);
    text (g, line4, 0xffe0e0e0, 12.0f, false, 0, 30, 200, 14, juce::Justification::centredRight);
    text (g, name, 0xffeeeeee, 17.0f, true, 10, 32, 200, 12, left);

    g.setColour (juce::Colour (0xff1d1d1d));
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.drawLine (0.0f, h, w, h);
    g.drawLine (w, 0.0f, w, h);
}

void LCD_Comp::paintNameBand (juce::Graphics& g)
{
    const float s = scale;
    const float px = (float) pictureX, py = (float) pictureY;
    // Both colours are partly transparent, so the picture shows through. The band covers 27 to 51
    // units below the picture's top and its frame 26 to 52, enclosing the name line at 32 to 44.
    g.setColour (juce::Colour (0xe51f1c26));
    g.fillRect (px * s, (py + 32.0f - 5.0f) * s, 212.0f * s, 24.0f * s);
    g.setColour (juce::Colour (0x991f1c26));
    g.drawRect (px * s, (py + 32.0f - 6.0f) * s, 212.0f * s, 26.0f * s, 1.0f);
}

void LCD_Comp::paintNameAndNumber (juce::Graphics& g, int nameX)
{
    const auto left = juce::Justification::centredLeft;
    const float px = (float) pictureX, py = (float) pictureY;
    // The x passed in is unscaled. With the usual pictureX + 50, the name starts 46 units right of
    // the number, so a wide number runs into it.
    text (g, name, 0xffeeeeee, 17.0f, true, (float) nameX, py + 32.0f, 200, 12, left);
    // The id or number in the name's font.
    text (g, getShownNumberText(), 0xffe0e0e0, 17.0f, true, px + 4.0f, py + 32.0f, 130, 12, left);
}

void LCD_Comp::paintCategoryPicture (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1d22));
    const auto index = pictureIndex (category, subCategory);
    const int column = index / 128, row = index % 128;
    look::drawImagePiece (g, picture, sc (pictureX), sc (pictureY), sc (212), sc (104), column * tileWidth,
                          row * tileHeight, tileWidth, tileHeight);
    paintNameBand (g);
    const auto left = juce::Justification::centredLeft;
    const float px = (float) pictureX, py = (float) pictureY;
    text (g, categoryText (category, subCategory), 0xffd0a304, 12.0f, false, px + 4.0f, py + 104.0f, 108, 13,
          left);
    text (g, line3, 0xffd0a304, 12.0f, false, px + 4.0f, py - 14.0f, 130, 14, left);
    text (g, line4, 0xffd0a304, 12.0f, false, px, py + 104.0f, 204, 14, juce::Justification::centredRight);
    paintNameAndNumber (g, pictureX + 50);
}

void LCD_Comp::paintSetupPicture (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1d22));
    // The sheet's pieces at (212, 208) and (0, 210), in lcd_setup_picture.png cut from the sheet at (0, 208).
    look::drawImagePiece (g, picture, sc (pictureX), sc (pictureY), sc (212), sc (104), 212, 0, 212, 104);
    // This 424 by 208 piece is drawn at half size over the one before it, so swapping the two
    // calls would change which lies on top.
    look::drawImagePiece (g, picture, sc (pictureX), sc (pictureY), sc (212), sc (104), 0, 2, 424, 208);
    paintNameBand (g);
    paintNameAndNumber (g, pictureX + 50);
}

void LCD_Comp::paintFxPicture (juce::Graphics& g)
{
    // The sheet's piece at (0, 104): the whole of lcd_fx_picture.png.
    look::drawImagePiece (g, picture, sc (pictureX), sc (pictureY), sc (212), sc (104), 0, 0, 212, 104);
    // The band has to follow the picture and precede the texts, since each call paints over what
    // is already there.
    paintNameBand (g);
    paintNameAndNumber (g, (int) ((float) pictureX + 10.0f + 40.0f * scale));
}
