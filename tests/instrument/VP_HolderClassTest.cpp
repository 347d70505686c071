/*
 * Checks that adding an entry does two things together: it appends a controller number to one of
 * the channel's lists in the holder, and writes the name and value into the DATA_OPER table at
 * base plus that controller. A rejected entry must do neither. The base has to be that of the same
 * channel, and the caller supplies it.
 */
#include "instrument/VP_HolderClass.h"
#include "MIDI_Engine/DATA_OPER.h"

#include <gtest/gtest.h>

TEST (VP_HolderClass, EntriesNameAndValueTheirChannelsControllerPositions)
{
    DATA_OPER table;
    VP_HolderClass holder;
    // Controller 0 of channel 2; the entry for controller 20 therefore lands at base + 20 in the
    // table.
    const int base = DATA_OPER::receivedControllerPosition (2, 0);

    holder.addSynthEntry (2, 20, 64, "Cutoff", table, base);
    holder.addSynthEntry (2, 21, 10, "Reso", table, base);
    holder.addPrgInsertEntry (2, 22, 1, "Drive", table, base);
    holder.addAux1Entry (2, 23, 2, "Time", table, base);
    holder.addAux2Entry (2, 24, 3, "Mix", table, base);

    EXPECT_EQ (holder.getSynthCount (2), 2);
    EXPECT_EQ (holder.getSynthEntry (2, 0), 20);
    EXPECT_EQ (holder.getSynthEntry (2, 1), 21);
    EXPECT_EQ (holder.getPrgInsertEntry (2, 0), 22);
    EXPECT_EQ (holder.getAux1Entry (2, 0), 23);
    EXPECT_EQ (holder.getAux2Entry (2, 0), 24);
    EXPECT_EQ (holder.getSynthCount (3), 0);
    EXPECT_EQ (table.getNameId (base + 20), "Cutoff");
    EXPECT_EQ (table.getValue (base + 20), 64);
    EXPECT_EQ (table.getNameId (base + 24), "Mix");

    // A reset empties the counts; the entries stay until they are overwritten.
    holder.resetChannel (2);
    EXPECT_EQ (holder.getSynthCount (2), 0);
    EXPECT_EQ (holder.getAux2Count (2), 0);
    EXPECT_EQ (holder.getSynthEntry (2, 1), 21);
    // With the count back at 0 this goes into slot 0, over controller 20, while slot 1 keeps 21.
    holder.addSynthEntry (2, 30, 0, "Other", table, base);
    EXPECT_EQ (holder.getSynthEntry (2, 0), 30);
    EXPECT_EQ (holder.getSynthEntry (2, 1), 21);
}

TEST (VP_HolderClass, OutOfRangeEntriesAddNothing)
{
    DATA_OPER table;
    VP_HolderClass holder;
    // The last channel, whose base is 2176: controller 127 reaches 2303, the final position before
    // the globals, so base + 1 below pushes it to 2304.
    const int base = DATA_OPER::receivedControllerPosition (15, 0);

    holder.addSynthEntry (16, 5, 1, "x", table, base);
    holder.addSynthEntry (-1, 5, 1, "x", table, base);
    holder.addSynthEntry (15, 128, 1, "x", table, base);
    holder.addSynthEntry (15, -1, 1, "x", table, base);
    // Position 2304 and beyond are globals, 0-255 channel parameters: never written from here.
    holder.addSynthEntry (15, 127, 1, "x", table, base + 1);
    holder.addSynthEntry (15, 5, 1, "x", table, 0);
    EXPECT_EQ (holder.getSynthCount (15), 0);
    EXPECT_EQ (table.getValue (DATA_OPER::firstGlobal), 1) << "the current multi keeps its value";
    EXPECT_EQ (table.getValue (5), 0);
    // Reading with a channel or index outside the range gives 0.
    EXPECT_EQ (holder.getSynthEntry (16, 0), 0);
    EXPECT_EQ (holder.getSynthEntry (0, 128), 0);
    EXPECT_EQ (holder.getSynthCount (16), 0);

    // A list holds at most 128 entries per channel.
    for (int i = 0; i < 130; ++i)
        holder.addAux1Entry (15, i % 128, i, "n", table, base);
    // The last two adds reuse controllers 0 and 1, which are valid, so only the full list turns
    // them away. Had the table been written regardless, base + 1 would hold 129 instead of 1.
    EXPECT_EQ (holder.getAux1Count (15), 128);
    EXPECT_EQ (table.getValue (base + 1), 1) << "the entries past the list's room were not added";
}
