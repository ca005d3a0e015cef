/*
 * Reads audio files into float buffers and writes 32-bit float WAV files. read() checks a WAV
 * header with WavHeader before letting JUCE's format readers decode the file, and it bounds the
 * file's length. writeFloatWav() writes into a temporary file beside the target and moves it into
 * place only after the writer has finished.
 */
#include "tools/host/AudioFiles.h"

#include "tools/host/WavHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>

Outcome AudioFiles::read (const juce::File& file, juce::AudioBuffer<float>& signal, double& sampleRate)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
        return Outcome::fail ("no input file " + path);

    // A WAV header is checked before JUCE reads it: only then does the length JUCE derives from
    // it stand for bytes the file really holds.
    {
        // The stream lives in its own block, so it is closed before JUCE opens the file again.
        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return Outcome::fail ("cannot read " + path);

        // Only files that look like WAV get the header check; AIFF and other formats go straight
        // to JUCE.
        if (WavHeader::looksLikeWav (stream))
        {
            WavHeader header;

            if (auto checked = WavHeader::read (stream, path, header); checked.failed())
                return checked;
        }
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return Outcome::fail ("cannot read " + path + " as audio (WAV or AIFF)");

    // Ten minutes at the highest rate --rate takes is plenty for a test render.
    if (reader->lengthInSamples > (juce::int64) 384000 * 600)
        return Outcome::fail (path + " is too long (at most ten minutes at 384 kHz)");

    const auto numChannels = (int) reader->numChannels;
    // The length limit of 230,400,000 samples fits in an int, so this cast cannot overflow.
    const auto numSamples = (int) reader->lengthInSamples;

    if (numChannels < 1)
        return Outcome::fail (path + " has no channels");

    signal.setSize (numChannels, numSamples);

    // The two true arguments ask JUCE to fill the left and right channels from the reader's; on
    // any failure sampleRate is left unchanged.
    if (! reader->read (&signal, 0, numSamples, 0, true, true))
        return Outcome::fail ("cannot read the samples of " + path);

    sampleRate = reader->sampleRate;
    return Outcome::ok();
}

Outcome AudioFiles::writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate)
{
    const auto path = file.getFullPathName();

    // Moving the finished file into place would replace an empty folder of that name.
    if (file.isDirectory())
        return Outcome::fail (path + " is a folder; give the name of a file to write");

    // createDirectory() also succeeds when the folder already exists.
    if (! file.getParentDirectory().createDirectory())
        return Outcome::fail ("cannot create the folder " + file.getParentDirectory().getFullPathName());

    // The temporary file sits beside the target, and on an early return TemporaryFile's destructor
    // removes it, leaving any existing target as it was.
    juce::TemporaryFile temporary (file);
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (! stream->openedOk())
        return Outcome::fail ("cannot write " + path);

    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), sampleRate, (unsigned int) signal.getNumChannels(), 32, {}, 0));

    if (writer == nullptr)
        return Outcome::fail ("cannot write a WAV file with " + juce::String (signal.getNumChannels())
                              + " channels at " + juce::String (sampleRate) + " Hz");

    stream.release();   // the writer owns it now

    const auto written = writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    // Deleting the writer finishes the WAV header and closes the stream, which has to happen
    // before the temporary file is moved over the target.
    writer.reset();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
        return Outcome::fail ("cannot write " + path);

    return Outcome::ok();
}
