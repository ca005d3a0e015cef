#pragma once

#include <cstddef>
#include <vector>

/** A running root-mean-square over the values pushed in during a span of milliseconds, one value
    per block.
*/
class RmsWindow
{
public:
    /** Sizes the window to milliseconds × sampleRate / (blockSize × 1000) slots, all silent. */
    void prepare (float sampleRate, float blockSize, int milliseconds);

    /** Stores x², overwriting the oldest value; does nothing while the window has no slots. */
    void push (float x) noexcept;

    /** The RMS over every slot (slots not yet written count as silence); 0 with no slots. */
    float getRms() const noexcept;

private:
    std::size_t writeIndex = 0;
    std::vector<float> squares;
};
