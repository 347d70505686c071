// Every value box of every page the program editors and the setup editor open, pressed as the player
// presses it (through the window's peer), opens the data-entry column for that box. A box is a value
// box when a press asks for data entry: the boxes of the value styles with more than four values
// (the others step on a press), but the FX chain boxes, which open the FX chain selector. The boxes a page
// shows only after another box changed (Shift Pattern after Shift Mode, ...) are reached by pressing each
// short-range box of the page once.

#include "Main_Class/RoadsWindow.h"

#include "arp/ArpControls.h"
#include "widgets/ControlStyle.h"

#include <set>

namespace
{
using W = RoadsWindow;

struct EditorPage
{
    const char* name;
    std::function<void (W&)> open;
    std::function<juce::Component*(W&)> page;
};

bool isValueStyle (int style)
{
    return style == controlstyle::valueBox || style == controlstyle::textBox ||
           style == controlstyle::wideBox || style == controlstyle::valueBoxFramed;
}

// The shown, editable parameter boxes of the page, in the order of its children.
std::vector<QorCont*> boxesOf (juce::Component& page)
{
    std::vector<QorCont*> found;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (!child->isShowing())
                continue;
            if (auto* box = dynamic_cast<QorCont*> (child);
                box != nullptr && !box->readOnly && isValueStyle (box->getStyle()))
                found.push_back (box);
            walk (*child);
        }
    };
    walk (page);
    return found;
}

// Whether the box's centre lies in view: inside each of its parents up to the main component (a list
// scrolled away leaves it outside its rows' area).
bool centreInView (juce::Component& main, QorCont& box)
{
    auto centre = box.getLocalBounds().getCentre();
    for (juce::Component* c = &box; c != &main && c != nullptr; c = c->getParentComponent())
    {
        if (!c->getLocalBounds().contains (centre))
            return false;
        centre = c->getPosition() + centre;
    }
    return main.getLocalBounds().contains (centre);
}

// The FX chain boxes of an editor's FX page: a press opens the FX chain selector, by design.
bool isChainBox (QorCont& box)
{
    for (auto* c = box.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* fx = dynamic_cast<ProgComm_FXCont*> (c))
            for (const int chain :
                 { ProgComm_FXCont::insertFx, ProgComm_FXCont::aux1Chain, ProgComm_FXCont::aux2Chain })
                if (&fx->getControl (chain) == &box)
                    return true;
    return false;
}

juce::String describe (juce::Component* c)
{
    return c == nullptr ? juce::String ("nothing")
                        : juce::String (typeid (*c).name()) + " '" + c->getName() + "'";
}
} // namespace

class ValueBoxesWindow : public RoadsWindow
{
protected:
    void beforeWindow() override
    {
        RoadsWindow::beforeWindow();
        // The setup's first zone plays a classic arpeggio, as after a preset of that mode: the setup
        // editor's ARP page shows the classic controls.
        ObjMultiClass setup;
        setup.loadRecord (testutil::setupWithZones (
            "Stage Split", { { 2, 0, 59, tinePiano }, { 2, 60, 127, fullDrawbars } }));
        setup.indexZones();
        setup.keepArpField (0, arpcontrols::mode, arpcontrols::modeClassic);
        setup.getZoneBlock (0, stageSplitZones[0]);
    }

    // Presses each box of the page and checks that the column opens for it; then each short-range
    // box once, and the boxes that come into view.
    void pressEveryBox (const EditorPage& entry)
    {
        SCOPED_TRACE (entry.name);
        entry.open (*this);
        auto* page = entry.page (*this);
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (page->isShowing());
        screenshot (juce::String ("value_boxes_") + juce::String (entry.name).replaceCharacter (' ', '_') +
                    ".png");
        std::set<QorCont*> pressed;
        int opened = 0;
        const auto pressNewBoxes = [&]
        {
            for (auto* box : boxesOf (*page))
            {
                if (pressed.count (box) != 0 || box->hasShortRange() || !centreInView (main(), *box))
                    continue;
                pressed.insert (box);
                SCOPED_TRACE (box->getLabel().toStdString());
                const auto centre = main().getLocalPoint (box, box->getLocalBounds().getCentre());
                auto* hit = main().getComponentAt (centre);
                EXPECT_TRUE (hit == box || box->isParentOf (hit)) << "the press lands on " << describe (hit);
                click (*box);
                if (isChainBox (*box))
                {
                    auto* chains = main().getFxChainSelector();
                    ASSERT_TRUE (chains != nullptr && chains->isShowing()) << "the FX chain selector opens";
                    press (chains->getFunctionButton (FxcSelClass::exitIndex));
                    ASSERT_TRUE (page->isShowing());
                    continue;
                }
                auto* column = main().getDataEntry();
                const bool open = column != nullptr && column->isOpen() && column->isShowing();
                EXPECT_TRUE (open) << "no data-entry column";
                if (!open)
                    continue;
                EXPECT_EQ (column->getEditedControl(), box);
                ++opened;
                click (*column, { 10, 300 }); // beside the column: it closes
                ASSERT_FALSE (column->isOpen());
            }
        };
        pressNewBoxes();
        for (auto* box : boxesOf (*page))
            if (box->hasShortRange() && centreInView (main(), *box))
            {
                click (*box);
                pressNewBoxes();
            }
        EXPECT_GT (opened, 0) << "the page has value boxes";
    }

    void pressEveryBox (std::initializer_list<EditorPage> pages)
    {
        for (const auto& entry : pages)
        {
            pressEveryBox (entry);
            if (HasFatalFailure())
                return;
        }
    }

    static EditorPage setupPage (const char* name, int button)
    {
        return { name,
                 [button] (W& w)
                 {
                     w.setupEditor();
                     w.press (&w.main().getSetupEditor()->getPageButton (button));
                 },
                 [] (W& w) -> juce::Component* { return w.main().getSetupEditor()->getPage(); } };
    }
};

TEST_F (ValueBoxesWindow, ThePagesOfTheProgramEditor)
{
    pressEveryBox ({
        { "program editor", [] (W& w) { w.editorOf (zeftChannel); },
          [] (W& w) -> juce::Component* { return w.main().getProgramEditor(); } },
        { "program editor ARP",
          [] (W& w)
          {
              w.editorOf (zeftChannel);
              w.press (&w.main().getProgramEditor()->getButton (ProgramEdit::arpButton));
          },
          [] (W& w) -> juce::Component* { return w.main().getProgramEditor()->getArpEditor(); } },
        { "program editor PADS",
          [] (W& w)
          {
              w.editorOf (zeftChannel);
              w.press (&w.main().getProgramEditor()->getButton (ProgramEdit::padsButton));
          },
          [] (W& w) -> juce::Component* { return w.main().getProgramEditor()->getPadPage(); } },
    });
}

TEST_F (ValueBoxesWindow, ThePagesOfTheOrganEditor)
{
    pressEveryBox ({
        { "organ editor", [] (W& w) { w.editorOf (organChannel); },
          [] (W& w) -> juce::Component* { return w.main().getOrganEditor(); } },
        { "organ editor ARP",
          [] (W& w)
          {
              w.editorOf (organChannel);
              w.press (&w.main().getOrganEditor()->getButton (ProgramYH4Edit::arpButton));
          },
          [] (W& w) -> juce::Component* { return w.main().getOrganEditor()->getArpEditor(); } },
    });
}

TEST_F (ValueBoxesWindow, TheSetupEditorsZoneMixAndArpPages)
{
    pressEveryBox ({ setupPage ("setup editor ZONE", 0),
                     setupPage ("setup editor MIX", 1),
                     { "setup editor ARP",
                       [] (W& w)
                       {
                           w.setupEditor();
                           w.press (&w.main().getSetupEditor()->getPageButton (9));
                       },
                       [] (W& w) -> juce::Component*
                       { return w.main().getSetupEditor()->getArpHost().getEditor(); } } });
}

TEST_F (ValueBoxesWindow, TheSetupEditorsCommonAndFxPages)
{
    pressEveryBox ({ setupPage ("setup editor COMMON", 2), setupPage ("setup editor MULTI FX", 3) });
}

TEST_F (ValueBoxesWindow, TheSetupEditorsControllerPages)
{
    pressEveryBox ({ setupPage ("setup editor WHEEL", 4), setupPage ("setup editor SW PEDAL", 5),
                     setupPage ("setup editor CC PEDAL", 6), setupPage ("setup editor SWITCH", 7),
                     setupPage ("setup editor KNOB", 8) });
}
