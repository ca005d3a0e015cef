/*
 * Turns the tool's argument list into HostOptions and builds its help text. parse() looks up the
 * first argument in the commands table, then walks the rest, passing each option to parseOption()
 * and collecting positional arguments, whose count is checked against the command's minimum and
 * maximum. parseOption() checks that each option applies to the chosen command, takes its value
 * inline or from the next argument, and validates numbers through parseNumber(). --set and --state
 * become ordered actions tagged with the latest --at position. usage() reads the same table, so
 * each command's synopsis and description appear both in usage errors and in the help.
 */
#include "tools/host/CommandLine.h"

#include <cmath>
#include <limits>

namespace
{
    using Command = HostOptions::Command;

    // One row per command: its name on the command line and the allowed range of positional
    // arguments, counting the bundle.
    struct CommandSpec
    {
        Command command;
        const char* name;
        int minArguments, maxArguments;
        const char* synopsis;
        const char* description;
    };

    // The order here is the order in which the help lists the commands; specOf() falls back to the
    // first row.
    const CommandSpec commands[] =
    {
        { Command::info,      "info",       1, 1, "info <bundle>",
          "Show the module's factory and classes (VST3) or what it registered (AAX),\n"
          "the parameters and the bus layouts." },
        { Command::params,    "params",     1, 1, "params <bundle> [--set ID=VALUE | --state FILE]...",
          "Show every parameter with its ID, name, label, default and current value." },
        { Command::layouts,   "layouts",    1, 1, "layouts <bundle>",
          "Offer the plug-in bus layouts and show which it accepts." },
        { Command::saveState, "save-state", 2, 2, "save-state <bundle> <file> [--set ID=VALUE | --state FILE]...",
          "Write the plug-in's state to a file, after the given changes." },
        { Command::loadState, "load-state", 2, 2, "load-state <bundle> <file> [--set ID=VALUE]...",
          "Load a state file into the plug-in and show the parameter values it gives." },
        { Command::render,    "render",     1, 2, "render <bundle> [<input>] -o <output.wav> [options]",
          "Process audio through the plug-in: the input file, or with none the built-in demo\n"
          "signal (a few bars of chords, bass and drums). Writes a 32-bit float WAV as long as\n"
          "the input (not shifted by the latency) and shows the latency, each change of it,\n"
          "and the input and output peak and RMS levels. Fails when the output holds samples\n"
          "that are not finite." },
        { Command::editor,    "editor",     1, 1, "editor <bundle> [-o <screenshot.png>] [--size WxH] [--cycles N]"
                                                " [--click X,Y] [--close-by-destroy]",
          "Open the plug-in's editor through its VST3 view in an X11 window (needs an X server),\n"
          "wait until it has painted, write a PNG screenshot, and close it. Shows the size the\n"
          "view opened at and the size it took. Fails when the editor does not paint within\n"
          "30 s or leaves handlers in the host's run loop after it closed." },
    };

    // Exact, case-sensitive match on the name; null for an unknown command.
    const CommandSpec* findCommand (const juce::String& name)
    {
        for (const auto& spec : commands)
            if (name == spec.name)
                return &spec;

        return nullptr;
    }

    // Each Command passed here has a row, so the fallback after the assertion is reached only if a
    // row is missing.
    const CommandSpec& specOf (Command command)
    {
        for (const auto& spec : commands)
            if (spec.command == command)
                return spec;

        jassertfalse;
        return commands[0];
    }

    // The commands that accept --set and, except for load-state, --state.
    bool isChangingCommand (Command c)
    {
        return c == Command::params || c == Command::saveState || c == Command::loadState || c == Command::render;
    }

    Outcome parseBlockSizes (const juce::String& text, std::vector<int>& sizes)
    {
        sizes.clear();

        // Each comma-separated item must be a whole number from 1 to 65536: "1,7,64" gives {1, 7,
        // 64}, while "64.5" or "0" makes the whole option fail.
        for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
        {
            double size = 0;

            if (! CommandLine::parseNumber (item, size) || ! juce::exactlyEqual (size, std::floor (size)) || size < 1 || size > 65536)
                return Outcome::usage ("--block takes sizes from 1 to 65536, one or a comma-separated list (got '" + text + "')");

            sizes.push_back ((int) size);
        }

        // An empty value yields no items and is refused here.
        if (sizes.empty())
            return Outcome::usage ("--block needs a size");

        return Outcome::ok();
    }

    bool parsePosition (const juce::String& text, int& position)
    {
        double number = 0;

        // Whole numbers from 0 to the largest int only, so the cast below cannot overflow; "1e3"
        // is accepted as 1000 because parseNumber() uses strtod.
        if (! CommandLine::parseNumber (text, number) || ! juce::exactlyEqual (number, std::floor (number))
            || number < 0 || number > (double) std::numeric_limits<int>::max())
            return false;

        position = (int) number;
        return true;
    }

    Outcome parseBypassToggles (const juce::String& text, std::vector<int>& positions)
    {
        positions.clear();

        for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
        {
            int position = 0;

            // Each position must lie strictly above the one before: "0,100,50" and "0,100,100"
            // both fail.
            if (! parsePosition (item, position) || (! positions.empty() && position <= positions.back()))
                return Outcome::usage ("--bypass-at takes sample positions from 0 upwards, rising, one or a "
                                       "comma-separated list (got '" + text + "')");

            positions.push_back (position);
        }

        if (positions.empty())
            return Outcome::usage ("--bypass-at needs a sample position");

        return Outcome::ok();
    }

    /** Two whole numbers from the minimum to 16384 either side of a separator: "1920x1200", "347,28". */
    bool parseWholePair (const juce::String& text, const char* separator, int minimum, juce::Point<int>& result)
    {
        double a = 0, b = 0;
        // Both halves must be whole and lie within minimum..16384; --size passes minimum 1 and
        // --click passes minimum 0.
        const auto isWhole = [minimum] (double v) { return juce::exactlyEqual (v, std::floor (v)) && v >= minimum && v <= 16384; };

        // With no separator, the first half is the whole text and the second half is empty, so
        // "1920" fails; the match ignores case, so "1920X1200" reads like "1920x1200".
        if (! CommandLine::parseNumber (text.upToFirstOccurrenceOf (separator, false, true), a)
            || ! CommandLine::parseNumber (text.fromFirstOccurrenceOf (separator, false, true), b)
            || ! isWhole (a) || ! isWhole (b))
            return false;

        result = { (int) a, (int) b };
        return true;
    }

    /** Takes an option's value: from "--name=value" or from the next argument. */
    Outcome takeValue (const juce::String& option, std::optional<juce::String>& inlineValue,
                       const juce::StringArray& args, int& index, juce::String& value)
    {
        // An inline value is used up and cleared, which is how parseOption() later tells that a
        // value was given to an option that takes none.
        if (inlineValue.has_value())
        {
            value = *inlineValue;
            inlineValue.reset();
            return Outcome::ok();
        }

        // index moves past the value so that parse() does not treat it as a positional argument;
        // the next argument is taken even if it starts with '-'.
        if (index + 1 >= args.size())
            return Outcome::usage ("option " + option + " needs a value");

        value = args[++index];
        return Outcome::ok();
    }

    juce::File fileFromArgument (const juce::String& path)
    {
        // Relative paths are resolved against the working directory at parse time; getChildFile
        // leaves an absolute path as it is.
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    Outcome parseOption (const juce::String& argument, const juce::StringArray& args, int& index,
                         HostOptions& options, std::optional<int>& changePosition)
    {
        auto option = argument;
        std::optional<juce::String> inlineValue;

        // Only long options split at '=': "--rate=48000" gives option "--rate" and value "48000",
        // while "-o=x" stays one unknown option. The split is at the first '=', so "--set=a=b"
        // passes "a=b" to --set.
        if (option.startsWith ("--") && option.containsChar ('='))
        {
            inlineValue = option.fromFirstOccurrenceOf ("=", false, false);
            option = option.upToFirstOccurrenceOf ("=", false, false);
        }

        const auto command = options.command;
        const auto forRender = command == Command::render;
        const auto forEditor = command == Command::editor;
        juce::String value;

        // Builds the error for an option that does not fit the command, naming both.
        const auto needs = [&] (bool allowed) -> Outcome
        {
            if (! allowed)
                return Outcome::usage ("option " + option + " does not apply to '" + specOf (command).name + "'");

            return Outcome::ok();
        };

        if (option == "-h" || option == "--help")
        {
            options.showHelp = true;
        }
        else if (option == "--tsv")
        {
            options.tsv = true;
        }
        else if (option == "--format")
        {
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            if (value == "vst3")      options.format = HostOptions::Format::vst3;
            else if (value == "aax")  options.format = HostOptions::Format::aax;
            else return Outcome::usage ("--format takes vst3 or aax (got '" + value + "')");
        }
        else if (option == "--set")
        {
            if (auto r = needs (isChangingCommand (command)); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            // The ID before the first '=' must not be blank, but the value after it may be empty;
            // both sides are trimmed, so "knob16 = 1.7" gives ID "knob16" and value "1.7".
            if (! value.containsChar ('=') || value.upToFirstOccurrenceOf ("=", false, false).trim().isEmpty())
                return Outcome::usage ("--set takes ID=VALUE (got '" + value + "')");

            // Each action records the --at position in force when it appears, or none if no --at
            // came before it, so changes given before any --at apply before rendering.
            options.actions.push_back ({ PluginAction::Kind::setParameter,
                                         value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                         value.fromFirstOccurrenceOf ("=", false, false).trim(), {}, changePosition });
        }
        else if (option == "--state")
        {
            // load-state already loads its own file first, so a further --state is refused for it.
            if (auto r = needs (isChangingCommand (command) && command != Command::loadState); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            options.actions.push_back ({ PluginAction::Kind::loadState, {}, {}, fileFromArgument (value), changePosition });
        }
        else if (option == "--at")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            int position = 0;

            // Positions may repeat but may not go back: --at 100 then --at 100 is accepted, while
            // --at 100 then --at 50 fails.
            if (! parsePosition (value, position) || (changePosition.has_value() && position < *changePosition))
                return Outcome::usage ("--at takes a sample position from 0 upwards, no earlier than the one "
                                       "before it (got '" + value + "')");

            changePosition = position;
        }
        else if (option == "-o" || option == "--output")
        {
            if (auto r = needs (forRender || forEditor); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            options.output = fileFromArgument (value);
        }
        else if (option == "--save-input")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            options.inputCopy = fileFromArgument (value);
        }
        else if (option == "--rate")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            double rate = 0;

            // The bounds come from CommandLine's sample rate constants, which the message quotes
            // as 8000 and 384000; fractional rates are refused.
            if (! CommandLine::parseNumber (value, rate) || ! juce::exactlyEqual (rate, std::floor (rate)) || rate < CommandLine::minSampleRate || rate > CommandLine::maxSampleRate)
                return Outcome::usage ("--rate takes a whole number of Hz from 8000 to 384000 (got '" + value + "')");

            options.sampleRate = rate;
        }
        else if (option == "--block")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;
            if (auto r = parseBlockSizes (value, options.blockSizes); r.failed()) return r;
        }
        else if (option == "--bypass-at")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;
            if (auto r = parseBypassToggles (value, options.bypassToggles); r.failed()) return r;
        }
        else if (option == "--seconds")
        {
            if (auto r = needs (forRender); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            // Parses straight into demoSeconds; a value out of range makes the whole parse fail
            // with a usage error.
            if (! CommandLine::parseNumber (value, options.demoSeconds) || options.demoSeconds <= 0.0 || options.demoSeconds > 600.0)
                return Outcome::usage ("--seconds takes a length above 0 and up to 600 (got '" + value + "')");
        }
        else if (option == "--size")
        {
            if (auto r = needs (forEditor); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            juce::Point<int> size;

            if (! parseWholePair (value, "x", 1, size))
                return Outcome::usage ("--size takes WIDTHxHEIGHT in pixels, e.g. 1920x1200 (got '" + value + "')");

            options.editorSize = size;
        }
        else if (option == "--cycles")
        {
            if (auto r = needs (forEditor); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            double cycles = 0;

            // Whole counts only: 2.5 and 0 are both refused.
            if (! CommandLine::parseNumber (value, cycles) || ! juce::exactlyEqual (cycles, std::floor (cycles)) || cycles < 1 || cycles > 10000)
                return Outcome::usage ("--cycles takes a count from 1 to 10000 (got '" + value + "')");

            options.editorCycles = (int) cycles;
        }
        else if (option == "--click")
        {
            if (auto r = needs (forEditor); r.failed()) return r;
            if (auto r = takeValue (option, inlineValue, args, index, value); r.failed()) return r;

            juce::Point<int> point;

            if (! parseWholePair (value, ",", 0, point))
                return Outcome::usage ("--click takes X,Y in window pixels, e.g. 347,28 (got '" + value + "')");

            options.editorClick = point;
        }
        else if (option == "--close-by-destroy")
        {
            if (auto r = needs (forEditor); r.failed()) return r;

            options.closeByDestroy = true;
        }
        else if (option == "--mono" || option == "--stereo")
        {
            if (auto r = needs (forRender); r.failed()) return r;

            // When both are given, the last one wins.
            options.channels = option == "--mono" ? 1 : 2;
        }
        else
        {
            // Reports the option as typed, including any =value.
            return Outcome::usage ("unknown option '" + argument + "'");
        }

        // An option that never took its inline value, such as "--tsv=1", arrives here with the
        // value still set and is refused.
        if (inlineValue.has_value())
            return Outcome::usage ("option " + option + " takes no value");

        return Outcome::ok();
    }
}

bool CommandLine::parseNumber (const juce::String& text, double& result)
{
    // Surrounding whitespace is ignored, and an empty or all-space string is not a number.
    const auto utf8 = text.trim().toStdString();

    if (utf8.empty())
        return false;

    char* end = nullptr;
    result = std::strtod (utf8.c_str(), &end);
    // The whole string must be used up and the value must be finite: "12abc" and "inf" fail, while
    // "1e3" gives 1000.
    return end == utf8.c_str() + utf8.size() && std::isfinite (result);
}

Outcome CommandLine::parse (const juce::StringArray& args, HostOptions& options)
{
    if (args.isEmpty())
        return Outcome::usage ("no command given");

    const auto& first = args[0];

    // Help may come first; "help render" shows the help for that command, and an unknown second
    // word is ignored.
    if (first == "-h" || first == "--help" || first == "help")
    {
        options.showHelp = true;

        if (args.size() > 1)
            if (const auto* spec = findCommand (args[1]))
                options.command = spec->command;

        return Outcome::ok();
    }

    // --version is recognised only as the first argument.
    if (first == "--version")
    {
        options.showVersion = true;
        return Outcome::ok();
    }

    const auto* spec = findCommand (first);

    if (spec == nullptr)
        return Outcome::usage ("unknown command '" + first + "'");

    options.command = spec->command;
    juce::StringArray positional;
    std::optional<int> changePosition;   // set by --at for the changes after it
    bool optionsEnded = false;

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // After "--" every argument is positional, even one starting with '-'; a lone "-" is
        // positional too.
        if (! optionsEnded && arg == "--")
            optionsEnded = true;
        else if (! optionsEnded && arg.startsWith ("-") && arg != "-")
        {
            // parseOption() may move i past a value it took.
            if (auto r = parseOption (arg, args, i, options, changePosition); r.failed())
                return r;
        }
        else
            positional.add (arg);
    }

    // Help given after a command skips the positional checks, so "render --help" works without a
    // bundle.
    if (options.showHelp)
        return Outcome::ok();

    // For example, render accepts 1 or 2 positionals and save-state exactly 2; any other count
    // shows the synopsis.
    if (positional.size() < spec->minArguments || positional.size() > spec->maxArguments)
        return Outcome::usage (juce::String ("'") + spec->name + "' takes " + spec->synopsis);

    // Every command's minimum is at least 1, so positional[0] exists here.
    options.bundle = fileFromArgument (positional[0]);

    if (options.command == Command::saveState || options.command == Command::loadState)
        options.stateFile = fileFromArgument (positional[1]);

    // The state file goes to the front with no position, so it loads before every --set, including
    // any --set that came earlier on the command line.
    if (options.command == Command::loadState)
        options.actions.insert (options.actions.begin(), { PluginAction::Kind::loadState, {}, {}, options.stateFile, {} });

    if (options.command == Command::render)
    {
        if (positional.size() > 1)
            options.input = fileFromArgument (positional[1]);

        // A default-constructed File means that -o was never given.
        if (options.output == juce::File())
            return Outcome::usage ("'render' needs an output file: -o <output.wav>");
    }

    return Outcome::ok();
}

juce::String CommandLine::usage (HostOptions::Command command)
{
    juce::String text;
    const juce::String name (programName);

    if (command != Command::none)
    {
        const auto& spec = specOf (command);
        text << "Usage: " << name << " " << spec.synopsis << "\n\n" << spec.description << "\n";
    }
    else
    {
        text << "Usage: " << name << " <command> <bundle> [arguments] [options]\n\n"
             << "Loads a VST3 module through the VST3 interface, or an AAX module through its entry\n"
             << "points, the way a DAW does, to inspect it or to render audio through it. <bundle> is\n"
             << "the module's .vst3 or .aaxplugin folder.\n\nCommands:\n";

        // The continuation lines of each description are indented to line up under its first line.
        for (const auto& spec : commands)
            text << "  " << spec.synopsis << "\n      "
                 << juce::String (spec.description).replace ("\n", "\n      ") << "\n";
    }

    // Each section is added only for the commands it concerns, and every section is added for the
    // general help.
    if (command == Command::none || isChangingCommand (command))
        text << "\nChanges, applied in the order given (load-state loads its file first):\n"
                "  --set ID=VALUE      set a parameter to VALUE in its own units: knob16=1.7,\n"
                "                      \"dswitcH power=1\", os=4x or os=2 (a choice by text or index).\n"
                "                      ID is the plug-in's parameter ID, its VST3 parameter number\n"
                "                      or its name, as 'params' lists them\n"
                "  --state FILE        load a state file written by save-state\n";

    if (command == Command::none || command == Command::render)
        text << "\nRender options:\n"
                "  <input>             a WAV or AIFF file, mono or stereo\n"
                "  -o, --output FILE   the output WAV file (32-bit float)\n"
                "  --rate HZ           sample rate (default: the input's; 48000 for the demo signal)\n"
                "  --block N[,N...]    block size (default 512); a list is cycled through, so the\n"
                "                      block size varies within the run (--block 1,7,64,4096)\n"
                "  --at N              make the changes given after it (--set, --state) while\n"
                "                      rendering, once the plug-in is active, at sample N (each\n"
                "                      --at no earlier than the one before); the tool then acts as\n"
                "                      a DAW on a new latency: it reactivates the plug-in, reads the\n"
                "                      latency again and says so\n"
                "  --bypass-at N[,N...]\n"
                "                      switch the host's bypass at these sample positions: on at\n"
                "                      the first, off at the second, and so on (--bypass-at 0 renders\n"
                "                      bypassed throughout); a block is split where it switches\n"
                "  --mono, --stereo    the plug-in's channel layout (default: the input's, a\n"
                "                      stereo input is mixed down for --mono; stereo for the demo)\n"
                "  --seconds S         length of the demo signal (default 8)\n"
                "  --save-input FILE   also write the input as the plug-in received it\n";

    if (command == Command::none || command == Command::editor)
        text << "\nEditor options:\n"
                "  -o, --output FILE   the screenshot (PNG) of the last opening\n"
                "  --size WxH          after opening, ask the view for this size, as a host does\n"
                "                      when the window is resized; the plug-in's size constraint\n"
                "                      decides (--size 1920x1200 may give 1920 x 1120)\n"
                "  --cycles N          open and close the editor N times (default 1), running a\n"
                "                      quarter of a second of the demo signal through the plug-in\n"
                "                      between openings\n"
                "  --click X,Y         after the screenshot, click the left mouse button at this\n"
                "                      point of the window (in pixels) through the X server, as a\n"
                "                      hand does (XTest), and wait until the editor shows a window\n"
                "                      of its own beside it, such as a menu\n"
                "  --close-by-destroy  close as some hosts do: destroy the window with the view\n"
                "                      still in it (and any menu open), let another window of the\n"
                "                      host's change, keep serving the plug-in's events and timers\n"
                "                      a while, and only then detach and release the view\n";

    text << "\nGeneral options:\n"
            "  --format vst3|aax   the module's format (default: by the bundle, .vst3 or .aaxplugin)\n"
            "  --tsv               tab-separated output for scripts\n"
            "  -h, --help          show this help (also '" << name << " <command> --help')\n"
            "  --version           show the tool's version\n"
            "\nExit status: 0 on success, 1 when something fails while running, 2 on a usage error.\n"
            "As in a GTK host, an X protocol error that reaches the host's handler, from any\n"
            "connection in the process (the plug-in's too), ends the tool with status 1.\n";

    return text;
}
