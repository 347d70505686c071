/*
 * Shows one set of drum pads and edits their settings in place in the hub's memory block. The
 * static functions turn set, pad and field numbers into byte offsets, and the view's getters and
 * setters reach the block through them. In configuration mode a pad's change message leads to
 * showPadInConfig, which fills the editor. applyConfigField goes the other way: it stores an
 * edited field, updates the pad where needed and fills the editor again from the block.
 */
#include "program_edit/i_DrumPads.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "program_edit/i_DK_Config.h"
#include "program_edit/i_DmPad.h"
#include "widgets/StrictUtf8.h"

#include <cstring>

namespace
{
constexpr int maxPadsInSet = i_DrumPads::setBytes / i_DrumPads::padBytes; // 20 fit, 12 are used

// Pads 12 to 19 pass as well: their bytes lie inside the set, though no component shows them. Code
// that indexes the pads array needs its own, tighter check.
bool isValidPlace (int set, int pad) noexcept
{
    return set >= 0 && set < i_DrumPads::numSets && pad >= 0 && pad < maxPadsInSet;
}

// Grows the block with zeros (its bytes stay) so that the whole set can be written.
void coverSet (juce::MemoryBlock& block, int set)
{
    const auto end = (size_t) ((set + 1) * i_DrumPads::setBytes);
    if (block.getSize() < end)
        block.setSize (end, true);
}

int fieldOffset (int set, int pad, i_DrumPads::PadField field) noexcept
{
    // The left field of pad 2 in set 1 is at 2000 + 200 + 82 = 2282. The set's name takes the
    // first 32 bytes of pad 0's record, which is why pad names start at byte 32.
    return set * i_DrumPads::setBytes + pad * i_DrumPads::padBytes + i_DrumPads::fieldLayout[field].offset;
}
} // namespace

i_DrumPads::i_DrumPads (MidiCntrState& state)
    : hub (state)
{
    // The hub's block holds the file from the first view on (or the defaults built when there was
    // none), with every change made since: a later view uses the block as it is.
    if (block().isEmpty())
        hub.loadDrumPadSettings();
    // Still under 100 bytes after loading means there are no settings to use. A longer block is
    // kept even if it ends early; what it lacks reads as 0 or as an empty name.
    if (block().getSize() < (size_t) minimumBlockSize)
        buildDefaultSettings (block());
    setOpaque (true);
    for (int p = 0; p < numPads; ++p)
    {
        auto* pad = pads.add (new i_DmPad (hub));
        addChildComponent (pad);
        // placePad finds the component through the pads array, so the pad must have been added
        // first.
        placePad (currentSet, p);
        pad->addChangeListener (this);
        pad->setVisible (true);
    }
}

// The pads are deleted after this body, with the array that owns them, and each ends its sounding
// note through the hub then. The hub must therefore outlive the view.
i_DrumPads::~i_DrumPads()
{
    for (auto* pad : pads)
        pad->removeChangeListener (this);
}

juce::MemoryBlock& i_DrumPads::block() const noexcept
{
    return hub.getDrumPadBlock();
}

i_DK_Config* i_DrumPads::getConfigEditor() const noexcept
{
    // The safe pointer turns null when the editor is deleted, so callers must test the result.
    return configEditor.getComponent();
}

//==============================================================================
void i_DrumPads::buildDefaultSettings (juce::MemoryBlock& block)
{
    // Only grows: a block already longer than sixteen sets keeps its length.
    if (block.getSize() < (size_t) defaultBlockSize)
        block.setSize ((size_t) defaultBlockSize, true);
    for (int p = 0; p < numPads; ++p)
    {
        // For p = 7 the column is 1, so the pad named "Pad 8" gets left 260 + 120 = 380 and top
        // 200.
        const int column = p % 6;
        writePadField (block, 0, p, left, 260 + 120 * column);
        writePadField (block, 0, p, top, p < 6 ? 50 : 200);
        writePadField (block, 0, p, width, 100);
        writePadField (block, 0, p, height, 100);
        writeName (block, padNameOffsetOf (0, p), "Pad " + juce::String (p + 1));
        writePadField (block, 0, p, note, 24);
        writePadField (block, 0, p, velocity, 100);
        writePadField (block, 0, p, velocityLow, 10);
        writePadField (block, 0, p, velocityHigh, 127);
    }
}

int i_DrumPads::readPadField (const juce::MemoryBlock& block, int set, int pad, PadField field)
{
    if (!isValidPlace (set, pad) || field < 0 || field >= numPadFields)
        return 0;
    const int offset = fieldOffset (set, pad, field);
    const int bytes = fieldLayout[field].bytes;
    // Tests the field's last byte, so a 16-bit value cut in half by the block's end reads 0 rather
    // than half a number.
    if ((size_t) (offset + bytes) > block.getSize())
        return 0;
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    // The high byte comes first: bytes 1 and 4 give 1 * 256 + 4 = 260.
    return bytes == 1 ? data[offset] : data[offset] * 256 + data[offset + 1];
}

void i_DrumPads::writePadField (juce::MemoryBlock& block, int set, int pad, PadField field, int value)
{
    if (!isValidPlace (set, pad) || field < 0 || field >= numPadFields)
        return;
    coverSet (block, set);
    const int offset = fieldOffset (set, pad, field);
    // Taken only after coverSet, because growing the block may move its data and leave an earlier
    // pointer dangling.
    auto* data = static_cast<juce::uint8*> (block.getData());
    if (fieldLayout[field].bytes == 1)
    {
        // Keeps the low eight bits, so 300 would be stored as 44. applyConfigField limits its
        // numbers before they get here.
        data[offset] = (juce::uint8) (value & 0xff);
        return;
    }
    // Places and sizes are unsigned 16-bit values: one outside that range is held at its end
    // rather than wrapped into another place.
    const int v = juce::jlimit (0, 0xffff, value);
    data[offset] = (juce::uint8) (v / 256);
    data[offset + 1] = (juce::uint8) (v % 256);
}

juce::String i_DrumPads::readName (const juce::MemoryBlock& block, int offset)
{
    juce::String name;
    if (offset < 0)
        return name;
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    char bytes[nameBytes + 1] = {};
    int count = 0;
    // A zero byte is skipped rather than taken as the end: 'A', 0, 'B' reads as "AB". The size
    // test lets a name cut off by the block's end still give the bytes that are there.
    for (int i = 0; i < nameBytes && (size_t) (offset + i) < block.getSize(); ++i)
        if (const auto b = data[offset + i]; b != 0)
            bytes[count++] = (char) b;
    if (isStrictUtf8 (bytes, (size_t) count))
        return juce::String::fromUTF8 (bytes, count);
    // One malformed byte brings the whole name here, so its well-formed characters above 127 are
    // dropped too.
    for (int i = 0; i < count; ++i)
        if (const auto b = (juce::uint8) bytes[i]; b < 128)
            name += (juce::juce_wchar) b;
    return name;
}

void i_DrumPads::writeName (juce::MemoryBlock& block, int offset, const juce::String& text)
{
    if (offset < 0 || offset >= defaultBlockSize)
        return;
    // Covering the one set is enough for the set and pad names: even pad 19's name ends at 1900 +
    // 64 = 1964, inside the set's 2000 bytes.
    coverSet (block, offset / setBytes);
    // Whole characters only: one that would not fit completely ends the name, so it reads back as
    // the text's start and never runs into the next field.
    char bytes[nameBytes] = {};
    int count = 0;
    for (auto t = text.toUTF8(); !t.isEmpty();)
    {
        auto next = t;
        ++next;
        // The distance between the two pointers is the character's length in bytes. With 31 bytes
        // already taken, a two-byte character would make 33, so the name ends at 31.
        const auto size = (int) (next.getAddress() - t.getAddress());
        if (count + size > nameBytes)
            break;
        std::memcpy (bytes + count, t.getAddress(), (size_t) size);
        count += size;
        t = next;
    }
    // Copies all 32 bytes, including the zeros after the text, so a shorter name leaves nothing of
    // a longer one behind.
    block.copyFrom (bytes, offset, (size_t) nameBytes);
}

juce::String i_DrumPads::noteText (int note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Holds the index inside the table for numbers outside the MIDI range: 24 gives "C2", and 127
    // or more gives "G10".
    const int n = juce::jlimit (0, 127, note);
    return juce::String (names[n % 12]) + juce::String (n / 12);
}

//==============================================================================
juce::String i_DrumPads::getSetName (int set) const
{
    // readName refuses only a negative offset, so the set number has to be checked here.
    return set >= 0 && set < numSets ? readName (block(), setNameOffset (set)) : juce::String();
}

void i_DrumPads::setSetName (int set, const juce::String& text)
{
    if (set >= 0 && set < numSets)
        writeName (block(), setNameOffset (set), text);
}

juce::String i_DrumPads::getPadName (int set, int pad) const
{
    return isValidPlace (set, pad) ? readName (block(), padNameOffsetOf (set, pad)) : juce::String();
}

void i_DrumPads::setPadName (int set, int pad, const juce::String& text)
{
    if (isValidPlace (set, pad))
        writeName (block(), padNameOffsetOf (set, pad), text);
}

int i_DrumPads::getPadField (int set, int pad, PadField field) const
{
    return readPadField (block(), set, pad, field);
}

void i_DrumPads::setPadField (int set, int pad, PadField field, int value)
{
    writePadField (block(), set, pad, field, value);
}

//==============================================================================
void i_DrumPads::placePad (int set, int pad)
{
    // Checked against the components rather than the block, which has room for more pads than the
    // view shows.
    if (!juce::isPositiveAndBelow (pad, pads.size()))
        return;
    pads[pad]->setup (getPadField (set, pad, left), getPadField (set, pad, top),
                      getPadField (set, pad, width), getPadField (set, pad, height), getPadName (set, pad),
                      getPadField (set, pad, note), getPadField (set, pad, velocity),
                      getPadField (set, pad, velocityLow), getPadField (set, pad, velocityHigh),
                      getPadField (set, pad, mode) != 0);
}

void i_DrumPads::setConfigMode (bool on, i_DK_Config* editor)
{
    configMode = on;
    for (auto* pad : pads)
        pad->setConfigMode (on);
    if (!on)
        return;
    // Must be set before showPadInConfig, which fills whatever editor this points to and does
    // nothing if it is null.
    configEditor = editor;
    showPadInConfig (currentSet, 0);
}

void i_DrumPads::showPadInConfig (int set, int pad)
{
    auto* editor = configEditor.getComponent();
    if (editor == nullptr || !isValidPlace (set, pad))
        return;
    editor->setCurrentPad (pad);
    // Pairs the two enums, which number the same settings differently: width is 2 among the
    // editor's fields and 8 among the pad's.
    const std::pair<int, int> numbers[] = {
        { i_DK_Config::leftField, left },
        { i_DK_Config::topField, top },
        { i_DK_Config::widthField, width },
        { i_DK_Config::heightField, height },
        { i_DK_Config::velocityField, velocity },
        { i_DK_Config::velocityLowField, velocityLow },
        { i_DK_Config::velocityHighField, velocityHigh },
    };
    for (const auto& [field, padField] : numbers)
        editor->setFieldText (juce::String (getPadField (set, pad, (PadField) padField)), field);
    editor->setFieldText (getPadName (set, pad), i_DK_Config::padNameField);
    editor->setFieldText (noteText (getPadField (set, pad, note)), i_DK_Config::noteField);
    editor->setFieldText (getPadField (set, pad, mode) != 0 ? i_DK_Config::dynamicText
                                                            : i_DK_Config::staticText,
                          i_DK_Config::modeField);
    editor->setFieldText (getSetName (set), i_DK_Config::setNameField);
}

void i_DrumPads::applyConfigField (int field, const juce::String& text)
{
    auto* editor = configEditor.getComponent();
    if (editor == nullptr)
        return;
    const int pad = editor->getCurrentPad();
    // The editor's current pad may be one that only the block has, since showPadInConfig accepts
    // up to 19; the cases below index real components.
    if (!juce::isPositiveAndBelow (pad, pads.size()))
        return;
    const int set = currentSet;
    const int v = text.getIntValue();
    switch (field)
    {
        case i_DK_Config::leftField:
        case i_DK_Config::topField:
        case i_DK_Config::widthField:
        case i_DK_Config::heightField:
        {
            // Indexed by the editor's field number, so the order must match leftField to
            // heightField, which are 0 to 3.
            const PadField bound[] = { left, top, width, height };
            setPadField (set, pad, bound[field], v);
            // Reads the bounds back from the block so the pad gets what was stored: a typed -5 is
            // held at 0 and the pad moves to 0.
            pads[pad]->setBounds (getPadField (set, pad, left), getPadField (set, pad, top),
                                  getPadField (set, pad, width), getPadField (set, pad, height));
            break;
        }
        case i_DK_Config::padNameField:
            setPadName (set, pad, text);
            break;
        case i_DK_Config::noteField:
            setPadField (set, pad, note, juce::jlimit (0, 127, v));
            pads[pad]->setNote (getPadField (set, pad, note));
            break;
        case i_DK_Config::velocityField:
            // Text without a leading number reads as 0 and is stored as 1.
            setPadField (set, pad, velocity, juce::jlimit (1, 127, v));
            break;
        case i_DK_Config::modeField:
            // Any text other than "STATIC", even an empty one, stores dynamic mode.
            setPadField (set, pad, mode, text == i_DK_Config::staticText ? 0 : 1);
            break;
        case i_DK_Config::velocityLowField:
            // The limit from the other end comes last and wins, so low cannot pass high: with high
            // at 100, 120 becomes 100 and 0 becomes 1.
            setPadField (set, pad, velocityLow,
                         juce::jmin (juce::jmax (v, 1), getPadField (set, pad, velocityHigh)));
            break;
        case i_DK_Config::velocityHighField:
            // The mirror of the low end: with low at 10, 5 becomes 10 and 200 becomes 127.
            setPadField (set, pad, velocityHigh,
                         juce::jmax (juce::jmin (v, 127), getPadField (set, pad, velocityLow)));
            break;
        case i_DK_Config::setNameField:
            setSetName (set, text);
            break;
        default:
            return;
    }
    // The editor shows what was stored: a clamped number or a cut name as it now reads.
    showPadInConfig (set, pad);
}

//==============================================================================
void i_DrumPads::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void i_DrumPads::visibilityChanged()
{
    // Hiding the view does not change the pads' own visible flags, so their visibilityChanged is
    // not called and their notes must be ended from here.
    if (!isVisible())
        for (auto* pad : pads)
            pad->endNote();
}

void i_DrumPads::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Change messages are delivered later, so one sent just before configuration was turned off
    // can still arrive and must not refill the editor.
    if (!configMode)
        return;
    for (int p = 0; p < pads.size(); ++p)
        if (pads[p] == source)
            showPadInConfig (currentSet, p);
}
