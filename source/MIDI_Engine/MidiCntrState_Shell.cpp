/*
 * Makes each look object on its first request, inside a holder that is itself made on demand, and
 * keeps the current page code together with the one before it.
 */
#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "look/GvtResor.h"

struct MidiCntrState::Look
{
    std::unique_ptr<FeelAndLook> painter;
    std::unique_ptr<GvtResor> widgetImages;
};

void MidiCntrState::LookDeleter::operator() (Look* l) const
{
    delete l;
}

namespace
{
template <typename Part> Part& madeOnFirstUse (std::unique_ptr<Part>& part)
{
    if (part == nullptr)
        part = std::make_unique<Part>();
    return *part;
}
} // namespace

FeelAndLook& MidiCntrState::getLook()
{
    if (look == nullptr)
        look.reset (new Look());
    return madeOnFirstUse (look->painter);
}

GvtResor& MidiCntrState::getWidgetImages()
{
    if (look == nullptr)
        look.reset (new Look());
    return madeOnFirstUse (look->widgetImages);
}

void MidiCntrState::recordPage (PageId code) noexcept
{
    // Saved before the overwrite; recording the same code twice makes both fields equal.
    previousPage = currentPage;
    currentPage = code;
}
