#pragma once

// The window fixture with the player's road through the library manager: the menu button opens it,
// ADD keeps the arrangement of the moment as the list's last entry, and APPLY puts an entry into
// effect.

#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "app/AppSetBarBut.h"
#include "library/GvtFile.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/TextInputCont.h"

template <typename Instrument = testutil::SimulatedInstrument>
class LibraryWindowTest : public InstrumentWindowTest<Instrument>
{
protected:
    static constexpr int entryHeight = 34;

    // The menu button opens the library manager.
    Lib_Manager_Comp& openManager()
    {
        this->click (*this->main().getAppBar()->getMenuButton());
        EXPECT_TRUE (testutil::pumpUntil ([this] { return this->main().getLibraryManager() != nullptr; }));
        this->settle();
        return this->main().getLibraryManager()->getManager();
    }

    // DONE closes it.
    void closeManager (Lib_Manager_Comp& manager)
    {
        this->click (manager.getDoneButton());
        EXPECT_TRUE (testutil::pumpUntil ([this] { return this->main().getLibraryManager() == nullptr; }));
    }

    // The arrangement of this moment kept in the library under the name offered: its entry, the last.
    int keepCurrentArrangement()
    {
        auto& manager = openManager();
        auto& pane = *manager.getLibraryPane();
        this->click (*manager.findButton (LibClass::addCurrentCommand));
        EXPECT_NE (pane.getPrompt(), nullptr);
        if (pane.getPrompt() == nullptr)
            return -1;
        this->click (pane.getPrompt()->getOkButton());
        const int entry = pane.getList().getNumEntries() - 1;
        closeManager (manager);
        return entry;
    }

    // The entry clicked in the library's list and APPLY pressed; the manager stays open.
    Lib_Manager_Comp& applyEntry (int entry)
    {
        auto& manager = openManager();
        auto& list = manager.getLibraryPane()->getList();
        this->click (list, { 100, entryHeight * entry + entryHeight / 2 });
        EXPECT_EQ (list.getSelectedEntry(), entry);
        this->click (*manager.findButton (LibClass::applyCommand));
        return manager;
    }
};
