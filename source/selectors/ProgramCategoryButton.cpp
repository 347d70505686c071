/*
 * Creates the lamp button, then sets its text colour before handing sole ownership to the caller.
 */
#include "selectors/ProgramCategoryButton.h"

#include "widgets/GvtBut.h"

namespace programcategorybutton
{
std::unique_ptr<GvtBut> make (const juce::String& caption, int id)
{
    auto button = std::make_unique<GvtBut> (caption, id, GvtBut::lamp, false, 11.0f, 20);
    button->textColour = captionColour;
    return button;
}
} // namespace programcategorybutton
