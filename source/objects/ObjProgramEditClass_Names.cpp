/*
 * Turns ids and values of the program into the texts the pages show. Categories and control
 * destinations come from fixed tables, while an assignment row's parameter name is found by
 * matching the row's id against the virtual parameters in the record. The destination table also
 * drives the scan of the layers for assigned control sources, where a destination's id serves as a
 * byte position in the layer's data.
 */
#include "objects/ObjProgramEditClass.h"

#include "objects/ObjBankCore.h"
#include "objects/ObjProgramEditClass_Layout.h"

namespace
{
// One control destination with its two labels. An id below layerSize is also the offset of the
// byte in a layer that holds the destination's control source.
struct Destination
{
    int id;
    const char* shortName;
    const char* longName;
};

// The row order matters: getControlDestinationId hands out ids by row, so index 0 gives 17 and
// index 1 gives 9. Inserting or moving a row changes what an index means.
const Destination destinations[] = {
    { 17, "Enable", "Enable" },
    { 9, "Alt Control", "Alt Control" },
    { 86, "ASR1 Trig", "ASR 1 Trigger" },
    { 91, "ASR2 Trig", "ASR 2 Trigger" },
    { 98, "LFO1 Rate", "LFO 1 Rate Control" },
    { 103, "LFO2 Rate", "LFO 2 Rate Control" },
    { 83, "Cross Fade", "Cross Fade" },
    { 14, "Delay Cntr", "Delay Control" },
    { 136, "Env Cntr Atk", "Envelope Cntr Attack" },
    { 137, "Env Cntr Dcy", "Envelope Cntr Decay" },
    { 138, "Env Cntr Rel", "Envelope Cntr Release" },
    { 139, "Env Cntr Imp", "Envelope Cntr Impact" },
    { 112, "Func 1 A", "Function 1 in A" },
    { 116, "Func 1 B", "Function 1 in B" },
    { 113, "Func 2 A", "Function 2 in A" },
    { 117, "Func 2 B", "Function 2 in B" },
    { 114, "Func 3 A", "Function 3 in A" },
    { 118, "Func 3 B", "Function 3 in B" },
    { 115, "Func 4 A", "Function 4 in A" },
    { 119, "Func 4 B", "Function 4 in B" },
    { 282, "Layer FX send", "Layer FX send" },
    { 212, "DSP Src1 Lvl", "DSP Source 1 Level" },
    { 222, "DSP Src1 Ptc", "DSP Source 1 Pitch" },
    { 404, "DSP Src1 Bk 1", "DSP Source 1 Block 1" },
    { 504, "DSP Src1 Bk 2", "DSP Source 1 Block 2" },
    { 604, "DSP Src1 Bk 3", "DSP Source 1 Block 3" },
    { 704, "DSP Src1 Bk 4", "DSP Source 1 Block 4" },
    { 217, "DSP Src2 Lvl", "DSP Source 2 Level" },
    { 227, "DSP Src2 Ptc", "DSP Source 2 Pitch" },
    { 409, "DSP Src2 Bk 1", "DSP Source 2 Block 1" },
    { 509, "DSP Src2 Bk 2", "DSP Source 2 Block 2" },
    { 609, "DSP Src2 Bk 3", "DSP Source 2 Block 3" },
    { 709, "DSP Src2 Bk 4", "DSP Source 2 Block 4" },
    { 214, "DSP Dpth Lvl", "DSP Depth Cntr Level" },
    { 224, "DSP Dpth Ptc", "DSP Depth Cntr Pitch" },
    { 406, "DSP Dpth 1", "DSP Depth Cntr Block 1" },
    { 506, "DSP Dpth 2", "DSP Depth Cntr Block 2" },
    { 606, "DSP Dpth 3", "DSP Depth Cntr Block 3" },
    { 706, "DSP Dpth 4", "DSP Depth Cntr Block 4" },
};
} // namespace

using namespace progrecord;

// ------------------------------------------------------------------------------------------------
// Name tables

juce::String ObjProgramEditClass::getCategoryLongName (int category)
{
    static const char* const names[] = { "-----------",   "PIANO",          "E. PIANO",      "CLAV",
                                         "ORGAN",         "STRINGS / PADS", "BRASS / WINDS", "VOICES / MISC",
                                         "LEADS / SYNTH", "GUITAR / BASS",  "DRUMS / PERC" };
    if (category >= 0 && category < (int) std::size (names))
        return names[category];
    // A category outside the table shows as its number: 11 gives "11".
    return juce::String (category);
}

juce::String ObjProgramEditClass::getSubCategoryName (int category, int sub)
{
    return ObjBankCore::getProgramSubCategoryName (category, sub);
}

juce::String ObjProgramEditClass::getAssignmentSubsystemName (int row) const
{
    return VirtualParamTable::getFxSlotName (getAssignmentSubsystem (row));
}

juce::String ObjProgramEditClass::getAssignmentValueText (int row) const
{
    const auto value = getAssignmentValue (row);
    // Values up to 127 show as numbers, and from 128 on the text is "NONE".
    return value <= 127 ? juce::String (value) : juce::String ("NONE");
}

juce::String ObjProgramEditClass::getAssignmentParamName (int row) const
{
    if (getAssignmentCount() < 1)
        return {};
    const auto id = getAssignmentParamId (row);
    const auto count = getVirtualParamCount();
    for (int n = 0; n < count; ++n)
    {
        // Entries vary in length and are reached by walking the name lengths, so once one lies
        // outside the record the later ones do too, whatever the stated count says.
        if (entryPosition (n) < 0)
            break;
        if (getVirtualParamId (n) == id)
            return getVirtualParamName (n);
    }
    return {};
}

juce::String ObjProgramEditClass::getDescriptionLabel()
{
    return "Program Description";
}

juce::String ObjProgramEditClass::getEmptyLabel (int)
{
    return "-";
}

juce::String ObjProgramEditClass::getControlDestinationShortName (int id)
{
    for (const auto& d : destinations)
        if (d.id == id)
            return d.shortName;
    return {};
}

juce::String ObjProgramEditClass::getControlDestinationLongName (int id)
{
    for (const auto& d : destinations)
        if (d.id == id)
            return d.longName;
    return {};
}

// An index outside the table gives 0, which no row uses as its id, so callers can tell it from a
// real destination.
int ObjProgramEditClass::getControlDestinationId (int index)
{
    return index >= 0 && index < (int) std::size (destinations) ? destinations[index].id : 0;
}

// Fills two parallel lists: names[i] is the destination controlled by sources[i]. The entries run
// layer by layer, in table order within a layer, and a source used twice appears twice. The values
// come from the layer sub-objects, not the record, so a layer received after the load counts with
// its new data.
void ObjProgramEditClass::collectLayerControlSources (juce::StringArray& names,
                                                      juce::Array<int>& sources) const
{
    names.clear();
    sources.clear();
    // The stored count is limited to maxLayers because it indexes the layer sub-objects below.
    const auto n = juce::jlimit (0, maxLayers, getLayerCount());
    for (int k = 0; k < n; ++k)
        for (const auto& d : destinations)
        {
            // Ids from layerSize up have no byte in a layer's data and are passed over.
            if (d.id >= layerSize)
                continue;
            const auto value = (int) layers[k]->getByteAt (d.id);
            // Only 1 to 126 counts as an assigned source. A layer whose byte 98 holds 1 adds "LFO1
            // Rate" and 1; with 0 or 127 there it adds nothing.
            if (value >= 1 && value <= 126)
            {
                names.add (d.shortName);
                sources.add (value);
            }
        }
}
