// How much of the message thread an open editor takes while the host plays and nobody touches
// the window: the meter and every timer run, on a real window under the X server.
//
//   vantor_editor_idle [ratio] [seconds]     prints the message thread's CPU time per second
//
// Audio runs on a thread of its own at real-time pace (a 440 Hz tone at -6 dB, 48 kHz, 512
// samples a block), so the meter moves as it does in a host.

#include "editor/GuipluginAudioProcessorEditor.h"
#include "tests/common/TemporaryHome.h"
#include "tools/host/X11ErrorPolicy.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

namespace
{
    double threadCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
    }

    class IdleMeasurement final : private juce::Timer
    {
    public:
        IdleMeasurement (double ratioToUse, double secondsToMeasure)
            : seconds (secondsToMeasure)
        {
            auto options = EditorSettings::productOptions();
            options.folderName = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                     .getChildFile ("settings").getFullPathName();

            processor.prepareToPlay (sampleRate, blockSize);
            audio = std::thread ([this] { playTone(); });

            editor = std::make_unique<GuipluginAudioProcessorEditor> (processor, options);
            editor->setSize ((int) (1920 * ratioToUse), (int) (1120 * ratioToUse));
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);

            startTimer (1000); // the first second lets the window settle
        }

        ~IdleMeasurement() override
        {
            stopTimer();
            playing = false;
            audio.join();
            editor.reset();
        }

    private:
        void timerCallback() override
        {
            if (startCpu < 0.0)
            {
                startCpu = threadCpuSeconds();
                startWall = juce::Time::getMillisecondCounterHiRes();
                startTimer ((int) (seconds * 1000.0));
                return;
            }

            const auto cpu = threadCpuSeconds() - startCpu;
            const auto wall = (juce::Time::getMillisecondCounterHiRes() - startWall) * 1e-3;
            std::cout << "editor " << editor->getWidth() << " x " << editor->getHeight()
                      << ": message thread busy " << juce::String (100.0 * cpu / wall, 2) << " % of one core ("
                      << juce::String (cpu * 1000.0 / wall, 2) << " ms per second over " << juce::String (wall, 1)
                      << " s)" << std::endl;

            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        void playTone()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            double phase = 0.0;
            auto next = std::chrono::steady_clock::now();

            while (playing)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto sample = (float) (0.5 * std::sin (phase));
                    phase += 2.0 * juce::MathConstants<double>::pi * 440.0 / sampleRate;
                    buffer.setSample (0, i, sample);
                    buffer.setSample (1, i, sample);
                }

                processor.processBlock (buffer, midi);
                next += std::chrono::microseconds ((int) (1e6 * blockSize / sampleRate));
                std::this_thread::sleep_until (next);
            }
        }

        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 512;

        const double seconds;
        GuipluginAudioProcessor processor;
        std::unique_ptr<GuipluginAudioProcessorEditor> editor;
        std::atomic<bool> playing { true };
        std::thread audio;
        double startCpu = -1.0, startWall = 0.0;
    };
}

int main (int argc, char** argv)
{
    // The editor meets X errors as in a host: one that reaches the host's handler ends the run.
    X11ErrorPolicy::makeUnexpectedErrorsFatal();

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;

    const auto ratio = argc > 1 ? std::atof (argv[1]) : 0.5;
    const auto seconds = argc > 2 ? std::atof (argv[2]) : 10.0;

    if (! (ratio >= 0.25 && ratio <= 1.5 && seconds > 0.0))
    {
        std::cerr << "usage: vantor_editor_idle [ratio 0.25..1.5] [seconds]" << std::endl;
        return 2;
    }

    {
        IdleMeasurement measurement (ratio, seconds);
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    return 0;
}
