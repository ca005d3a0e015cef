#pragma once

#include <iostream>
#include <sstream>
#include <string>

/** Counts JUCE assertion failures while it exists. Debug builds log each failed jassert to
    std::cerr and carry on; release builds compile them out, so there the count stays 0. What
    was logged is passed on to std::cerr afterwards.
*/
class AssertionWatch
{
public:
    AssertionWatch() : previous (std::cerr.rdbuf (captured.rdbuf())) {}

    ~AssertionWatch()
    {
        std::cerr.rdbuf (previous);
        std::cerr << captured.str();
    }

    /** The failures logged so far, one "file:line" per line. */
    std::string failures() const
    {
        std::istringstream lines (captured.str());
        std::string line, result;

        while (std::getline (lines, line))
            if (line.find ("JUCE Assertion failure") != std::string::npos)
                result += line + "\n";

        return result;
    }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};
