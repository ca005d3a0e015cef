// Fuzz target: a preset file's bytes, read on their own and loaded by the preset store.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzProcessors.h"

#include "presets/store/PresetFileReader.h"
#include "presets/store/ProcessorPresetManager.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // An empty file is never written here: the store asks the user for a missing one.
    if (size == 0 || size > PresetFileReader::maxFileBytes + 1)
        return 0;

    const juce::MemoryBlock bytes (data, size);
    PresetFileReader::parse (bytes);

    auto& processor = FuzzProcessors::main();
    auto& store = processor.getPresetManager();
    const auto file = store.presetFolder.getChildFile ("Fuzz.rcp");
    FuzzEnvironment::require (file.replaceWithData (data, size), "the preset file can be written");

    const auto before = FuzzProcessors::stateOf (processor);

    if (! store.loadPresetFromFile (file))
        FuzzEnvironment::require (FuzzProcessors::stateOf (processor) == before, "a preset that is refused changes nothing");

    FuzzProcessors::requireSavedStateRestoresItself();
    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    GuipluginAudioProcessor processor;
    std::vector<juce::MemoryBlock> seeds;

    auto text = [&] (const std::string& t) { seeds.emplace_back (t.data(), t.size()); };

    // A preset as the store writes it, and the state blob form.
    if (auto xml = processor.getValueTreeState().copyState().createXml())
        text (xml->toString().toStdString());

    seeds.push_back (FuzzProcessors::stateOf (processor));

    text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Vantorv3 Current_Selected_Preset=\"Caf&#233;\" Preset_Has_Been_Modified=\"0\">"
          "<PARAM id=\"knob1\" value=\"60\"/><PARAM id=\"os\"/></Vantorv3>\r\n");
    text ("<Vantorv3 Current_Selected_Preset=\"Caf\xe9\"><PARAM id=\"knob1\" value=\"60\"/></Vantorv3>");
    text (" " + std::string (11, '\xf0') + "3 C");
    text ("<A><?p?>x</A>");
    text ("<Vantorv3><PARAM id=\"knob12\" value=\"30\"/><PARAM id=\"knob12\" value=\"0\"/><PARAM id=\"os\" value=\"1.5\"/></Vantorv3>");
    text ("<!DOCTYPE a [<!ENTITY b \"c\">]><a x=\"&b;\"/>");
    text ("<a><![CDATA[x]]><!-- c --></a>");

    // A blob naming one property twice, each an empty binary value (JUCE compared the two
    // through a null pointer), and text that starts with stray continuation bytes.
    text (std::string ("T\0\x01\x02x\0\x01\x01\x08x\0\x01\x01\x08\0", 15));
    text ("<Vantorv3 Current_Selected_Preset=\"\x80\xbf \"/>");

    // Names JUCE's parser once accepted and its XmlElement rejects.
    text ("<Vantorv3 1x=\"a\"><PARAM id=\"knob1\" -value=\"60\"/></Vantorv3>");
    text ("<Vantorv3><.PARAM id=\"knob1\" value=\"60\"/></Vantorv3>");
    return seeds;
}
