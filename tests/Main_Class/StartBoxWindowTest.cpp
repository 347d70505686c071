// The box the window puts up at start when bank caches could not be read (or were cut short, or hold
// more than their bank), as the player meets it on the smallest screen the window is made for: whole
// over the window as it opens (1024 x 768), its OK in reach, every file it names there to read, and
// answered by a click the X server delivers.

#include "Main_Class/QuitTestSupport.h"

#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/ObjectTypes.h"
#include "support/BankBuilder.h"
#include "support/BoxOnScreen.h"
#include "support/ServerClick.h"
#include "support/TestHelpers.h"

#include <typeinfo>
#include <vector>

namespace
{
// Every text the box shows: its message and the text of every text field on it.
juce::String textsOf (const juce::AlertWindow& box)
{
    juce::String texts = box.getDescription();
    for (auto* child : box.getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            texts << "\n" << field->getText();
    return texts;
}

// The window with the box over it, as the player sees the two.
juce::Image windowWithBox (juce::Component& window, juce::AlertWindow& box)
{
    auto picture = testutil::pictureWithProgramLook (window);
    const auto boxPicture = testutil::pictureWithProgramLook (box);
    juce::Graphics g (picture);
    const auto at = box.getScreenPosition() - window.getScreenPosition();
    g.drawImageAt (boxPicture, at.x, at.y);
    return picture;
}
juce::MemoryBlock noise()
{
    return testutil::text ("#%&! noise, no frame in here");
}

juce::MemoryBlock programBankWithNoiseAfter()
{
    auto bank = testutil::BankBuilder (objtype::program)
                    .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
                    .emptyFrames (2, 8192)
                    .build();
    const auto more = noise();
    bank.append (more.getData(), more.getSize());
    return bank;
}
} // namespace

using StartBoxWindow = OwnBoxesWindowTest;

TEST_F (StartBoxWindow, TheBoxOfUnreadCachesLiesWholeOverTheWindowAsItOpens)
{
    struct Cache
    {
        int type;
        juce::MemoryBlock content;
    };
    struct Case
    {
        const char* name;
        std::vector<Cache> caches;
        const char* picture;
    };
    const Case cases[] = {
        { "one cache not read", { { objtype::program, noise() } }, "start_box_one_cache_1024x768.png" },
        { "every cache, not read, cut short or with more after its bank",
          { { objtype::program, programBankWithNoiseAfter() },
            { objtype::setup, noise() },
            { objtype::fxChain, testutil::BankBuilder::cutInside (objtype::fxChain, 12) },
            { objtype::multiInfo, testutil::BankBuilder::cutInside (objtype::multiInfo, 5) },
            { objtype::keyMap, testutil::BankBuilder::cutInside (objtype::keyMap, 5) },
            { objtype::intonationTable, noise() },
            { objtype::shiftPattern, testutil::BankBuilder::cutInside (objtype::shiftPattern, 12) },
            { objtype::velocityPattern, noise() },
            { objtype::song, noise() },
            { objtype::algorithm, testutil::BankBuilder::cutInside (objtype::algorithm, 7) },
            { objtype::arpeggiator, testutil::BankBuilder::cutInside (objtype::arpeggiator, 7) } },
          "start_box_every_cache_1024x768.png" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& cache : c.caches)
            ASSERT_TRUE (WT5Class::getBankFile (cache.type)
                             .replaceWithData (cache.content.getData(), cache.content.getSize()));

        createWindow();
        countQuits();
        const auto windowArea = window->getScreenBounds();
        ASSERT_EQ (windowArea, juce::Rectangle<int> (0, 0, 1024, 768)) << "the window as it opens";

        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE (testutil::pumpUntil (
            [&]
            {
                box = testutil::boxOnScreen();
                return box != nullptr && box->isShowing() && box->getName() == "Bank caches not read";
            }));
        EXPECT_TRUE (windowArea.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
        auto* ok = testutil::okButtonOf (*box);
        ASSERT_NE (ok, nullptr);
        EXPECT_TRUE (windowArea.contains (ok->getScreenBounds()))
            << "OK " << ok->getScreenBounds().toString();
        // Every file it names is there to read, on the box or in its text field.
        const auto texts = textsOf (*box);
        for (const auto& cache : c.caches)
            EXPECT_TRUE (texts.contains (WT5Class::getBankFile (cache.type).getFileName()))
                << WT5Class::getBankFile (cache.type).getFileName();
        // Nothing it shows lies outside it.
        for (auto* child : box->getChildren())
            if (child->isVisible() && !child->getBounds().isEmpty())
                EXPECT_TRUE (box->getLocalBounds().contains (child->getBounds()))
                    << typeid (*child).name() << " " << child->getBounds().toString();
        const auto picture = windowWithBox (*window, *box);
        EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, c.picture).existsAsFile());
        // The box's bottom edge shows inside the window: the box's own colour just above it.
        const auto bottom = box->getScreenBounds().getBottom() - 4 - windowArea.getY();
        EXPECT_EQ (picture.getPixelAt (box->getScreenX() + box->getWidth() / 3, bottom),
                   box->findColour (juce::AlertWindow::backgroundColourId));

        juce::Component::SafePointer<juce::AlertWindow> safe (box);
        ASSERT_TRUE (testutil::clickFromServer (*ok, ok->getLocalBounds().getCentre()));
        ASSERT_TRUE (testutil::pumpUntil ([&safe] { return safe == nullptr; })) << "OK answers the box";
        window.reset();
        // The next start finds only its own caches.
        for (const auto& file :
             FileMan::getDataFolder().findChildFiles (juce::File::findFiles, false, "*.dat"))
            if (file.getFileName().startsWith ("QJ7_"))
                file.deleteFile();
    }
}
