/*
 * Synthesizes a short loop of pad chords, bass, kick, snare-like and hat-like noise into a stereo
 * buffer, then copies it to the requested channel count and scales it to a fixed peak. Each
 * instrument helper writes through StereoMix, which pans and drops any sample outside the buffer,
 * so notes may start or run past the end freely. One juce::Random with a fixed seed is shared by
 * every noise hit and consumed in a fixed order, so reordering or adding hits changes all later
 * noise.
 */
#include "tools/host/DemoSignal.h"

#include <cmath>

namespace
{
    constexpr double beatSeconds = 0.5;      // 120 beats per minute
    constexpr double barSeconds = 4 * beatSeconds;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    double noteFrequency (int midiNote)
    {
        // Equal temperament around note 69 at 440 Hz; note 57, for example, gives 440 · 2^(-1) =
        // 220 Hz.
        return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    }

    struct Chord
    {
        int bass;
        int notes[3];
    };

    // A minor, F, C, G.
    constexpr Chord progression[] = { { 45, { 57, 60, 64 } }, { 41, { 57, 60, 65 } },
                                       { 48, { 55, 60, 64 } }, { 43, { 55, 59, 62 } } };

    /** Adds to both sides of a stereo pair with a constant-power pan (-1 left, +1 right). */
    struct StereoMix
    {
        juce::AudioBuffer<float>& buffer;
        double sampleRate;

        void add (int sample, double value, double pan)
        {
            // Out-of-range samples are dropped, which is what truncates a partial last bar.
            if (sample < 0 || sample >= buffer.getNumSamples())
                return;

            // Pan -1 gives angle 0 (left gain 1, right 0); pan 0 gives π/4, so both sides get
            // about 0.707 and the summed power stays 1.
            const auto angle = (pan + 1.0) * juce::MathConstants<double>::pi / 4.0;
            buffer.addSample (0, sample, (float) (value * std::cos (angle)));
            buffer.addSample (1, sample, (float) (value * std::sin (angle)));
        }

        // Rounds to the nearest sample, so starts and lengths are consistent between helpers.
        int toSample (double seconds) const { return (int) std::lround (seconds * sampleRate); }
    };

    /** A soft saw-like pad voice, built only from harmonics below a quarter of the rate. */
    void addPadNote (StereoMix& mix, double start, double length, double frequency, double pan)
    {
        // Caps at 8 harmonics, fewer at low rates: at 8000 Hz, note 64 (about 330 Hz) allows 0.25
        // · 8000 / 330 ≈ 6; a note above a quarter of the rate gets none and is silent.
        const auto maxHarmonic = std::min (8, (int) (0.25 * mix.sampleRate / frequency));

        for (const auto detuneCents : { -4.0, 4.0 })
        {
            const auto f = frequency * std::pow (2.0, detuneCents / 1200.0);
            // Each detuned copy is pushed 0.2 further to its side, clamped to the pan range.
            const auto voicePan = juce::jlimit (-1.0, 1.0, pan + detuneCents / 20.0);
            const auto first = mix.toSample (start), count = mix.toSample (length);

            for (int i = 0; i < count; ++i)
            {
                const auto t = i / mix.sampleRate;
                // 80 ms rise, decay from 1 toward 0.6 over about 0.4 s, and a 150 ms fade before
                // the note's end.
                const auto envelope = std::min (1.0, t / 0.08) * (0.6 + 0.4 * std::exp (-t / 0.4))
                                      * std::min (1.0, (length - t) / 0.15);
                double value = 0;

                for (int h = 1; h <= maxHarmonic; ++h)
                    value += std::sin (twoPi * f * h * t) / h;

                mix.add (first + i, 0.05 * envelope * value, voicePan);
            }
        }
    }

    void addBassNote (StereoMix& mix, double start, double length, double frequency)
    {
        const auto first = mix.toSample (start), count = mix.toSample (length);

        for (int i = 0; i < count; ++i)
        {
            const auto t = i / mix.sampleRate;
            const auto envelope = std::min (1.0, t / 0.005) * std::exp (-t / 0.18) * std::min (1.0, (length - t) / 0.01);
            const auto phase = twoPi * frequency * t;
            // Bass sits in the centre; the envelope has a 5 ms attack, 180 ms decay and a 10 ms
            // fade at the end.
            mix.add (first + i, 0.3 * envelope * (std::sin (phase) + 0.3 * std::sin (2 * phase) + 0.1 * std::sin (3 * phase)), 0.0);
        }
    }

    void addKick (StereoMix& mix, double start)
    {
        const auto first = mix.toSample (start), count = mix.toSample (0.4);
        double phase = 0;

        for (int i = 0; i < count; ++i)
        {
            const auto t = i / mix.sampleRate;
            // Phase is accumulated because the frequency sweeps from 145 Hz down to 45 Hz;
            // sin(2π·f(t)·t) would distort the sweep.
            phase += twoPi * (45.0 + 100.0 * std::exp (-t / 0.03)) / mix.sampleRate;
            mix.add (first + i, 0.8 * std::min (1.0, t / 0.002) * std::exp (-t / 0.15) * std::sin (phase), 0.0);
        }
    }

    void addNoiseHit (StereoMix& mix, juce::Random& random, double start, double decay, double level,
                      double toneFrequency, double pan, bool bright)
    {
        // Lasts six decay time constants, by which point exp(-6) has left about 0.25 % of the
        // level.
        const auto first = mix.toSample (start), count = mix.toSample (decay * 6);
        double previous = 0;

        for (int i = 0; i < count; ++i)
        {
            const auto t = i / mix.sampleRate;
            const auto white = random.nextDouble() * 2.0 - 1.0;
            // The halved difference of successive white samples is a first-order high-pass that
            // stays within -1 to 1.
            const auto noise = bright ? 0.5 * (white - previous) : white;   // a difference is bright
            previous = white;

            const auto tone = toneFrequency > 0 ? 0.6 * std::sin (twoPi * toneFrequency * t) * std::exp (-t / 0.04) : 0.0;
            mix.add (first + i, level * (noise * std::exp (-t / decay) + tone), pan);
        }
    }
}

juce::AudioBuffer<float> DemoSignal::create (double sampleRate, double seconds, int numChannels)
{
    const auto numSamples = (int) std::lround (seconds * sampleRate);
    juce::AudioBuffer<float> stereo (2, numSamples);
    stereo.clear();

    StereoMix mix { stereo, sampleRate };
    juce::Random random (20240611);

    // A partial bar is started whenever any of it falls inside the length: 9 seconds renders bars
    // 0 to 4, the last cut off by StereoMix.
    for (int bar = 0; bar * barSeconds < seconds; ++bar)
    {
        const auto barStart = bar * barSeconds;
        const auto& chord = progression[bar % 4];

        for (int v = 0; v < 3; ++v)
            addPadNote (mix, barStart, barSeconds, noteFrequency (chord.notes[v]), -0.6 + 0.6 * v);

        for (int eighth = 0; eighth < 8; ++eighth)
        {
            const auto at = barStart + eighth * beatSeconds / 2;
            // Most eighths play the bass an octave down; eighths 3 and 7 play the note itself,
            // e.g. bass 45 gives 55 Hz and 110 Hz.
            addBassNote (mix, at, beatSeconds / 2, noteFrequency (chord.bass - (eighth % 4 == 3 ? 0 : 12)));
            addNoiseHit (mix, random, at, eighth == 7 ? 0.08 : 0.015, 0.12, 0.0, 0.4, true);
        }

        for (int beat = 0; beat < 4; ++beat)
        {
            const auto at = barStart + beat * beatSeconds;

            if (beat % 2 == 0)
                addKick (mix, at);
            else
                addNoiseHit (mix, random, at, 0.07, 0.35, 190.0, -0.1, false);
        }

        // An extra kick on the off-beat after beat 3.
        addKick (mix, barStart + 2.5 * beatSeconds);
    }

    juce::AudioBuffer<float> result (numChannels, numSamples);

    if (numChannels == 1)
    {
        // Mono is the average of left and right.
        result.copyFrom (0, 0, stereo.getReadPointer (0), numSamples, 0.5f);
        result.addFrom (0, 0, stereo, 1, 0, numSamples, 0.5f);
    }
    else
    {
        // More than two channels alternate left and right: four channels become L R L R.
        for (int ch = 0; ch < numChannels; ++ch)
            result.copyFrom (ch, 0, stereo, ch % 2, 0, numSamples);
    }

    // The peak test avoids dividing by zero for a silent or empty buffer; otherwise the peak
    // becomes 0.5.
    if (const auto peak = result.getMagnitude (0, numSamples); peak > 0.0f)
        result.applyGain (0.5f / peak);

    return result;
}
