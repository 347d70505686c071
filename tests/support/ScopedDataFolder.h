#pragma once

#include "library/FileMan.h"
#include "support/TestHelpers.h"

namespace testutil
{
// A fresh temporary folder as the program's base folder (its data folder lies inside) for the life
// of the object, so that no test reads or writes the user's own files.
class ScopedDataFolder
{
public:
    ScopedDataFolder() { FileMan::setBaseFolderOverride (folder.get()); }
    ~ScopedDataFolder() { FileMan::setBaseFolderOverride (juce::File()); }

    ScopedDataFolder (const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator= (const ScopedDataFolder&) = delete;

    // The base folder.
    const juce::File& get() const { return folder.get(); }

private:
    TempFolder folder;
};
} // namespace testutil
