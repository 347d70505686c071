#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The on-screen copy of the instrument's display: one object's number, name and up to three more
// lines, and in the picture styles the picture of its category. Owners push the texts; a press
// reports the area that was hit in clickCode, followed by a change message:
//   507 any press in button mode, 502 the name line and below, 503 the top line right of the
//   number, 501 the number; 506 every release.
class LCD_Comp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum ClickCode
    {
        clickNumber = 501,
        clickName = 502,
        clickTopLine = 503,
        clickRelease = 506,
        clickButton = 507
    };

    // Styles: -1 the small strip (always 216 x 48), 0 category picture, 1 setup picture,
    // 2 FX-chain picture.
    LCD_Comp (int style, int width, int height);
    ~LCD_Comp() override;

    void setContent (int objectId, int category, int subCategory, const juce::String& name,
                     const juce::String& line2, const juce::String& line3, const juce::String& line4);
    void setName (const juce::String& name) override;
    void setObjectId (int objectId);
    void showBigNumber (int n);
    void setCategoryLine (int category, const juce::String& text);
    void setSubCategory (int subCategory);
    void setPositionAndScale (int x, int y, float scale);
    void offsetFromStored (int dx, int dy);
    void setTopLeftIfChanged (int x, int y);

    static juce::String categoryName (int category);
    static juce::String subCategoryName (int category, int subCategory);
    // Tile of the category picture sheet as column x 128 + row; pairs outside the sheet give tile 0.
    static int pictureIndex (int category, int subCategory);
    // The category line of the picture style: the name, and ": " with the sub-category when it has one.
    static juce::String categoryText (int category, int subCategory);

    // The press and release handlers, by position (the mouse overrides call them).
    void pressAt (int x, int y);
    void release();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    static constexpr int sheetColumns = 21;
    static constexpr int sheetRows = 5;
    static constexpr int tileWidth = 424;
    static constexpr int tileHeight = 208;

    int style = -1;
    bool buttonMode = false;
    int clickCode = 0;

    // Every code since the owner last took them, in order. Change messages coalesce: a press and its
    // release can arrive as one message, in which clickCode holds only the release.
    juce::Array<int> takeClickCodes();

    // What the display shows.
    bool isInNumberMode() const noexcept { return numberMode; }
    // A typed number that ENTER has taken stays shown until the next key; the next digit begins a
    // number of its own instead of extending it.
    void markNumberEntered() noexcept { numberEntered = numberMode; }
    bool isNumberEntered() const noexcept { return numberEntered; }
    juce::String getShownNumberText() const { return numberMode ? bigNumberText : idText; }
    int getObjectId() const noexcept { return objectId; }
    int getCategory() const noexcept { return category; }
    int getSubCategory() const noexcept { return subCategory; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getLine2() const noexcept { return line2; }
    const juce::String& getLine3() const noexcept { return line3; }
    const juce::String& getLine4() const noexcept { return line4; }
    bool isPressed() const noexcept { return pressed; }
    int getDesignWidth() const noexcept { return width; }
    int getDesignHeight() const noexcept { return height; }
    juce::Point<int> getPictureOrigin() const noexcept { return { pictureX, pictureY }; }
    const juce::Image& getPicture() const noexcept { return picture; }

private:
    void leaveNumberMode();
    void addPendingClick();
    static constexpr int maxPendingClicks = 64;
    void paintStrip (juce::Graphics&);
    void paintCategoryPicture (juce::Graphics&);
    void paintSetupPicture (juce::Graphics&);
    void paintFxPicture (juce::Graphics&);
    void paintNameBand (juce::Graphics&);
    void paintNameAndNumber (juce::Graphics&, int nameX);
    void text (juce::Graphics&, const juce::String&, juce::uint32 colour, float size, bool bold, float x,
               float y, float w, float h, juce::Justification);
    int sc (int v) const noexcept { return (int) ((float) v * scale); }

    int width = 216, height = 48;
    int pictureX = 0, pictureY = 0;
    float scale = 1.0f;
    int x = 0, y = 0;
    int objectId = 0;
    juce::String idText;
    bool numberMode = false;
    bool numberEntered = false;
    int bigNumber = 0;
    juce::String bigNumberText;
    int category = 0, subCategory = 0;
    juce::String name, line2, line3, line4;
    bool pressed = false;
    juce::Array<int> pendingClicks;
    juce::Image picture;
    juce::String fontName{ "Arial" };
    int line3X = 180;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
