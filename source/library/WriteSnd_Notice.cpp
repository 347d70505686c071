// The write dialog: what it tells the player (the notice of the last write or slot check, and the
// line that says what it waits for), in words and where it is drawn.

#include "library/WriteSnd.h"

#include "instrument/BulkReceiveSequence.h"
#include "instrument/ProgBar.h"
#include "objects/ObjBankCore.h"
#include "widgets/WrappedText.h"

namespace
{
// Why a read of the slot stored nothing, as the notice says it: after a write (the read-back), and
// before one (the slot read). An empty slot is no failure before a write: the write goes out.
enum NotStored
{
    damaged,
    refused,
    reportedEmpty,
    unusable,
    interrupted
};
struct NotStoredWords
{
    const char* readBack;
    const char* slotRead;
};
const NotStoredWords notStoredWords[] = {
    { "the read-back came damaged (a piece of it failed its checksum twice), so nothing of it was stored",
      "the slot came damaged (a piece of it failed its checksum twice)" },
    { "the instrument refused the read-back", "the instrument refused to send it" },
    { "the instrument reports the slot empty", "" },
    { "what the instrument sent back could not be stored", "what the instrument sent could not be stored" },
    { "the read-back was interrupted before the slot came back",
      "the read was interrupted before the slot came" },
};
} // namespace

juce::String WriteSnd::noAnswerReason (bool partway)
{
    const auto seconds = juce::String (answerWaitMs / 1000) + " seconds";
    if (partway)
        return "the instrument stopped sending the slot partway (no answer for " + seconds + ")";
    return "the instrument did not answer within " + seconds;
}

juce::String WriteSnd::unconfirmedReason() const
{
    if (readStoredSlot (writtenSlot) && slotHoldsWrittenName())
        return "the slot came back unchanged, so the instrument did not keep the write (or the edit was "
               "already what the slot held)";
    if (readStoredSlot (writtenSlot))
        return "the slot came back holding " + heldObjectText (writtenSlot) +
               ", so the instrument did not keep the write";
    return notStoredReason (true);
}

juce::String WriteSnd::heldObjectText (int number) const
{
    const auto held = bank().getName (number).trimEnd();
    return held.isEmpty() ? juce::String ("an object without a name") : held.quoted();
}

juce::String WriteSnd::notStoredReason (bool afterWrite) const
{
    const auto phrase = [afterWrite] (NotStored why)
    {
        const auto& row = notStoredWords[why];
        return juce::String (afterWrite ? row.readBack : row.slotRead);
    };
    const auto& sequence = progressDialog->getSequence();
    if (sequence.getDamagedCount() > 0)
        return phrase (damaged);
    if (const int reason = sequence.getLastNackReason(); reason != 0)
    {
        // "Bad type or id": the instrument holds no such object. Before a write the slot is free;
        // after one, the receive's rule has emptied the local copy, which the player is told.
        const bool noSuchObject = reason == BulkReceiveSequence::nackBadTypeOrId;
        if (noSuchObject && !afterWrite)
            return {};
        auto text = phrase (refused) + " (" + BulkReceiveSequence::nackReasonWords (reason) + ")";
        if (noSuchObject && nameBeforeWrite.isNotEmpty())
            text << ", so this application's copy of " << writtenSlot << ", which held " << nameBeforeWrite
                 << ", was emptied";
        return text;
    }
    if (sequence.getEmptyCount() > 0)
        return phrase (reportedEmpty);
    if (sequence.getSkippedCount() > 0)
        return phrase (unusable);
    return phrase (interrupted);
}

void WriteSnd::setUnconfirmedNotice (const juce::String& reason)
{
    setNotice ("The write to " + juce::String (writtenSlot) + " was not confirmed: " + reason +
                   ". Write again or CANCEL." + earlierSlotsNotBackText (writtenSlot),
               writtenSlot);
}

juce::String WriteSnd::earlierSlotsNotBackText (int written) const
{
    std::vector<int> earlier;
    for (const int slot : slotsNotBack)
        if (slot != written)
            earlier.push_back (slot);
    if (earlier.empty())
        return {};
    const auto slots = listOfSlots (earlier);
    if (earlier.size() == 1)
        return " The slot of the earlier write to " + slots +
               " has not come back: this application's copy of " + slots + " is not known.";
    return " The slots of the earlier writes to " + slots +
           " have not come back: this application's copies of them are not known.";
}

juce::String WriteSnd::listOfSlots (const std::vector<int>& slots)
{
    juce::String text;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (i > 0)
            text << (i + 1 == slots.size() ? " and " : ", ");
        text << slots[i];
    }
    return text;
}

void WriteSnd::setNotice (const juce::String& text, int slot)
{
    noticeSlot = text.isEmpty() ? 0 : slot;
    if (notice == text)
        return;
    notice = text;
    repaint();
}

void WriteSnd::setStatus (const juce::String& text)
{
    if (status == text)
        return;
    status = text;
    repaint();
}

juce::Rectangle<int> WriteSnd::noticeBounds() const
{
    const auto write = dialogButtons[writeButton]->getBounds();
    const auto frame = frameBounds (getWidth(), getHeight());
    const int right = frame.getRight() - 10;
    const int top = write.getBottom() + 12;
    // Down to the frame's foot: a long object name in the notice then breaks between words.
    const int bottom = frame.getBottom() - 10;
    return { write.getX(), top, juce::jmax (0, right - write.getX()), juce::jmax (0, bottom - top) };
}

juce::GlyphArrangement WriteSnd::noticeGlyphs() const
{
    return wrappedText (notice.isNotEmpty() ? notice : status,
                        juce::Font ("Arial", noticeFontHeight, juce::Font::bold), noticeBounds());
}
