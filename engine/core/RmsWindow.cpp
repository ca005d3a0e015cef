/*
 * Keeps squared per-block values in a ring sized from a duration; push overwrites the oldest
 * value, and getRms averages the whole ring.
 */
#include "engine/core/RmsWindow.h"

#include <cmath>

void RmsWindow::prepare (float sampleRate, float blockSize, int milliseconds)
{
    // E.g. 300 ms at 48000 Hz in 512-sample blocks gives 14400000 / 512000 = 28.125, truncated to
    // 28 slots.
    const auto length = ((float) milliseconds * sampleRate) / (blockSize * 1000.0f);

    // A window shorter than one block (or a nonsense size) simply has no slots.
    const auto slots = length >= 1.0f && std::isfinite (length) ? (std::size_t) length : std::size_t { 0 };

    squares.assign (slots, 0.0f);
    writeIndex = 0;
}

void RmsWindow::push (float x) noexcept
{
    if (squares.empty())
        return;

    squares[writeIndex] = x * x;
    writeIndex = (writeIndex + 1) % squares.size();
}

float RmsWindow::getRms() const noexcept
{
    if (squares.empty())
        return 0.0f;

    auto sum = 0.0f;

    for (auto s : squares)
        sum += s;

    return std::sqrt (sum / (float) squares.size());
}
