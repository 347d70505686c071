// Writes the factory banks that the program carries: every bank in its exact framing, with a frame
// for every object number of its range and empty records. Usage: qj7_factorygen <output folder>

#include "instrument/BankFraming.h"
#include "instrument/FactoryBankList.h"

#include <cstdio>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: qj7_factorygen <output folder>\n");
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (!folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    for (const auto& bank : FactoryBankList::banks)
    {
        const auto data = BankFraming::buildBank (bank.typeCode, bank.firstNumber, bank.lastNumber);
        const auto file = folder.getChildFile (bank.fileName);
        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing == data)
            continue;
        if (!file.replaceWithData (data.getData(), data.getSize()))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
