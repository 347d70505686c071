/*
 * Keeps the state of one object transfer and measures the answers that are not object transfers.
 * Starting a transfer puts that state back to its beginning, and finishing it closes the wait for
 * an answer before the listeners are told. The answer handlers compare each size with the wire
 * length less one, and leave their outcome in shared members such as retryMark, sequenceCode and
 * receivedMarks, so the order in which answers come matters.
 */
#include "instrument/FIFO_Class.h"

#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"

namespace
{
int sizeOf (const juce::MemoryBlock& block)
{
    return (int) block.getSize();
}

// Answers reach these handlers without their F0.
constexpr int withoutF0 (int wireLength)
{
    return wireLength - 1;
}
} // namespace

// What an earlier transfer left, its offset, expected size and collected data, is cleared here, so
// pieces of two objects never mix. The number starts at the low end of the range. askedAt is read
// from the clock that GivenUpReads later compares against.
void FIFO_Class::beginTransfer (int typeCode, int first, int last, int mode)
{
    transferActive = true;
    transferId = first;
    firstId = first;
    lastId = last;
    transferType = typeCode;
    transferOffset = 0;
    transferMode = mode;
    resendPending = false;
    expectedSize = 0;
    objectData.reset();
    // While this stands at info, GivenUpReads takes an "Info" or a "Nack" naming this object as
    // the answer waited for, but not a "Load".
    awaited = Awaited::info;
    askedAt = now();
    pieceAskedAgain = false;
}

void FIFO_Class::markAwaiting()
{
    awaitingAnswer = true;
    // A pending resend uses up one call: the flag ends false and the resend mark goes, so only the
    // next call leaves awaitingAnswer true.
    if (resendPending)
    {
        awaitingAnswer = false;
        resendPending = false;
    }
}

void FIFO_Class::clearAwaiting()
{
    if (awaitingAnswer)
        awaitingAnswer = false;
}

// The type, number and collected data are left as they are, so they can still be read after the
// end.
void FIFO_Class::finishTransfer()
{
    clearAwaiting();
    transferActive = false;
    expectedSize = 0;
    awaited = Awaited::nothing;
    {
        // The lock covers only the change code; its scope closes before the message is sent, so
        // replyLock is not held during that call.
        const juce::ScopedLock sl (replyLock);
        changeCode = changeTransferFinished;
    }
    sendChangeMessage();
}

// Takes the half-open range from..to, cut to the block. With 10 bytes, 4..20 gives the 6 bytes
// from 4 on, and 8..3 gives none, because the end is never let below the start.
juce::MemoryBlock FIFO_Class::copyBlockRange (const juce::MemoryBlock& block, int from, int to)
{
    const int start = juce::jlimit (0, sizeOf (block), from);
    const int end = juce::jlimit (start, sizeOf (block), to);
    // The leading :: picks the free function, whose last argument is a length; without it the
    // member would call itself.
    return ::copyBlockRange (block, start, end - start);
}

juce::String FIFO_Class::bytesToText (const juce::MemoryBlock& block, int count)
{
    juce::String text;
    // A negative count gives an empty text, and one past the end stops at the block's last byte.
    const int n = juce::jlimit (0, sizeOf (block), count);
    for (int i = 0; i < n; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (readBlockByte (block, i) & 0xFF));
    return text;
}

//==============================================================================
// Checks of the answers that are not object transfers. They measure an answer against the size its
// class and block kind should have; the data themselves are stored by the root, not here.

void FIFO_Class::answerFailed (int, int, int)
{
    // One wrong size is marked; a second in a row clears the mark again.
    retryMark = retryMark > 0 ? 0 : 1;
}

void FIFO_Class::handleProgramAnswer (const juce::MemoryBlock& answer, int kind)
{
    const int size = sizeOf (answer);
    const auto check = [this, size, kind] (int expected)
    {
        if (size == expected)
        {
            retryMark = 0;
            return true;
        }
        answerFailed (0, maker::messageClass::program, kind);
        return false;
    };

    switch (kind)
    {
        case maker::programKind::common:
            check (withoutF0 (maker::answerLength::programCommon));
            break;
        case maker::programKind::layer:
            // The size check stands first so that retryMark is updated whatever the sequence code
            // is.
            if (check (withoutF0 (maker::answerLength::programLayer)) && sequenceCode == 206)
            {
                sequenceCode = 0;
                statusText = {};
                sequenceActive = true;
            }
            break;
        case maker::programKind::organ:
            check (withoutF0 (maker::answerLength::programOrgan));
            break;
        // This kind has no expected size here: an answer of any length clears the mark.
        case maker::programKind::part4:
            retryMark = 0;
            break;
        default:
            break;
    }
}

void FIFO_Class::handleMasterAnswer (const juce::MemoryBlock& answer, int kind)
{
    if (kind >= 0 && kind <= 3)
        lastMasterAnswer = answer;
}

void FIFO_Class::handleInformationAnswer (const juce::MemoryBlock& answer, int number, int kind)
{
    if (sizeOf (answer) == withoutF0 (maker::answerLength::information))
        retryMark = 0;
    else
        answerFailed (number, maker::messageClass::info, kind);
}

void FIFO_Class::handleMultiAnswer (const juce::MemoryBlock& answer, int kind)
{
    const int size = sizeOf (answer);
    if (kind == maker::setupKind::header || kind == maker::setupKind::common)
    {
        if (size == withoutF0 (kind == maker::setupKind::header ? maker::answerLength::setupHeader
                                                                : maker::answerLength::setupCommon))
            retryMark = 0;
        else
            answerFailed (0, maker::messageClass::setup, kind);
    }
    else if (kind == maker::setupKind::zone)
        retryMark = 0;
}

void FIFO_Class::handleStoredAnswer (const juce::MemoryBlock& answer, int, int messageClass, int kind)
{
    if (sizeOf (answer) == withoutF0 (maker::answerLength::headOnly))
        return;
    if (messageClass == maker::messageClass::fxChain)
        fxChainPart = kind - maker::fxChainKind::firstPart;
}

void FIFO_Class::handleSequenceAnswer (const juce::MemoryBlock& answer, int number, int messageClass,
                                       int kind)
{
    const int size = sizeOf (answer);
    if (messageClass == maker::messageClass::info)
    {
        if (size != withoutF0 (maker::answerLength::information))
            return;
        if (sequenceCode == 201)
            sequenceActive = false;
        // The range test keeps the array's length: juce::Array::set appends when the index is past
        // the end.
        if (number >= 0 && number < receivedMarks.size())
            receivedMarks.set (number, 1);
    }
    else if (messageClass == maker::messageClass::fxChain &&
             size != withoutF0 (maker::answerLength::headOnly))
    {
        if (kind >= maker::fxChainKind::firstPart && kind <= maker::fxChainKind::lastPart)
            fxChainPart = kind - maker::fxChainKind::firstPart;
        else if (kind == maker::fxChainKind::common &&
                 size == withoutF0 (maker::answerLength::fxChainCommon) && number >= 0 &&
                 number < receivedMarks.size())
            receivedMarks.set (number, 1);
    }
}

void FIFO_Class::handleNonDataAnswer (const juce::MemoryBlock& answer)
{
    // Neither the member spool nor a continuation is ever started, so such answers only end a
    // continuation that is not there.
    if (readBlockByte (answer, 10) != 0 || pendingCode <= 0)
        return;
    const int code = pendingCode;
    pendingCode = 0;
    // Code 1355 takes two such answers to run out, going 1355, 1301, 0; any other positive code
    // goes to 0 at once.
    if (code == 1355)
        pendingCode = 1301;
    pendingContinuation.reset();
}
