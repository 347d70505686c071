#pragma once

#include "objects/BankBytes.h"

#include <juce_core/juce_core.h>

#include <functional>

// One object bank in its marker-framed form: a 10-byte bank head, one frame per object number in
// ascending order (start marker "Prog*Dat*>0001", for programs, setups and FX chains an inner tag on
// each side of the record, the record, the end marker "<Prog*Dat*0001"), and a 10-byte bank tail.
// The core finds every record by its start marker and answers where it starts and how long it is;
// it also reads, edits and lists records. The same bytes are the bank cache file.
//
// Every read and write of a record's fields stays inside that record: a field that does not lie
// inside the record reads 0 and is never written.
class ObjBankCore
{
public:
    ObjBankCore();
    ~ObjBankCore();

    // --- loading --------------------------------------------------------------------------------

    // Appends source to the bank and finds the frames of object numbers first to last + 1 in it.
    // With reset, the bank is emptied first and holds numbers up to last. Returns the number of
    // object numbers from first to last whose frame was found (0 for a damaged or marker-free source,
    // so the caller can fall back to other data).
    //
    // A record may hold any bytes, even the marker text of an object number, so every number's
    // marker can occur more than once. The numbers found are those the first marker of each number
    // after the previous one gives; each frame is then chosen from the highest number down as the
    // last marker of its number that lies before the next frame, preferring one that directly
    // follows an end marker or the bank head, as every frame of a written bank does.
    int load (int typeCode, const juce::MemoryBlock& source, int first, int last, bool reset);
    // The same, taking over source's bytes: a bank loaded with reset keeps source's block itself.
    int load (int typeCode, juce::MemoryBlock&& source, int first, int last, bool reset);
    void clear();

    // The bank holds an empty frame for every number from first to last + 1 (the bank makeBank
    // gives: a 10-byte bank head, then those frames), but its bytes are only made when the bank is
    // first changed. Until then it reads as that bank and its data block is empty.
    void deferEmptyBank (int typeCode, int first, int last, std::function<juce::MemoryBlock()> makeBank);
    bool isDeferred() const { return makeDeferredBank != nullptr; }

    // Takes data as the bank with the record offsets already known (offsets[n] is the first record
    // byte of number n, 0 for a number without a frame), so a bank built in the framed form is not
    // searched again.
    void takeFramedBank (int typeCode, juce::MemoryBlock&& data, juce::Array<int>&& offsets);

    // Searches allData from scanPos for markerPattern; on a match offset index becomes the first
    // record byte and scanPos moves there.
    void findMarker (int index);
    bool matchesMarkerAt (int position) const;

    // --- layout ---------------------------------------------------------------------------------

    int getSize (int index) const;
    bool exists (int index) const;
    int getOffset (int index) const; // -1 when the object does not exist
    bool hasSpan (int index) const;
    int getRawOffset (int index) const; // offset index as stored, 0 when absent or outside the array
    int getSpan (int index) const;      // offset (index + 1) - offset index
    // The record's bytes where they lie in the bank, valid until the bank changes: size 0 (and a
    // null pointer) for an empty record, or one whose place runs outside the bank.
    struct RecordView
    {
        const juce::uint8* data = nullptr;
        int size = 0;
    };
    RecordView viewRecord (int index) const;
    int getCount() const { return count; }
    int getTypeCode() const { return typeCode; }
    int getRevision() const { return revision; } // changes on every load and edit

    // --- field access (record offsets) -----------------------------------------------------------

    int getByte (int index, int offset) const;
    int getUByte (int index, int offset) const;
    int getWord16 (int index, int offset) const;
    int getWord16Alt (int index, int offset) const;
    int getLong32 (int index, int offset) const;
    void setByte (int index, int offset, int value);
    void setWord16 (int index, int offset, int value);
    juce::MemoryBlock getBytes (int index, int offset, int count) const;
    juce::String getTextAt (int index, int offset, int count) const;
    int writeBytes (int index, int offset, const juce::MemoryBlock& block);
    void setCategory (int index, int value);
    void setSubCategory (int index, int value);

    // --- whole records ---------------------------------------------------------------------------

    juce::MemoryBlock getObject (int index) const;
    juce::MemoryBlock getObjectAfterName (int index) const;
    juce::MemoryBlock getRawObject (int index) const;
    juce::String getName (int index) const;

    // --- categories and texts --------------------------------------------------------------------

    int getCategory (int index) const;
    int getSubCategory (int index) const;
    int getCategoryChecked (int index) const;
    int getSubCategoryChecked (int index) const;
    juce::String getCategoryName (int index) const;
    juce::String getSubCategoryName (int index) const;
    juce::String getArpModeText (int index) const;
    juce::String getProgramDescription (int index, bool atAsBlank) const;

    static juce::String getProgramCategoryName (int category);
    static juce::String getProgramSubCategoryName (int category, int sub);
    static juce::String getFxCategoryName (int category);
    static juce::String getBankName (int bank);

    juce::Array<int> getIndexList (int mode, int arg) const;

    // --- editing ---------------------------------------------------------------------------------

    void removeObjectBytes (int index);
    // Stores block as the record of index inside its frame. Refused (false, nothing changed) when the
    // object has no frame or when the end of its record is unknown because the next frame is missing.
    // A record of the same size is overwritten in place; another size moves the bytes after it once
    // and shifts only the offsets of the numbers above.
    bool replaceObject (int index, const juce::MemoryBlock& block);
    bool replaceObjectFromParts (int index, const juce::MemoryBlock& tail, const juce::MemoryBlock& head);
    bool storeObject (int index, const juce::MemoryBlock& block);
    bool replaceObjectUnchecked (int index, const juce::MemoryBlock& block);
    bool replaceBytesAt (int index, int position, int removeCount, const juce::MemoryBlock& block);
    int shiftOffsetsFrom (int from, int delta);

    // --- parameter-name section readers ----------------------------------------------------------

    static juce::String getDescriptionFromSection (const juce::MemoryBlock& block, int sectionPosition);
    juce::MemoryBlock getParamNameSection (int index) const;
    static juce::String getEntryTextAt (const juce::MemoryBlock& block, int position);

    // Position of the program parameter-name section in a program record with the given layer count.
    static int paramNameSectionOffset (int layerCount);

    // --- the bank ------------------------------------------------------------------------------

    // The bank's bytes, with room to grow (see BankBytes).
    BankBytes allData;
    int typeCode = 0;
    juce::Array<int> objectOffsets;
    int dataSize = 0;
    juce::MemoryBlock markerPattern;
    int markerLength = 0;
    int scanPos = 0;
    int count = 0;
    int categoryOffset = 0;
    int subCategoryOffset = 0;
    int sizeAdjust = 0;
    int frameOverhead = 0;
    int headerLength = 0;

    // Frame layout of a type, or nullptr when the core cannot load that type.
    struct TypeLayout
    {
        int typeCode;
        const char* startMarker;
        const char* endMarker;
        int categoryOffset;
        int subCategoryOffset;
        int sizeAdjust;
        int frameOverhead;
        int headerLength;
    };
    static const TypeLayout* findTypeLayout (int typeCode);

private:
    // Bytes between the end of one record and the start of the next (48 or 28).
    int frameGap() const { return frameOverhead - sizeAdjust; }
    const juce::uint8* bytes() const { return static_cast<const juce::uint8*> (allData.getData()); }
    juce::uint8* bytes() { return static_cast<juce::uint8*> (allData.getData()); }
    // A copy of count bytes from start, cut to the bank's bytes.
    juce::MemoryBlock copyRange (int start, int count) const;
    // Absolute position of width bytes at the record offset, or -1 when they are not inside the record.
    int fieldPosition (int index, int offset, int width) const;
    void writeMarkerNumber (int number);
    void touch() { ++revision; }

    // Every start marker of the loaded type in the newly appended data, as (object number, position)
    // pairs sorted by number and then position. A load walks this instead of the data, so a bank
    // with many missing numbers still costs one pass.
    using MarkerList = std::vector<std::pair<int, int>>;
    MarkerList collectMarkers() const;
    void useLayout (const TypeLayout& layout);
    const TypeLayout* prepareLoad (int typeCode, int last, bool reset);
    int findFrames (int first);
    bool followsFrameEnd (int position, int dataStart) const;
    // Replaces removeCount bytes at position (inside the record of index) by size bytes: one move of
    // the bytes after them and one pass over the offsets above index, none when the sizes match.
    void splice (int index, int position, int removeCount, const void* data, int size);
    // Makes a deferred bank's bytes before it is changed.
    void makeDeferredBytes();

    int revision = 0;
    std::function<juce::MemoryBlock()> makeDeferredBank;
    int deferredFirst = 0;

    JUCE_LEAK_DETECTOR (ObjBankCore)
};
