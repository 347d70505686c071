/*
 * Turns a sequence code into its first request and records that sequence as the running one. The
 * request and status text are prepared in locals, and the code, active flag and text are stored
 * only after the switch, so an unknown code returns an empty block and leaves a running sequence
 * untouched.
 */
#include "instrument/FIFO_Class.h"

juce::MemoryBlock FIFO_Class::startSequence (int code, int numberHigh, int numberLow,
                                             const juce::String& text, int channel)
{
    // High 2 and low 5 give 261. Only the single stored setup and stored FX chain use it.
    const int number = numberHigh * 128 + numberLow;
    juce::String status = text;
    juce::MemoryBlock request;

    switch (code)
    {
        case sequenceSetups:
            buildMultiRequest (request, 1);
            break;
        case sequenceSetup:
            buildMultiRequest (request, number);
            break;
        case sequenceSetupEdit:
            buildMultiRequest (request, 0);
            break;
        case sequenceInformation:
        case sequenceInformationOnce:
            // Clears the marks of an earlier run. The channel passed next has no effect, as number
            // 1 selects a stored object.
            receivedMarks.fill (0);
            buildInfoRequest (request, 1, channel, 0);
            break;
        case sequenceProgramEdit:
            buildProgramRequest (request, 0, numberHigh);
            break;
        case sequenceLayer:
            buildProgramLayerRequest (request, 0, numberHigh, numberLow);
            // The request carries the layer counted from 0, the text from 1.
            status = "Requesting Layer " + juce::String (numberLow + 1) + "...";
            break;
        case sequenceClass12:
            buildClass12Request (request, 1);
            break;
        case sequenceFxChain:
            buildFxChainRequest (request, number, channel, 0);
            break;
        case sequenceFxChainEdit:
            buildFxChainRequest (request, 0, channel, 0);
            break;
        case sequenceFxChainPartEdit:
            buildFxChainPartRequest (request, 0, channel, 0, 0);
            break;
        case sequenceZone:
            buildMultiZoneRequest (request, 0, numberLow);
            status = "Requesting Zone " + juce::String (numberLow + 1) + "...";
            break;
        default:
            return {};
    }

    sequenceCode = code;
    sequenceActive = true;
    statusText = status;
    return request;
}
