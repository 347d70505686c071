#pragma once

#include "library/FileMan.h"

#include <deque>
#include <vector>

// Stands in for the native file dialog: records each request and answers it from the message loop
// with the next queued file, or with nextAnswer when the queue is empty (juce::File() cancels).
struct ScriptedChooser
{
    FileMan::Chooser make()
    {
        return [this] (const FileMan::DialogRequest& r, std::function<void (const juce::File&)> done)
        {
            requests.push_back (r);
            auto answer = nextAnswer;
            if (!answers.empty())
            {
                answer = answers.front();
                answers.pop_front();
            }
            juce::MessageManager::callAsync ([done, answer] { done (answer); });
        };
    }
    std::vector<FileMan::DialogRequest> requests;
    std::deque<juce::File> answers;
    juce::File nextAnswer;
};
