#pragma once

// The maker System Exclusive messages: F0 07 46 08 <device id, 0> <payload> F7. Object messages
// and answers carry their class in wire byte 5 (counted from F0), the object number in bytes 6-7,
// a selector in byte 8 (a stored object, else the edit buffer of the channel it names), the block
// kind in byte 9, a sub-index (layer or zone) in byte 10 and a flag in byte 11, then data packed
// 7-in-8.
namespace maker
{
// Message classes (wire byte 5).
namespace messageClass
{
constexpr int program = 2;
constexpr int master = 4;
constexpr int info = 5;
constexpr int setup = 11;
constexpr int fxChain = 13;
constexpr int transfer = 0x5A;
constexpr int transferAlt = 0x5B;
} // namespace messageClass

// Wire byte 8 of a stored object; any other value names an edit buffer.
constexpr int storedObjectSelector = 32;

// The flag byte of an object message: more blocks of the object follow, or this is the last.
constexpr int flagMoreBlocks = 3;
constexpr int flagLastBlock = 1;
// The flag byte an answer must carry to be taken.
constexpr int answerFlag = 1;

// Block kinds (wire byte 9) of the program class. A stored program arrives whole as kind 4.
namespace programKind
{
constexpr int common = 0;
constexpr int layer = 1;
constexpr int organ = 2;
constexpr int part3 = 3;
constexpr int part4 = 4;
constexpr int storedProgram = 4;
constexpr int assignments = 5;
constexpr int part6 = 6;
constexpr int part11 = 11;
} // namespace programKind

// Block kinds of the master class: the master numbers its blocks in another order.
namespace masterKind
{
constexpr int block3 = 0;
constexpr int block2 = 1;
constexpr int block1 = 2;
constexpr int block4 = 3;
} // namespace masterKind

// Block kinds of the setup class. A stored setup arrives whole as kind 51.
namespace setupKind
{
constexpr int header = 0;
constexpr int common = 1;
constexpr int zone = 2;
constexpr int part3 = 3;
constexpr int controllerTable = 5;
constexpr int part51 = 51;
constexpr int storedSetup = 51;
} // namespace setupKind

// Block kinds of the information class: what is known of a stored object, or of the edit buffer
// of a channel (the part byte then names which).
namespace infoKind
{
constexpr int storedObject = 0;
constexpr int editBuffer = 1;
} // namespace infoKind

// Block kinds of the FX chain class: the chain's common block, then its parts 0 to 16 as kinds 16
// to 32.
namespace fxChainKind
{
constexpr int common = 0;
constexpr int firstPart = 16;
constexpr int lastPart = 32;

constexpr int part (int n)
{
    return firstPart + n;
}
} // namespace fxChainKind

// Whole answers, F0 to F7, of the blocks that are taken only at their exact length.
namespace answerLength
{
constexpr int programCommon = 185; // 12 head bytes, 20 name bytes, 152 packed bytes, F7
constexpr int programLayer = 377;
constexpr int programOrgan = 119;
constexpr int setupHeader = 85; // the name travels as plain bytes 12-31; the header follows packed
constexpr int setupCommon = 464;
constexpr int information = 41;
constexpr int fxChainCommon = 301;
constexpr int headOnly = 13; // the 12 head bytes and F7: no data
} // namespace answerLength

// Object transfer sub-commands (the byte after class 0x5A).
namespace transfer
{
constexpr int dump = 0;
constexpr int load = 1;
constexpr int dack = 2;
constexpr int nack = 3;
constexpr int dir = 4;
constexpr int info = 5;
constexpr int newObject = 6;
constexpr int deleteObject = 7;
constexpr int openObject = 0x20;
constexpr int save = 0x21;
constexpr int saveAs = 0x22;
constexpr int dispose = 0x23;
} // namespace transfer
} // namespace maker
