// What a player waits on after the start: the plug-in's editor made and drawn once, beside a bare
// editor of the same size, and the first opening of the program editor, the setup editor, the mixer
// and the library manager (made, laid out and drawn once), each on a main component just built over
// a fresh data folder, with the image cache emptied, as after a start. Times are of the message
// thread's work; a window's trip through the display server is not in them.
#include "BenchSupport.h"

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "Main_Class/MainComp.h"
#include "app/VorpexAudioProcessor.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "look/QJ7LookAndFeel.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

namespace
{
// The framework installs its X error handler only inside a running application; the library
// manager's window needs one here, as in the tests.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

juce::Image drawnOnce (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds());
}

class BareEditor : public juce::AudioProcessorEditor
{
public:
    explicit BareEditor (juce::AudioProcessor& p)
        : AudioProcessorEditor (p)
    {
        setSize (VorpexAudioProcessor::defaultEditorWidth, VorpexAudioProcessor::defaultEditorHeight);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff202328));
        g.setColour (juce::Colours::white);
        g.setFont (20.0f);
        g.drawText ("A bare editor", getLocalBounds(), juce::Justification::centred, false);
    }
};

// The editor made and drawn once; the processor exists before, as in a host.
template <bool bare> void BM_EditorFirstPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    VorpexAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        if constexpr (bare)
            editor = std::make_unique<BareEditor> (processor);
        else
            editor.reset (processor.createEditor());
        benchmark::DoNotOptimize (drawnOnce (*editor).getWidth());
        state.PauseTiming();
        editor.reset();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}

enum class Page
{
    programEditor,
    setupEditor,
    mixer,
    libraryManager
};

// The page opened and drawn once on a main component that has just closed its start-up picture.
void BM_FirstOpening (benchmark::State& state, Page page)
{
    XSetErrorHandler (ignoreXError);
    const juce::ScopedJuceInitialiser_GUI gui;
    QJ7LookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    {
        const bench::DataFolder folder;
        for (auto _ : state)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            auto processor = std::make_unique<VorpexAudioProcessor>();
            auto main = std::make_unique<MainComp> (*processor);
            main->setSize (1024, 768);
            main->closeAboutPanel();
            drawnOnce (*main);
            state.ResumeTiming();
            juce::Component* shown = main.get();
            switch (page)
            {
                case Page::programEditor:
                    main->openProgramEdit (true, 1);
                    break;
                case Page::setupEditor:
                    main->showPanel (PageIds::setupEditor, true, 0, 0, 1);
                    break;
                case Page::mixer:
                    main->showPanel (PageIds::mixer, true, 0, 0, 0);
                    break;
                case Page::libraryManager:
                    main->showLibraryManager (true);
                    if (auto* window = main->getLibraryManager())
                        shown = &window->getManager();
                    break;
            }
            benchmark::DoNotOptimize (drawnOnce (*shown).getWidth());
            state.PauseTiming();
            main.reset();
            processor.reset();
            state.ResumeTiming();
        }
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace

BENCHMARK_TEMPLATE (BM_EditorFirstPaint, false)
    ->Name ("BM_PluginEditorFirstPaint")
    ->Unit (benchmark::kMillisecond)
    ->Iterations (5);
BENCHMARK_TEMPLATE (BM_EditorFirstPaint, true)
    ->Name ("BM_BareEditorFirstPaint")
    ->Unit (benchmark::kMillisecond)
    ->Iterations (5);
BENCHMARK_CAPTURE (BM_FirstOpening, programEditor, Page::programEditor)
    ->Unit (benchmark::kMillisecond)
    ->Iterations (5);
BENCHMARK_CAPTURE (BM_FirstOpening, setupEditor, Page::setupEditor)
    ->Unit (benchmark::kMillisecond)
    ->Iterations (5);
BENCHMARK_CAPTURE (BM_FirstOpening, mixer, Page::mixer)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (BM_FirstOpening, libraryManager, Page::libraryManager)
    ->Unit (benchmark::kMillisecond)
    ->Iterations (5);
