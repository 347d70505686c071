#pragma once

#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/ScriptedChooser.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

// A file too large to be read as a library, so that loading it reports it unreadable. It is
// sparse: it takes no room on the disk.
inline juce::File writeOversizedFile (const juce::File& file)
{
    EXPECT_TRUE (file.create());
    std::error_code error;
    std::filesystem::resize_file (file.getFullPathName().toStdString(),
                                  (std::uintmax_t) GvtFile::maxFileSize + 1, error);
    EXPECT_FALSE (error) << error.message();
    return file;
}

// A library of three 340-byte entries (1,060 bytes), "Keys", "Strings" and "Lost Tail", whose third
// length has one digit above 127: the reader stops there with two entries.
inline juce::MemoryBlock libraryWithADamagedThirdLength()
{
    juce::MemoryBlock data = GvtFile::encodeNumber (3);
    for (const auto* name : { "Keys", "Strings", "Lost Tail" })
    {
        const auto entry = makeLibraryEntry (juce::MemoryBlock (40, true), name, 0, 0, 0);
        const auto block = GvtFile::encodeBlock (entry);
        data.append (block.getData(), block.getSize());
    }
    static_cast<juce::uint8*> (data.getData())[10 + 2 * 350 + 1] = 0x80;
    return data;
}

// A processor whose data folder lies in a temporary folder, with the file dialogs answered by a
// scripted chooser: the fixture of the library panes' tests.
class ProcessorInTempFolderTest : public ::testing::Test
{
public:
    static constexpr int zone1Program = 11; // parameter position of zone 1's program

    void SetUp() override
    {
        FileMan::setChooserOverride (chooser.make());
        // The message boxes the panes put up (a library or a preset bank that could not be written)
        // are kept in messages, so no box covers the window under test.
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { messages.add (title + ": " + text); });
        processor = std::make_unique<VorpexAudioProcessor>();
    }
    void TearDown() override
    {
        closePane();
        processor.reset();
        NoticeBox::setShowerOverride (nullptr);
        FileMan::setChooserOverride (nullptr);
    }
    // Deletes the pane under test before the processor goes.
    virtual void closePane() {}

    juce::File file (const juce::String& name) const { return temp.get().getChildFile (name); }
    // Lets the chains of posted steps run out: a prompt's answer, the file dialog it opens, the
    // dialog's answer and the next dialog, each a message posted by the one before.
    void settle() { EXPECT_TRUE (testutil::runPendingMessages (6)); }

    testutil::ScopedDataFolder temp;
    ScriptedChooser chooser;
    // The message boxes the panes showed, as "title: text".
    juce::StringArray messages;
    std::unique_ptr<VorpexAudioProcessor> processor;
};
