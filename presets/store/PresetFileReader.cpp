#include "presets/store/PresetFileReader.h"

#include "presets/store/SafeFile.h"

#include "engine/core/StateReader.h"
#include "engine/core/Utf8Validator.h"
#include "engine/core/XmlReferenceScanner.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace
{
    /** Walks XML text the way JUCE's parser will, without building anything. The text is
        scanned as UTF-8 bytes: every character that matters here is ASCII, and no byte of a
        multi-byte sequence is.
    */
    class XmlScanner
    {
    public:
        explicit XmlScanner (std::string_view t) : text (t) {}

        bool isSafe()
        {
            while (pos < text.size())
            {
                const auto c = text[pos];

                if (c == '&')
                {
                    if (! reference())
                        return false;
                }
                else if (c != '<')
                {
                    ++pos;
                }
                else if (startsWith ("<!--"))
                {
                    if (! skipPast ("-->", 4))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    if (! skipPast ("]]>", 9))
                        return false;
                }
                else if (startsWith ("<!"))
                {
                    return false; // DOCTYPE, ENTITY and every other declaration
                }
                else if (startsWith ("<?"))
                {
                    // Before the root element JUCE skips a declaration or instruction; inside
                    // one, an instruction followed by text sends its parser round for ever.
                    if (depth > 0 || ! skipPast ("?>", 2))
                        return false;
                }
                else if (startsWith ("</"))
                {
                    if (--depth < 0 || ! skipPast (">", 2))
                        return false;
                }
                else if (! startTag())
                {
                    return false;
                }
            }

            return true;
        }

    private:
        bool startsWith (std::string_view s) const    { return text.substr (pos, s.size()) == s; }

        bool skipPast (std::string_view terminator, size_t openingLength)
        {
            const auto end = text.find (terminator, pos + openingLength);

            if (end == std::string_view::npos)
                return false;

            pos = end + terminator.size();
            return true;
        }

        bool startTag()
        {
            if (++elements > PresetFileReader::maxElements)
                return false;

            int attributes = 0;
            char quote = 0, previous = 0;

            for (++pos; pos < text.size();)
            {
                const auto c = text[pos];

                if (quote != 0)
                {
                    if (c == '&')
                    {
                        if (! reference())
                            return false;

                        previous = ';';
                        continue;
                    }

                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '=')
                {
                    if (++attributes > PresetFileReader::maxAttributesPerElement)
                        return false;
                }
                else if (c == '>')
                {
                    ++pos;
                    return previous == '/' || ++depth <= StateReader::maxDepth;
                }

                previous = c;
                ++pos;
            }

            return false; // the tag never ends
        }

        bool reference()
        {
            const auto length = XmlReferenceScanner::lengthOfSafeReference (text, pos);
            pos += length;
            return length > 0;
        }

        std::string_view text;
        size_t pos = 0;
        int depth = 0, elements = 0;
    };

    /** The file's bytes as text. UTF-8 (after an optional byte-order mark) is taken as it is;
        anything else is read as Latin-1, so JUCE's String never sees bytes that are not UTF-8 and
        a preset a user saved in an 8-bit editor still reads.
    */
    juce::String textOf (const juce::MemoryBlock& fileBytes)
    {
        auto* bytes = static_cast<const char*> (fileBytes.getData());
        auto size = fileBytes.getSize();

        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
        {
            bytes += 3;
            size -= 3;
        }

        if (Utf8Validator::isValid (bytes, size))
            return juce::String::fromUTF8 (bytes, (int) size);

        std::vector<juce::juce_wchar> characters;
        characters.reserve (size + 1);

        for (size_t i = 0; i < size && bytes[i] != 0; ++i)
            characters.push_back ((juce::juce_wchar) (unsigned char) bytes[i]);

        characters.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (characters.data()));
    }

    /** A state tree has no text, and each element's attribute names are its property names. */
    bool holdsOnlyElements (const juce::XmlElement& element, int depth)
    {
        if (depth > StateReader::maxDepth || element.isTextElement())
            return false;

        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (! names.addIfNotAlreadyThere (element.getAttributeName (i)))
                return false;

        for (auto* child : element.getChildIterator())
            if (! holdsOnlyElements (*child, depth + 1))
                return false;

        return true;
    }
}

bool PresetFileReader::isSafeXmlText (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return XmlScanner (std::string_view (utf8, std::strlen (utf8))).isSafe();
}

PresetFileReader::Contents PresetFileReader::parse (const juce::MemoryBlock& fileBytes)
{
    Contents contents;

    if (fileBytes.isEmpty() || fileBytes.getSize() > maxFileBytes)
        return contents;

    const auto text = textOf (fileBytes);

    // Only text that starts with a tag can parse as XML; anything else may be a state blob.
    if (text.trimStart().startsWithChar ('<'))
    {
        if (! isSafeXmlText (text))
            return contents;

        if (auto xml = juce::XmlDocument (text).getDocumentElement())
        {
            if (! holdsOnlyElements (*xml, 0))
                return contents;

            auto tree = juce::ValueTree::fromXml (*xml);

            if (tree.isValid())
            {
                if (StateReader::hasFiniteParameterValues (tree))
                {
                    contents.kind = Contents::Kind::xml;
                    contents.tree = tree;
                }

                return contents;
            }
        }
    }

    auto tree = StateReader::read (fileBytes.getData(), fileBytes.getSize());

    if (tree.isValid())
    {
        contents.kind = Contents::Kind::blob;
        contents.tree = tree;
        contents.bytes = fileBytes;
    }

    return contents;
}

PresetFileReader::Contents PresetFileReader::read (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! SafeFile::read (file, bytes, maxFileBytes))
        return {};

    return parse (bytes);
}
