// The program quick views of the program-mode main page: the ZEFT overview and the organ view,
// their backgrounds, and what the page does with its controls' words.

#include "program_edit/PrgSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/VP_HolderClass.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtLabel.h"

namespace
{
// The seven controls both views share: label, the position's k within the channel's 16, style, and
// index and place in each view.
struct CommonRow
{
    const char* label;
    // A position is found from the channel and this number together, so one table row serves all
    // 16 channels.
    int k;
    int style;
    // The index a control takes can differ between the views: Aux 1 Send is 4 in the ZEFT view and
    // 5 in the organ view, and Aux 2 FX is 5 and then 4. Code that needs a certain control must
    // not assume a fixed index.
    int zeftIndex;
    juce::Rectangle<int> zeft;
    int organIndex;
    juce::Rectangle<int> organ;
};

// The k of the three effect choosers. setUpCommonControls uses them to note where each chooser
// landed, and isFxSlotPosition to recognise their positions, so the rows below must use the same
// constants.
constexpr int insertK = 0, aux1FxK = 3, aux2FxK = 6;

// Each index column must hold 0 to 6 once each. The controls that follow start right after them,
// so a gap would leave an unset control and a repeat would overwrite one.
const CommonRow commonRows[] = {
    { "Level", 10, PrgSelClass::faderStyle, 0, { 320, 10, 50, 186 }, 0, { 10, 200, 50, 180 } },
    { "Pan", 9, PrgSelClass::knobStyle, 1, { 390, 115, 60, 80 }, 1, { 5, 400, 60, 80 } },
    { "Insert", insertK, PrgSelClass::valueBoxStyle, 2, { 480, 10, 140, 36 }, 2, { 90, 200, 140, 36 } },
    { "Aux 1 FX", aux1FxK, PrgSelClass::valueBoxStyle, 3, { 480, 65, 140, 36 }, 3, { 90, 260, 140, 36 } },
    { "Aux 1 Send", 4, PrgSelClass::knobStyle, 4, { 520, 115, 60, 80 }, 5, { 90, 400, 60, 80 } },
    { "Aux 2 FX", aux2FxK, PrgSelClass::valueBoxStyle, 5, { 650, 65, 140, 36 }, 4, { 90, 320, 140, 36 } },
    { "Aux 2 Send", 7, PrgSelClass::knobStyle, 6, { 690, 115, 60, 80 }, 6, { 170, 400, 60, 80 } },
};

// The drawbars from the longest pipe: footage, controller and handle (0 brown, 1 white, 2 black).
struct DrawbarRow
{
    const char* footage;
    int controller;
    // Also the index into the page's handle images, so a new colour needs an image there too.
    int handle;
};
const DrawbarRow drawbarRows[PrgSelClass::numDrawbars] = {
    { "16'", 19, 0 }, { "5 1/3'", 20, 0 }, { "8'", 21, 1 },    { "4'", 22, 1 }, { "2 2/3'", 23, 2 },
    { "2'", 4, 1 },   { "1 3/5'", 5, 2 },  { "1 1/3'", 6, 2 }, { "1'", 7, 1 },
};

struct SwitchRow
{
    const char* label;
    int controller;
};
// The order matters: the brackets name their switches by row number. Two rows share the label
// On/Off, and only the bracket above tells them apart: row 1 is chorus, row 4 percussion.
const SwitchRow switchRows[PrgSelClass::numOrganSwitches] = {
    { "Brake", 80 },     { "On/Off", 81 },    { "Chor/Vib", 82 },  { "Depth", 83 },     { "On/Off", 85 },
    { "Loud/Soft", 86 }, { "Decay F/S", 87 }, { "Pitch H/L", 89 }, { "Key Click", 90 },
};

// Every controller in switchRows is here as well, together with 29, 64 and 66, which have no
// switch on the organ panel.
constexpr int toggleControllers[] = { 29, 64, 66, 80, 81, 82, 83, 85, 86, 87, 89, 90 };

// The organ view places its first six assigned controls in the top row, the rest in rows of seven.
constexpr int organTopRowFirst = 25, organTopRowCount = 6;
// Drawbars, switches, footage texts and brackets all advance by organStep, so a drawbar and the
// switch of the same number keep the same distance all along the row.
constexpr int drawbarX = 360, organStep = 66;
constexpr int firstDrawbarIndex = PrgSelClass::numCommonControls;

// The brackets over the organ switches: the first and last switch, the top of the turned-up ends
// and the hooks' length.
struct Bracket
{
    const char* title;
    int firstSwitch, lastSwitch;
    int endTop;
    int hook;
};
// The hooks leave the middle of the bottom line open for the title. Switches 1 to 3 are 2 * 66 =
// 132 px apart, less two hooks of 16 leaves 100; switches 4 to 7 are 198 px apart, less two of 54
// leaves 90.
const Bracket brackets[] = { { "Chorus / Vibrato", 1, 3, 182, 16 }, { "Percussion", 4, 7, 186, 54 } };
constexpr int bracketBottom = 196, bracketTitleY = 188, bracketTitleHeight = 12;
constexpr float organFontHeight = 13.0f;

constexpr int zeftStripX = 0, zeftStripY = 142, zeftStripWidth = 100, zeftStripHeight = 24;
constexpr int zeftGrooveY = 198, zeftGrooveHeight = 20;
constexpr int organLeftWidth = 100, organRepeatColumn = 956, organRepeatWidth = 10;
constexpr int footageTextHeight = 12;
} // namespace

//==============================================================================
// The rules

bool PrgSelClass::isOrganPanelController (int c) noexcept
{
    // All nine controllers of switchRows pass this test, so addAssignedControls does not give a
    // switch on the panel a second control below it.
    return c == 12 || c == 13 || (c >= 22 && c <= 28) || (c >= 80 && c <= 83) || (c >= 85 && c <= 87) ||
           c == 89 || c == 90;
}

int PrgSelClass::styleForController (int c) noexcept
{
    for (int t : toggleControllers)
        if (t == c)
            return toggleStyle;
    // Whatever the list lacks becomes a knob, numbers outside the MIDI range included; this
    // function does no range check.
    return knobStyle;
}

juce::String PrgSelClass::footageName (int drawbar)
{
    // The range is tested before the table is read, so a wrong number gives an empty text here and
    // -1 from the two functions that return numbers.
    return juce::isPositiveAndBelow (drawbar, numDrawbars) ? juce::String (drawbarRows[drawbar].footage)
                                                           : juce::String();
}

int PrgSelClass::drawbarController (int drawbar) noexcept
{
    return juce::isPositiveAndBelow (drawbar, numDrawbars) ? drawbarRows[drawbar].controller : -1;
}

int PrgSelClass::drawbarHandle (int drawbar) noexcept
{
    return juce::isPositiveAndBelow (drawbar, numDrawbars) ? drawbarRows[drawbar].handle : -1;
}

juce::String PrgSelClass::organSwitchLabel (int organSwitch)
{
    return juce::isPositiveAndBelow (organSwitch, numOrganSwitches)
               ? juce::String (switchRows[organSwitch].label)
               : juce::String();
}

int PrgSelClass::organSwitchController (int organSwitch) noexcept
{
    return juce::isPositiveAndBelow (organSwitch, numOrganSwitches) ? switchRows[organSwitch].controller : -1;
}

juce::Rectangle<int> PrgSelClass::assignedPlace (bool organ, int width, int index)
{
    if (organ)
    {
        // Indexes 0 to 24 belong to the 7 common controls, 9 drawbars and 9 switches, which are
        // placed by their own set-up; an empty rectangle marks them as not placed here.
        if (index < organTopRowFirst)
            return {};
        if (index < organTopRowFirst + organTopRowCount)
            return { 372 + 92 * (index - organTopRowFirst), 36, 74, 80 };
        // Seven a row from (312, 416): after a control whose x + 92 passes 924 the row ends.
        int x = 312, y = 416;
        // Index 31 stands at x = 312 and each step adds 92, up to index 37 at 864. There 864 + 92
        // = 956 passes 924, so index 38 goes back to 312 with y = 502.
        for (int i = organTopRowFirst + organTopRowCount; i < index; ++i)
        {
            if (x + 92 > 924)
            {
                x = 312;
                y += 86;
            }
            else
                x += 92;
        }
        return { x, y, 74, 80 };
    }
    if (index < numCommonControls)
        return {};
    // From (10, 230), 88 apart: when x passes the last column of the page's width, a new row 90
    // lower.
    const int lastX = 88 * ((width - 20) / 90) + 9;
    int x = 10, y = 230;
    for (int i = numCommonControls; i < index; ++i)
    {
        x += 88;
        if (x > lastX)
        {
            x = 10;
            y += 90;
        }
    }
    return { x, y, 88, 80 };
}

//==============================================================================
// Building the views

void PrgSelClass::hideAllControls()
{
    // The controls are reused from view to view. Resetting all the bound positions as well keeps a
    // control that the next view leaves idle from still standing for a parameter of the last one.
    for (auto* control : controls)
        control->setVisible (false);
    boundPositions.fill (-1);
    count = 0;
}

void PrgSelClass::bind (int index, int position, int low)
{
    auto& control = *controls[index];
    // The position comes back as the context of the control's words, which is how onControlEvent
    // knows the parameter. The record in boundPositions has to change along with it.
    control.setEventIds (position, hub.getParameterTable().getGroupCode (position), low);
    boundPositions[(size_t) index] = position;
}

void PrgSelClass::setUpCommonControls (bool organ, bool capture)
{
    const auto& table = hub.getParameterTable();
    for (const auto& row : commonRows)
    {
        const int index = organ ? row.organIndex : row.zeftIndex;
        const auto place = organ ? row.organ : row.zeft;
        const int position = DATA_OPER::channelParamPosition (channel, row.k);
        places[(size_t) index] = place;
        auto& control = *controls[index];
        control.setup (index, row.label, place.getX(), place.getY(), place.getWidth(), place.getHeight(),
                       table.getMinimum (position), table.getMaximum (position), row.style);
        bind (index, position, channel);
        // Only the ZEFT view captures here, because its background is already rebuilt. The organ
        // view rebuilds later, so a capture at this point would take the previous picture.
        if (capture)
            control.captureBackground (background);
        control.setVisible (true);
        // Noted anew for each view, since the choosers' indexes depend on the view.
        if (row.k == insertK)
            insertIndex = index;
        else if (row.k == aux1FxK)
            aux1FxIndex = index;
        else if (row.k == aux2FxK)
            aux2FxIndex = index;
    }
    // From here on count is the next free control index, which the drawbars, switches or assigned
    // controls continue from.
    count = numCommonControls;
}

void PrgSelClass::setUpOrganPanel()
{
    for (int i = 0; i < numDrawbars; ++i)
    {
        const int index = firstDrawbarIndex + i;
        const juce::Rectangle<int> place (drawbarX + organStep * i, drawbarY, drawbarWidth, drawbarHeight);
        places[(size_t) index] = place;
        auto& control = *controls[index];
        control.setup (index, {}, place.getX(), place.getY(), place.getWidth(), place.getHeight(), 0, 127,
                       drawbarStyle);
        control.setVisible (true);
        bind (index, DATA_OPER::receivedControllerPosition (channel, drawbarRows[i].controller), channel);
        // Set after setup, and the one thing that differs between drawbars apart from place and
        // position.
        control.images[0] = handles[(size_t) drawbarRows[i].handle];
    }
    count = firstDrawbarIndex + numDrawbars;
    // The switches follow the drawbars directly: 7 + 9 = 16 is the first one's index, and the
    // assigned controls then begin at 25.
    firstSwitch = count;
    for (int j = 0; j < numOrganSwitches; ++j)
    {
        const int index = firstSwitch + j;
        // The rectangle starts above the switch by the height of the caption band and is taller by
        // the same amount, so the switch itself still stands at switchY with its caption over it.
        const juce::Rectangle<int> place (switchX + organStep * j, switchY - switchCaptionBand, switchWidth,
                                          switchHeight + switchCaptionBand);
        places[(size_t) index] = place;
        auto& control = *controls[index];
        control.setup (index, switchRows[j].label, place.getX(), place.getY(), place.getWidth(),
                       place.getHeight(), 0, 127, toggleStyle);
        // The switches name no channel in their words: only channel 1's show their new value at
        // once, the others when the parameter event comes back.
        bind (index, DATA_OPER::receivedControllerPosition (channel, switchRows[j].controller), 0);
        control.setVisible (true);
    }
    count = firstSwitch + numOrganSwitches;
}

void PrgSelClass::computePlaces (bool organ, int firstIndex)
{
    // Fills the places of all remaining controls before it is known how many will be used;
    // addAssignedControl then takes the one at count. The ZEFT places depend on pageWidth, which
    // must be current by now.
    for (int i = firstIndex; i < numControls; ++i)
        places[(size_t) i] = assignedPlace (organ, pageWidth, i);
}

void PrgSelClass::showZeftView()
{
    // The picture comes first because the background is painted from it, and the background before
    // the controls because each one captures its part of it as it is set up.
    picture = look::loadEmbeddedImage (zeftPictureFile);
    rebuildBackground();
    hideAllControls();
    setUpCommonControls (false, true);
    computePlaces (false, numCommonControls);
    addAssignedControls (false);
}

void PrgSelClass::showOrganView()
{
    picture = look::loadEmbeddedImage (organPictureFile);
    hideAllControls();
    setUpCommonControls (true, false);
    setUpOrganPanel();
    computePlaces (true, count);
    // Common controls and panel are set up without a background, then the background is built once
    // and the loop hands it to all of them. The assigned controls come last, as they capture it
    // themselves.
    rebuildBackground();
    for (int i = 0; i < count; ++i)
        controls[i]->captureBackground (background);
    addAssignedControls (true);
}

void PrgSelClass::addAssignedControls (bool organ)
{
    const auto& holder = hub.getVPHolder();
    using Getter = int (VP_HolderClass::*) (int, int) const;
    using Counter = int (VP_HolderClass::*) (int) const;
    // The order of the lists decides who gets a control when there are more entries than controls
    // left: the synth list first, Aux 2 last.
    const std::pair<Counter, Getter> lists[] = {
        { &VP_HolderClass::getSynthCount, &VP_HolderClass::getSynthEntry },
        { &VP_HolderClass::getPrgInsertCount, &VP_HolderClass::getPrgInsertEntry },
        { &VP_HolderClass::getAux1Count, &VP_HolderClass::getAux1Entry },
        { &VP_HolderClass::getAux2Count, &VP_HolderClass::getAux2Entry },
    };
    for (const auto& [countOf, entryOf] : lists)
    {
        // A list holds at most 128 entries, whatever its count says; a controller outside the
        // MIDI range would address another channel's positions and lies outside the style table.
        const int entries = juce::jlimit (0, VP_HolderClass::entriesPerChannel, (holder.*countOf) (channel));
        // A skipped entry uses up no control, because count grows only in addAssignedControl; so
        // the controls stay packed without holes.
        for (int n = 0; n < entries && count < numControls; ++n)
        {
            const int controller = (holder.*entryOf) (channel, n);
            if (controller < 0 || controller > 127)
                continue;
            if (organ && isOrganPanelController (controller))
                continue;
            addAssignedControl (controller);
        }
    }
}

void PrgSelClass::addAssignedControl (int controller)
{
    const int position = DATA_OPER::receivedControllerPosition (channel, controller);
    // Indexing without a check relies on the caller having refused controllers outside 0 to 127.
    const int style = styleTable[(size_t) controller];
    auto place = places[(size_t) count];
    // Only the local copy is shortened; the stored place keeps the full height.
    if (style == toggleStyle)
        place.setHeight (toggleHeight);
    auto& control = *controls[count];
    control.setup (count, hub.getParameterTable().getNameId (position), place.getX(), place.getY(),
                   place.getWidth(), place.getHeight(), 0, 127, style);
    bind (count, position, channel);
    control.captureBackground (background);
    control.setVisible (true);
    // Raised last, since count serves as this control's index in every step above.
    ++count;
}

//==============================================================================
// Backgrounds

void PrgSelClass::paintZeftBackground (juce::Graphics& g)
{
    hub.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), zeftColour, false);
    // A strip of 100 by 24 px from the picture is stretched over the full page width to form the
    // groove.
    look::drawImagePiece (g, picture, 0, zeftGrooveY, getWidth(), zeftGrooveHeight, zeftStripX, zeftStripY,
                          zeftStripWidth, zeftStripHeight);
}

void PrgSelClass::paintOrganBackground (juce::Graphics& g)
{
    g.fillAll (juce::Colour (organColour));
    // The picture proper begins 100 px in; the margin to its left is filled with the picture's own
    // first 100 px.
    look::drawImagePiece (g, picture, 0, organTop, organLeftWidth, organPictureHeight, 0, 0, organLeftWidth,
                          organPictureHeight);
    look::drawImagePiece (g, picture, organLeftWidth, organTop, organPictureWidth, organPictureHeight, 0, 0,
                          organPictureWidth, organPictureHeight);
    // Beyond the picture a 10 px wide band from x = 956 is stretched to the right. The piece
    // starts 100 px after the picture's width, so its end runs past the page edge and is cut off
    // there.
    if (getWidth() > organPictureWidth)
        look::drawImagePiece (g, picture, organLeftWidth + organPictureWidth, organTop,
                              getWidth() - organPictureWidth, organPictureHeight, organRepeatColumn, 0,
                              organRepeatWidth, organPictureHeight);
    paintOrganTexts (g);
}

void PrgSelClass::paintOrganTexts (juce::Graphics& g)
{
    g.setColour (juce::Colour (organTextColour));
    g.setFont (juce::Font ("Arial", organFontHeight, juce::Font::plain));
    for (int i = 0; i < numDrawbars; ++i)
        g.drawText (footageName (i), drawbarX + organStep * i - 2, drawbarY + drawbarHeight, drawbarWidth,
                    footageTextHeight, juce::Justification::centred, false);

    // The brackets' ends stand over the middle of a switch, so this must follow the same formula
    // as the places in setUpOrganPanel.
    const auto switchCentre = [] (int j) { return switchX + organStep * j + switchWidth / 2; };
    for (const auto& b : brackets)
    {
        const float left = (float) switchCentre (b.firstSwitch), right = (float) switchCentre (b.lastSwitch);
        const float bottom = (float) bracketBottom;
        g.drawLine (left, (float) b.endTop, left, bottom);
        g.drawLine (right, (float) b.endTop, right, bottom);
        g.drawLine (left, bottom, left + (float) b.hook, bottom);
        g.drawLine (right - (float) b.hook, bottom, right, bottom);
        g.drawText (b.title, (int) left, bracketTitleY, (int) (right - left), bracketTitleHeight,
                    juce::Justification::centred, false);
    }
}

//==============================================================================
// The controls' words

bool PrgSelClass::isFxSlotPosition (int position) const
{
    const auto& table = hub.getParameterTable();
    // The group is tested first, because sub-indexes 0, 3 and 6 can also occur in other groups and
    // mean nothing here.
    if (table.getGroup (position) != ParamGroup::ChannelParams)
        return false;
    const int k = table.getSubIndex (position);
    return k == insertK || k == aux1FxK || k == aux2FxK;
}

void PrgSelClass::onControlEvent (GvtCont*, juce::uint64 word)
{
    const int position = getEventWordContext (word);
    // The position comes from the word: one outside the parameter table is no control's.
    if (!DATA_OPER::isValidPosition (position) || isFxSlotPosition (position))
        return;
    switch (getEventWordCode (word))
    {
        case GvtCont::kindEnter:
            hoverLabel->setText (hub.getParameterShortName (position));
            break;
        case GvtCont::kindExit:
            hoverLabel->setText ({});
            break;
        case GvtCont::kindChange:
        case GvtCont::kindToggle:
        case GvtCont::kindStep:
        {
            const int value = getEventWordSignedValue (word);
            // Only a word that names the page's channel updates the page at once. The organ
            // switches carry 0, so they pass only when channel is 0.
            if (getEventWordSecondValue (word) == channel)
                onParameterChanged (position, value);
            // Done for every change, whatever channel the word names, as the position itself
            // already determines the channel: first the processor gets the value, then the program
            // keeps it.
            processor.setParameterFromUi (position, value, true, false, true);
            hub.storeChannelValueInProgram (position, value);
            break;
        }
        default:
            break;
    }
}
