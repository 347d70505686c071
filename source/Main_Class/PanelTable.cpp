/*
 * Keeps one owned slot per panel id and moves panels in and out of it. A panel comes in through
 * adopt, which hooks up the listener, and leaves through destroy or retire; both pass through
 * detach, so the listener is unhooked before the panel can die. The id count doubles as "none" and
 * must not index the array.
 */
#include "Main_Class/PanelTable.h"

PanelTable::PanelTable (juce::Component& o, juce::ChangeListener& l)
    : owner (o)
    , listener (l)
{
}

PanelTable::~PanelTable()
{
    // Every panel is detached before the first is deleted, so no deletion can reach the listener
    // through another panel.
    for (auto& e : entries)
        if (e.panel != nullptr)
            detach (*e.panel);
    // Without this call the retired components would outlive the panels, since the member is
    // destroyed after this body.
    deleteRetired();
    for (auto& e : entries)
        e.panel.reset();
}

juce::Component* PanelTable::find (PanelId id) const noexcept
{
    return id == PanelId::count ? nullptr : entry (id).panel.get();
}

bool PanelTable::isShown (PanelId id) const noexcept
{
    return isOpen (id) || keptUnder (id) != PanelId::count;
}

bool PanelTable::isOpen (PanelId id) const noexcept
{
    auto* panel = find (id);
    return panel != nullptr && panel->isVisible();
}

void PanelTable::keepOpen (PanelId page, PanelId under) noexcept
{
    // A page already kept passes this test although hidden, so it can be moved under another page.
    if (isShown (page))
        entry (page).keptUnder = under;
}

void PanelTable::keptOpenEnds (PanelId page) noexcept
{
    if (page != PanelId::count)
        entry (page).keptUnder = PanelId::count;
}

PanelId PanelTable::keptUnder (PanelId page) const noexcept
{
    return find (page) != nullptr ? entry (page).keptUnder : PanelId::count;
}

void PanelTable::adopt (PanelId id, std::unique_ptr<juce::Component> panel)
{
    if (id == PanelId::count || panel == nullptr)
        return;
    if (exists (id))
        retire (id);
    auto& e = entry (id);
    e.panel = std::move (panel);
    e.keptUnder = PanelId::count;
    // A window of its own stays on the desktop, outside the owner.
    if (!e.panel->isOnDesktop())
        owner.addChildComponent (*e.panel);
    if (auto* broadcaster = dynamic_cast<juce::ChangeBroadcaster*> (e.panel.get()))
        broadcaster->addChangeListener (&listener);
}

void PanelTable::detach (juce::Component& panel)
{
    if (auto* broadcaster = dynamic_cast<juce::ChangeBroadcaster*> (&panel))
        broadcaster->removeChangeListener (&listener);
    DeferredDeletion::takeOutOfSight (panel);
}

void PanelTable::destroy (PanelId id)
{
    if (id == PanelId::count)
        return;
    auto& e = entry (id);
    e.keptUnder = PanelId::count;
    if (e.panel == nullptr)
        return;
    detach (*e.panel);
    e.panel.reset();
}

void PanelTable::retire (PanelId id)
{
    if (id == PanelId::count)
        return;
    auto& e = entry (id);
    e.keptUnder = PanelId::count;
    // The move empties the entry before detach runs, so a lookup made meanwhile finds nothing.
    if (e.panel != nullptr)
        deleteLater (std::move (e.panel));
}

void PanelTable::deleteLater (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;
    detach (*component);
    retired.deleteLater (std::move (component));
}

void PanelTable::deleteRetired()
{
    retired.deleteAll();
}

PanelId PanelTable::idOf (const juce::ChangeBroadcaster* source) const noexcept
{
    // Empty entries and panels that are no broadcaster cast to null, so a null source would match
    // the first of them.
    if (source == nullptr)
        return PanelId::count;
    for (size_t i = 0; i < entries.size(); ++i)
        if (auto* b = dynamic_cast<const juce::ChangeBroadcaster*> (entries[i].panel.get()); b == source)
            return (PanelId) i;
    return PanelId::count;
}
