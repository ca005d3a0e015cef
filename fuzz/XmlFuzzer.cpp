// Fuzz target: JUCE's XML parser on raw bytes, handed over as JUCE's WAV reader hands it a
// metadata chunk and getXmlFromBinary a state's text (the bytes as text, then parsed), and as a
// properties file such as the editor's settings is read (its outer element first).
#include "fuzz/FuzzEnvironment.h"

#include "tests/common/AssertionsFailTests.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // JUCE asserts on bytes that are not UTF-8 and on a declared encoding other than UTF-8, and
    // goes on; nothing checks these bytes before the parser, so both are expected here.
    const AssertionsFailTests::Expected unchecked { "juce_String.cpp", "juce_XmlDocument.cpp" };

    const auto text = juce::MemoryBlock (data, size).toString();
    juce::parseXML (text);
    juce::parseXMLIfTagMatches (text, "PROPERTIES");
    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    std::vector<juce::MemoryBlock> seeds;

    auto text = [&] (const std::string& t) { seeds.emplace_back (t.data(), t.size()); };

    // Documents as JUCE writes them: a host's state, a WAV file's iXML chunk, a properties file.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (juce::MemoryBlock ("\x01\x02state", 7).toBase64Encoding());
    text (state.toString().toStdString());

    juce::XmlElement ixml ("BWFXML");
    ixml.createNewChildElement ("ASWG_VERSION")->addTextElement ("3.01");
    ixml.createNewChildElement ("ASWG")->createNewChildElement ("project")->addTextElement ("A & B <1>");
    text (ixml.toString().toStdString());

    juce::XmlElement properties ("PROPERTIES");
    auto* value = properties.createNewChildElement ("VALUE");
    value->setAttribute ("name", "editorScale");
    value->setAttribute ("val", "1.25 \"x\"\n");
    text (properties.toString().toStdString());

    // Every kind of reference, CDATA, a comment, and entities from a DTD.
    text ("<a b=\"&lt;&amp;&gt;&quot;&apos;&#233;&#x263A;\">&#65;&#X42;<![CDATA[<&>]]><!-- c --></a>");
    text ("<!DOCTYPE a [<!ENTITY b \"c\">]><a x=\"&b;\">&b;</a>");

    // What once broke the parser: an instruction before text (it looped), names XmlElement
    // rejects (built anyway), malformed UTF-8, and references cut off by the end of the text
    // (read past it).
    text ("<A><?p?>x</A>");
    text ("<A 1a=\"x\"><.B>x</.B></A>");
    text (" " + std::string (11, '\xf0') + "3 C");
    text ("<a>&#x");
    text ("<a b=\"&#x41");
    text ("<BWFXML>&#x");
    text ("<VST3PluginState>&#x");
    return seeds;
}
