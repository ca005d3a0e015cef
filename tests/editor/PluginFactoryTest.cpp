#include "editor/GuipluginAudioProcessorEditor.h"

#include <gtest/gtest.h>

// The modules make the plug-in through createPluginFilter(); the processor on its own (as the
// engine's tests and tools make it) has no editor, since the engine cannot name one.
TEST (PluginFactory, MakesTheProcessorWithItsEditorAndANeverPreparedOneDestroysCleanly)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<GuipluginAudioProcessor*> (processor.get()), nullptr);
    EXPECT_EQ (processor->getName(), "Vantorv3");
    EXPECT_TRUE (processor->hasEditor());

    // The editor itself is not made here: it would use the all-users settings file, which tests
    // leave alone (the window tests and the module test open it).
    processor.reset();
}

TEST (PluginFactory, AProcessorMadeWithoutAFactoryHasNoEditor)
{
    GuipluginAudioProcessor processor;
    EXPECT_FALSE (processor.hasEditor());
    EXPECT_EQ (processor.createEditorIfNeeded(), nullptr);
}
