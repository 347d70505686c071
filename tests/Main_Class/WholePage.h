#pragma once

// Whether a page is whole in the window: the rule the window tests share.

#include "widgets/GvtBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <typeinfo>

// The shown parts of a page that a player cannot see whole, as "Class (x, y, w, h)" in the main
// component's coordinates: each shown descendant of the page that lies partly outside its parent,
// not wholly inside the page, or not wholly above footBarTop. A descendant wholly outside its
// parent is parked out of sight on purpose and left out with its children; so are the children of
// the components in `scrolled` (lists whose rows a scroll bar brings into view) and the components
// in `scrolledRows` themselves (rows a scroll bar moves among the page's other children). The text
// button inside a flat key reaches above the key by design (the key's own bounds are what shows),
// so it is not counted as cut. A descendant that covers exactly the page's area (its face, or a
// veil over it) and lies inside its own parent is the page itself: like the page, it may reach the
// rows the foot bar covers, and its children are checked.
inline juce::StringArray cutParts (const juce::Component& main, const juce::Component& page, int footBarTop,
                                   const juce::Array<const juce::Component*>& scrolled = {},
                                   const juce::Array<const juce::Component*>& scrolledRows = {})
{
    juce::StringArray cut;
    const auto pageArea = main.getLocalArea (&page, page.getLocalBounds());
    const auto frame = pageArea.getIntersection (main.getLocalBounds());
    const auto visibleArea = frame.withBottom (juce::jmin (frame.getBottom(), footBarTop));
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& parent)
    {
        if (scrolled.contains (&parent))
            return;
        for (auto* child : parent.getChildren())
        {
            if (!child->isVisible() || child->getBoundsInParent().isEmpty())
                continue;
            if (!parent.getLocalBounds().intersects (child->getBoundsInParent()))
                continue; // parked
            if (scrolledRows.contains (child))
                continue;
            if (auto* key = dynamic_cast<const GvtBut*> (&parent);
                key != nullptr && key->getEmbeddedButton() == child)
                continue;
            const auto inMain = main.getLocalArea (&parent, child->getBoundsInParent());
            const bool insideParent = parent.getLocalBounds().contains (child->getBoundsInParent());
            if (inMain == pageArea && insideParent)
            {
                walk (*child);
                continue;
            }
            if (!insideParent || !visibleArea.contains (inMain))
                cut.add (juce::String (typeid (*child).name()) + " " + inMain.toString());
            walk (*child);
        }
    };
    walk (page);
    return cut;
}
