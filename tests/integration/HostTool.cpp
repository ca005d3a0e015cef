#include "tests/integration/HostTool.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::vector<juce::StringArray> HostTool::Run::records (const juce::String& type) const
{
    std::vector<juce::StringArray> result;

    for (const auto& line : juce::StringArray::fromLines (out))
    {
        auto fields = juce::StringArray::fromTokens (line, "\t", "");

        if (fields.size() > 0 && fields[0] == type)
            result.push_back (fields);
    }

    return result;
}

juce::String HostTool::Run::field (const juce::String& type) const
{
    const auto found = records (type);
    return found.empty() ? juce::String() : found.front()[1];
}

juce::File HostTool::executable()   { return juce::File (VANTOR_HOST_TOOL); }
juce::File HostTool::bundle()       { return juce::File (VANTOR_VST3_BUNDLE); }

juce::File HostTool::aaxBundle()
{
    return juce::File (VANTOR_AAX_MODULE).getParentDirectory().getParentDirectory().getParentDirectory();
}

HostTool::Run HostTool::run (const juce::StringArray& arguments)
{
    // The tool's two output streams go to files of their own, so that what it says on stderr
    // can be told apart from its results. The child inherits this process's temporary HOME.
    juce::TemporaryFile outFile (".out"), errFile (".err");
    const auto program = executable().getFullPathName().toStdString();
    const auto outPath = outFile.getFile().getFullPathName().toStdString();
    const auto errPath = errFile.getFile().getFullPathName().toStdString();

    std::vector<std::string> words { program };

    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& word : words)
        argv.push_back (word.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen (&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    Run run;
    pid_t pid = 0;

    if (posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
    {
        // A tool that hangs is stopped after a generous bound (a sanitizer build on a loaded
        // machine is slow), and the run says so instead of holding the suite up. The wait
        // blocks until the tool ends; a watchdog kills it at the bound. The tool is reaped only
        // after the watchdog has stood down, so it never signals a reused process ID.
        std::mutex lock;
        std::condition_variable toolEnded;
        bool ended = false;

        std::thread watchdog ([&]
        {
            std::unique_lock<std::mutex> held (lock);

            if (! toolEnded.wait_for (held, std::chrono::seconds (300), [&] { return ended; }))
            {
                run.timedOut = true;
                kill (pid, SIGKILL);
            }
        });

        siginfo_t info {};
        while (waitid (P_PID, (id_t) pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}

        {
            const std::lock_guard<std::mutex> held (lock);
            ended = true;
        }

        toolEnded.notify_one();
        watchdog.join();

        int status = 0;
        while (waitpid (pid, &status, 0) < 0 && errno == EINTR) {}

        if (WIFEXITED (status))
            run.exitCode = WEXITSTATUS (status);
        else if (WIFSIGNALED (status))
            run.signal = WTERMSIG (status);
    }

    posix_spawn_file_actions_destroy (&actions);

    run.out = outFile.getFile().loadFileAsString();
    run.err = errFile.getFile().loadFileAsString();
    return run;
}

HostTool::Run HostTool::runOnBundle (const juce::String& command, const juce::StringArray& arguments)
{
    juce::StringArray all { command, bundle().getFullPathName() };
    all.addArray (arguments);
    return run (all);
}

juce::AudioBuffer<float> HostTool::readWav (const juce::File& file, double& sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> signal ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&signal, 0, signal.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    return signal;
}

void HostTool::writeWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), sampleRate, (unsigned int) signal.getNumChannels(), 32, {}, 0));

    if (writer != nullptr)
    {
        stream.release();
        writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    }
}
