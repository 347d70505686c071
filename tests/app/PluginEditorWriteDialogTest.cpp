// The write dialog in the plug-in's editor, in a window of its host over the simulated instrument: a
// write whose read-back got no answer is told at CANCEL, as in the desktop window.

#include "Main_Class/MainComp.h"
#include "app/AboutPanel.h"
#include "app/EditorInHostWindow.h"
#include "app/NoticeBox.h"
#include "app/ProcessorOverInstrument.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramBankClass.h"
#include "support/PeerPointer.h"
#include "support/SimulatedTransfer.h"
#include "support/TestHelpers.h"
#include "widgets/LCD_Comp.h"

#include <atomic>

using testutil::Bytes;
using testutil::SimulatedTransfer;

using PluginEditorWriteDialog = ProcessorOnInstrumentPorts<SimulatedTransfer>;

TEST_F (PluginEditorWriteDialog, CancelAfterAReadBackWithNoAnswerTellsOfTheWrite)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    std::vector<juce::String> boxes;
    NoticeBox::setShowerOverride ([&boxes] (const juce::String& title, const juce::String& text,
                                            NoticeBox::Wait) { boxes.push_back (title + ": " + text); });
    const juce::ScopeGuard noRecorder{ [] { NoticeBox::setShowerOverride (nullptr); } };

    EditorInHostWindow inHost;
    ASSERT_NO_FATAL_FAILURE (inHost.open (*processor));
    auto* main = inHost.main;

    // The dialog proposes a slot the local bank holds empty, and so does the instrument: the check
    // finds it free, the write goes out, and the instrument keeps it but never sends the slot back.
    main->showWriteSnd (true, WriteSnd::programKind, 0, 1, WriteSnd::nameAndStore);
    juce::Component::SafePointer<WriteSnd> dialog (main->getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    const int slot = dialog->getDisplay().getObjectId();
    constexpr int type = ObjProgramBankClass::typeCode;
    instrument->removeObject (type, slot);
    instrument->keepWrites (type, Bytes (60, 1));
    auto opens = std::make_shared<std::atomic<int>> (0);
    instrument->setTamper (
        [opens] (const Bytes& request, std::vector<Bytes> answers)
        {
            if (SimulatedTransfer::isOpenObject (request) && (*opens)++ > 0)
                return std::vector<Bytes>();
            return answers;
        });
    dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
    auto& write = *dialog->getButton (WriteSnd::writeButton);
    ASSERT_TRUE (testutil::clickThroughPeer (write, write.getLocalBounds().getCentre()));
    ASSERT_TRUE (
        testutil::pumpUntil ([&dialog] { return dialog->getPhase() == WriteSnd::Phase::readingBack; }));
    dialog->getAnswerWait().timerCallback(); // the wait has run out
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->getNotice().isNotEmpty(); }));
    EXPECT_EQ (dialog->getNotice(), "The write to " + juce::String (slot) +
                                        " was not confirmed: the instrument did not answer within 3 seconds. "
                                        "Write again or CANCEL.");
    EXPECT_TRUE (boxes.empty());

    auto& cancel = *dialog->getButton (WriteSnd::cancelButton);
    ASSERT_TRUE (testutil::clickThroughPeer (cancel, cancel.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    const auto program = "program " + juce::String (slot);
    EXPECT_EQ (boxes, (std::vector<juce::String>{
                          juce::String (WriteSnd::writeInFlightTitle) + ": The write to " + program +
                          " was sent to the instrument, but the dialog closed before the "
                          "slot came back, so this application's copy of " +
                          program + " is not known. Receive " + program +
                          " to see what the instrument holds there." }));
    instrument->setTamper ({});
}
