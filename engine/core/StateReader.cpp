#include "engine/core/StateReader.h"

#include "engine/core/Utf8Validator.h"

#include <cmath>
#include <string_view>
#include <unordered_set>

namespace
{
    // Markers of juce::var's stream form.
    enum VarMarker
    {
        markerInt = 1, markerBoolTrue = 2, markerBoolFalse = 3, markerDouble = 4,
        markerString = 5, markerInt64 = 6, markerArray = 7, markerBinary = 8, markerUndefined = 9
    };

    /** Walks the bytes, failing on anything JUCE's reader would misread. It allocates nothing but
        the set of property names of the tree it is in.
    */
    class Walker
    {
    public:
        Walker (const uint8_t* d, size_t n) : data (d), size (n) {}

        bool tree (int depth)
        {
            if (depth > StateReader::maxDepth)
                return false;

            size_t typeLength = 0;

            if (! string (typeLength) || typeLength == 0)
                return false;

            int numProps = 0;

            // Each property takes at least three bytes (a one-letter name, its zero, a size).
            if (! count (numProps, 3))
                return false;

            // JUCE never writes a name twice in one tree; its reader would keep the last value
            // and compare it with the first on the way.
            std::unordered_set<std::string_view> names;

            for (int i = 0; i < numProps; ++i)
            {
                const auto nameStart = pos;
                size_t nameLength = 0;

                if (! string (nameLength) || nameLength == 0
                    || ! names.emplace (reinterpret_cast<const char*> (data + nameStart), nameLength).second
                    || ! var (depth + 1))
                    return false;
            }

            int numChildren = 0;

            // Each child takes at least four bytes (a one-letter type, its zero, two counts).
            if (! count (numChildren, 4))
                return false;

            for (int i = 0; i < numChildren; ++i)
                if (! tree (depth + 1))
                    return false;

            return true;
        }

        bool onlyZerosLeft() const
        {
            for (auto i = pos; i < size; ++i)
                if (data[i] != 0)
                    return false;

            return true;
        }

    private:
        size_t remaining() const    { return size - pos; }

        bool string (size_t& length)
        {
            for (auto i = pos; i < size; ++i)
            {
                if (data[i] == 0)
                {
                    // A name JUCE would decode to other text could not be written back as read.
                    length = i - pos;

                    if (! Utf8Validator::isValid (data + pos, length))
                        return false;

                    pos = i + 1;
                    return true;
                }
            }

            return false; // no terminator: truncated
        }

        bool compressedInt (int& value)
        {
            if (remaining() < 1)
                return false;

            const auto sizeByte = data[pos++];
            const auto numBytes = (size_t) (sizeByte & 0x7f);

            if (numBytes > 4 || remaining() < numBytes)
                return false;

            uint32_t magnitude = 0;

            for (size_t i = 0; i < numBytes; ++i)
                magnitude |= (uint32_t) data[pos + i] << (8 * i);

            pos += numBytes;

            if (magnitude > 0x7fffffffu)
                return false;

            value = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
            return true;
        }

        /** A count of items that each need at least minBytesEach: never more than could fit. */
        bool count (int& value, size_t minBytesEach)
        {
            return compressedInt (value) && value >= 0
                && (size_t) value <= remaining() / minBytesEach;
        }

        bool var (int depth)
        {
            if (depth > StateReader::maxDepth)
                return false;

            int numBytes = 0;

            if (! compressedInt (numBytes) || numBytes < 0)
                return false;

            if (numBytes == 0)
                return true; // a void var

            if ((size_t) numBytes > remaining())
                return false;

            const auto end = pos + (size_t) numBytes;
            const auto marker = data[pos++];

            switch (marker)
            {
                case markerInt:         return numBytes == 5 && skipTo (end);
                case markerInt64:
                case markerDouble:      return numBytes == 9 && skipTo (end);
                case markerBoolTrue:
                case markerBoolFalse:   return numBytes == 1;
                case markerString:      return numBytes >= 2 && data[end - 1] == 0
                                            && Utf8Validator::isValid (data + pos, (size_t) numBytes - 2)
                                            && skipTo (end);
                case markerArray:
                {
                    int numElements = 0;

                    if (! count (numElements, 1))
                        return false;

                    for (int i = 0; i < numElements; ++i)
                        if (! var (depth + 1))
                            return false;

                    return pos == end;
                }
                case markerBinary:
                case markerUndefined:
                default:                return skipTo (end);
            }
        }

        bool skipTo (size_t end)
        {
            pos = end;
            return true;
        }

        const uint8_t* data;
        size_t size;
        size_t pos = 0;
    };
}

bool StateReader::isWellFormed (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > maxStateBytes)
        return false;

    Walker walker (static_cast<const uint8_t*> (data), numBytes);
    return walker.tree (0) && walker.onlyZerosLeft();
}

bool StateReader::hasFiniteParameterValues (const juce::ValueTree& state)
{
    const juce::Identifier paramType ("PARAM"), valueId ("value");

    for (const auto& child : state)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (valueId))
            continue;

        const auto& value = child.getProperty (valueId);

        if (value.isString())
        {
            // XML preset files carry values as text: only plain decimal numbers count.
            const auto text = value.toString().trim();

            if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE"))
                return false;
        }
        else if (! (value.isInt() || value.isInt64() || value.isDouble() || value.isBool()))
        {
            return false;
        }

        if (! std::isfinite (static_cast<double> (value)))
            return false;
    }

    return true;
}

juce::ValueTree StateReader::read (const void* data, size_t numBytes)
{
    if (! isWellFormed (data, numBytes))
        return {};

    auto tree = juce::ValueTree::readFromData (data, numBytes);

    if (! tree.isValid() || ! hasFiniteParameterValues (tree))
        return {};

    return tree;
}
