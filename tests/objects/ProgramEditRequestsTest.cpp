// The requests a channel's program edit buffer waits for, by what happens between the requests and
// their answers: another program coming in outdates every one of them, a kept pad value the pad
// block's, and requests forgotten (the port changed) leave nothing for an answer to be outdated by.

#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramBankClass.h"
#include "objects/SubObjLayerClass.h"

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

// Each whole program's answer is judged by its own request, and so are the layers that follow it,
// however many the answer says: the editor asks for the program while the buffer is still empty (the
// request waits for no layer), a three-layer program comes in, the editor asks again and layer 2 is
// edited. The first answer, from before the program came in, says how many layers the instrument's
// program had then; neither it nor any of its layers is stored, and the second request still waits
// for all of its own. The second answer stores its common block and layers 0 and 1, not layer 2.
TEST (ProgramEditRequests, EachWholeProgramAnswerAndItsLayersAnswerTheirOwnRequest)
{
    using P = ObjProgramEditClass;
    auto commonOf = [] (int layers)
    {
        const auto record = ProgramRecordBuilder ("Answer", layers).build();
        return juce::MemoryBlock (static_cast<const char*> (record.getData()) +
                                      ObjProgramBankClass::commonStart,
                                  (size_t) ObjProgramBankClass::commonSize);
    };
    auto askForTheProgram = [] (P& e)
    { e.noteRequest (P::commonBlockWritten, PendingAnswers::firstCodes (e.getLayerCount())); };
    constexpr int secondLayers = 3, editedLayer = 2;
    const std::pair<const char*, int> firstAnswers[] = {
        { "fewer layers than the second request waits for", 1 },
        { "as many", secondLayers },
        { "more", 5 },
        { "none", 0 },
    };
    for (const auto& [what, firstLayers] : firstAnswers)
    {
        SCOPED_TRACE (what);
        P edit;
        askForTheProgram (edit);
        edit.loadRecord (ProgramRecordBuilder ("Selected", secondLayers).build());
        askForTheProgram (edit);
        edit.keepLayerField (editedLayer, SubObjLayerClass::level, -6);
        ASSERT_EQ (edit.getPendingAnswers().waitingCount(), 1 + 1 + secondLayers);

        EXPECT_FALSE (edit.takeProgramAnswer (commonOf (firstLayers))) << "asked for before the program came";
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), firstLayers + 1 + secondLayers)
            << "the second request waits for all of its parts";
        for (int layer = 0; layer < firstLayers; ++layer)
            EXPECT_FALSE (edit.takeAnswer (layer)) << "the first answer's layer " << layer;
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), 1 + secondLayers);

        EXPECT_TRUE (edit.takeProgramAnswer (commonOf (secondLayers)));
        for (int layer = 0; layer < secondLayers; ++layer)
            EXPECT_EQ (edit.takeAnswer (layer), layer != editedLayer)
                << "the second answer's layer " << layer;
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), 0);
    }
}
