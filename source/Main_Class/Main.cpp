/*
 * JUCE's macro supplies the program's entry point, which runs WT6EditorApplication.
 */
#include "Main_Class/WT6EditorApplication.h"

START_JUCE_APPLICATION (WT6EditorApplication)
