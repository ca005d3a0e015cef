#include "editor/GuipluginAudioProcessorEditor.h"

// The plug-in as the modules' wrappers make it: the processor together with its editor. It lives
// here, at the top, because only this level may name both.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new GuipluginAudioProcessor ([] (GuipluginAudioProcessor& processor) -> juce::AudioProcessorEditor*
    {
        return new GuipluginAudioProcessorEditor (processor);
    });
}
