#include "fuzz/FuzzEnvironment.h"

#include "tests/common/AssertionsFailTests.h"

#include <cstring>
#include <iostream>

/** Runs a fuzz target without libFuzzer, as a quick deterministic test: over its seeds, every
    truncation of each, and a fixed set of byte changes to each. A failed JUCE assertion (Debug
    builds) fails the run as it fails a test. With "--write-seeds DIR" it writes the seeds as
    files instead, as a starting corpus for a long libFuzzer run.
*/
int main (int argc, char** argv)
{
    // Never removed: finish() leaves the process without running destructors.
    AssertionsFailTests assertions;
    LLVMFuzzerInitialize (&argc, &argv);

    if (argc == 3 && std::strcmp (argv[1], "--write-seeds") == 0)
    {
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

        if (! folder.createDirectory())
            FuzzEnvironment::finish (1);

        int index = 0;

        for (const auto& seed : FuzzEnvironment::seeds())
            if (! folder.getChildFile ("seed-" + juce::String (index++)).replaceWithData (seed.getData(), seed.getSize()))
                FuzzEnvironment::finish (1);

        FuzzEnvironment::finish (0);
    }

    int numInputs = 0;

    const auto run = [&numInputs, &assertions] (const void* data, size_t size)
    {
        ++numInputs;

        // A copy of exactly the given size, so a sanitizer sees any read past its end.
        std::vector<uint8_t> input (static_cast<const uint8_t*> (data), static_cast<const uint8_t*> (data) + size);
        LLVMFuzzerTestOneInput (input.data(), input.size());

        // The logger has written the assertion out already; the input goes with it.
        if (assertions.count() > 0)
        {
            std::cerr << "a JUCE assertion failed on input " << numInputs << " ("
                      << size << " bytes): " << juce::String::toHexString (input.data(), (int) input.size())
                      << std::endl;
            FuzzEnvironment::finish (1);
        }
    };

    juce::Random random (18);

    for (const auto& seed : FuzzEnvironment::seeds())
    {
        const auto* bytes = static_cast<const uint8_t*> (seed.getData());
        const auto size = seed.getSize();

        run (bytes, size);

        // Up to 64 truncations spread over the seed.
        const auto step = juce::jmax ((size_t) 1, size / 64);

        for (size_t length = 0; length < size; length += step)
            run (bytes, length);

        // 64 copies with up to four bytes changed (random values or the edges of a byte).
        for (int round = 0; round < 64 && size > 0; ++round)
        {
            std::vector<uint8_t> changed (bytes, bytes + size);

            for (int k = random.nextInt ({ 1, 5 }); --k >= 0;)
            {
                static constexpr uint8_t edges[] = { 0x00, 0x7f, 0x80, 0xbf, 0xc0, 0xf0, 0xff };
                auto& b = changed[(size_t) random.nextInt ((int) size)];
                b = random.nextBool() ? (uint8_t) random.nextInt (256) : edges[random.nextInt (7)];
            }

            run (changed.data(), changed.size());
        }
    }

    // One raised on another thread after the last input fails the run too.
    if (assertions.count() > 0)
    {
        std::cerr << "a JUCE assertion failed after the last input" << std::endl;
        FuzzEnvironment::finish (1);
    }

    std::cout << "ran " << numInputs << " inputs without a fault" << std::endl;
    FuzzEnvironment::finish (0);
}
