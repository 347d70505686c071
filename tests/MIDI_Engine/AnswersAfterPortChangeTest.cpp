// After a port is chosen no answer to a request sent before can come: the program edit buffers and
// the setup edit buffer wait for none, so an answer that arrives later is never taken for one of
// them (and dropped when an edit had outdated it).

#include "WireTestSupport.h"

#include "instrument/WT5Class.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramEditClass.h"

using P = ObjProgramEditClass;

class AnswersAfterPortChange : public HubOnWire
{
protected:
    // Every buffer waits for answers, each with an edit made after its requests.
    void requestAndEditEverywhere()
    {
        for (int channel = 0; channel < MidiCntrState::numProgramEdits; ++channel)
        {
            auto& edit = *root().getProgramEdit (channel);
            for (auto part : { P::commonBlockWritten, P::organBlockReceived, P::padBlockReceived })
                edit.noteRequest (part);
            edit.setPadParameter (P::padKey, 0, 0, 60);
        }
        root().multiEdit->noteRequest (ObjMultiClass::changeCommonBlock);
        root().multiEdit->noteEdit (ObjMultiClass::changeCommonBlock);
    }

    int waitingEverywhere()
    {
        int waiting = root().multiEdit->getPendingAnswers().waitingCount();
        for (int channel = 0; channel < MidiCntrState::numProgramEdits; ++channel)
            waiting += root().getProgramEdit (channel)->getPendingAnswers().waitingCount();
        return waiting;
    }
};

TEST_F (AnswersAfterPortChange, ChoosingEitherPortLeavesNoBufferWaiting)
{
    const struct
    {
        const char* road;
        bool isInput;
    } roads[] = { { "the output port chosen", false }, { "the input port chosen", true } };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.road);
        requestAndEditEverywhere();
        ASSERT_EQ (waitingEverywhere(), 3 * MidiCntrState::numProgramEdits + 1);
        juce::StringArray names;
        if (r.isInput)
            hub->getPortControl()->getInputDeviceNames (names);
        else
            hub->getPortControl()->getOutputDeviceNames (names);
        ASSERT_FALSE (names.isEmpty());
        if (r.isInput)
            hub->selectInputPort (names.size());
        else
            hub->selectOutputPort (names.size());
        EXPECT_EQ (waitingEverywhere(), 0);
        // An answer that comes now is stored: it answers nothing the edit outdated.
        EXPECT_TRUE (root().getProgramEdit (0)->takeAnswer (P::padBlockReceived));
        EXPECT_TRUE (root().multiEdit->takeAnswer (ObjMultiClass::changeCommonBlock));
    }
}
