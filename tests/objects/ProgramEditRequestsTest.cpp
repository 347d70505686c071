// The requests a channel's program edit buffer waits for, by what happens between the requests and
// their answers: another program coming in outdates every one of them, a kept pad value the pad
// block's, and requests forgotten (the port changed) leave nothing for an answer to be outdated by.

#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramBankClass.h"

#include "support/ProgramRecordBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using testutil::ProgramRecordBuilder;

TEST (ProgramEditRequests, WhatHappensBeforeTheAnswersDecidesWhichAreStored)
{
    using P = ObjProgramEditClass;
    // Every part the editors ask for, the organ block and the arpeggiator among them.
    const int parts[] = { P::commonBlockWritten, P::organBlockReceived, P::virtualParamBlockReceived,
                          P::arpBlockReceived, P::padBlockReceived };
    struct Case
    {
        const char* name;
        std::function<void (P&)> between; // after the requests, before their answers
        std::vector<bool> stored;         // in the order of parts
        int waitingAfter;                 // requests still waiting before the answers come
    };
    const Case cases[] = {
        { "nothing", [] (P&) {}, { true, true, true, true, true }, 5 },
        { "another program loaded (a select, a receive, a write's return)",
          [] (P& e) { e.loadRecord (ProgramRecordBuilder ("Other", 1).build()); },
          { false, false, false, false, false },
          5 },
        { "an empty buffer taken for a program the bank lacks",
          [] (P& e) { e.loadRecord ({}); },
          { false, false, false, false, false },
          5 },
        { "a pad key kept",
          [] (P& e) { e.setPadParameter (P::padKey, 2, 3, 60); },
          { true, true, true, true, false },
          5 },
        { "the pads program kept",
          [] (P& e) { e.setPadParameter (P::padsProgram, 0, 0, 300); },
          { true, true, true, true, false },
          5 },
        { "an organ byte edited",
          [] (P& e) { e.setRecordByte (200, 1); },
          { true, false, true, true, true },
          5 },
        { "the requests forgotten, then everything edited and another program loaded",
          [] (P& e)
          {
              e.forgetRequests();
              e.setRecordByte (80, 1);
              e.setRecordByte (200, 1);
              e.setPadParameter (P::padKey, 0, 0, 1);
              e.loadRecord (ProgramRecordBuilder ("Other", 1).build());
          },
          { true, true, true, true, true },
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        P edit;
        edit.loadRecord (ProgramRecordBuilder ("Stage Piano", 1).build());
        for (auto part : parts)
            edit.noteRequest (part);
        c.between (edit);
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), c.waitingAfter);
        for (size_t k = 0; k < std::size (parts); ++k)
            EXPECT_EQ (edit.takeAnswer (parts[k]), c.stored[k]) << parts[k];
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), 0);
    }
}

// A whole program's request is one note however many layers follow it: with a 32-layer program
// asked for, its common block edited and the program asked for again, the first answer (from before
// the edit) is told apart whatever else is waited for.
TEST (ProgramEditRequests, AWholeProgramRequestIsOneNoteHoweverManyLayersFollow)
{
    using P = ObjProgramEditClass;
    constexpr int commonByte = 80;
    P edit;
    edit.loadRecord (ProgramRecordBuilder ("Thirty Two", ObjProgramBankClass::maxLayers).build());
    ASSERT_TRUE (edit.partsHoldingByte (commonByte).contains (P::commonBlockWritten));
    const auto layers = PendingAnswers::firstCodes (ObjProgramBankClass::maxLayers);
    // Earlier requests fill the notes but one.
    for (int k = 0; k < PendingAnswers::maxPending - 2; ++k)
        edit.noteRequest (P::padBlockReceived);
    edit.noteRequest (P::commonBlockWritten, layers);
    edit.setRecordByte (commonByte, 1);
    edit.noteRequest (P::commonBlockWritten, layers);
    EXPECT_EQ (edit.getPendingAnswers().waitingCount(),
               PendingAnswers::maxPending - 2 + 2 * (1 + ObjProgramBankClass::maxLayers));

    for (int k = 0; k < PendingAnswers::maxPending - 2; ++k)
        EXPECT_TRUE (edit.takeAnswer (P::padBlockReceived));
    for (const bool first : { true, false })
    {
        SCOPED_TRACE (first ? "the first answer" : "the second answer");
        EXPECT_EQ (edit.takeAnswer (P::commonBlockWritten), !first) << "asked for before the edit";
        for (int layer = 0; layer < ObjProgramBankClass::maxLayers; ++layer)
            EXPECT_TRUE (edit.takeAnswer (layer)) << layer;
    }
    EXPECT_EQ (edit.getPendingAnswers().waitingCount(), 0);
}

// A pad value is written where the page reads it back, and nothing outside the pad block is
// written: a place the block does not reach, or an id with no place, leaves the block as it was.
TEST (ProgramEditRequests, APadValueKeptReadsBackWhereThePageReadsIt)
{
    using P = ObjProgramEditClass;
    struct Case
    {
        int id, entry, pad, value, readBack;
    };
    const Case cases[] = {
        { P::padsControl, 0, 0, 2, 2 },       { P::padsChannel, 0, 0, -1, -1 },
        { P::padsProgram, 0, 0, 8191, 8191 }, { P::velocityMode, 0, 0, -1, -1 },
        { P::singlePadMode, 0, 0, 1, 1 },     { P::padKey, 7, 15, 127, 127 },
        { P::padKey, 0, 0, -1, -1 },          { P::padVelocity, 7 - 8, 15, 100, 100 },
        { P::padVelocity, 0 - 8, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        P edit;
        edit.setPadParameter (c.id, c.entry, c.pad, c.value);
        EXPECT_EQ (edit.getPadParameter (c.id, c.entry, c.pad), c.readBack)
            << c.id << " " << c.entry << " " << c.pad;
    }

    P edit;
    edit.getPadParameter (P::padsControl, 0, 0); // the page's first read makes the block
    const auto before = edit.padRecord;
    edit.setPadParameter (P::padKey, 5, 100000, 1);
    edit.setPadParameter (P::padKey, -2000000000, -2000000000, 1);
    edit.setPadParameter (999, 0, 0, 1);
    EXPECT_EQ (edit.padRecord, before);
}
