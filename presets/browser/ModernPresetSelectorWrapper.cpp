#include "presets/browser/ModernPresetSelectorWrapper.h"

#include "engine/core/ParameterIDs.h"
#include "presets/browser/ModernPresetMenu.h"
#include "presets/browser/PresetSubMenu.h"
#include "presets/store/ProcessorPresetManager.h"

namespace
{
    bool isSameCategory (const PresetCategory& a, const PresetCategory& b)
    {
        return a.name == b.name && a.itemFiles == b.itemFiles;
    }

    /** The row that shows the category that was open, in a list rebuilt after a heart click:
        the row with the same name and files, or, for "Favorites" (whose items the click changed),
        the new "Favorites" row at the top; -1 when the category has gone.
    */
    int findOpenCategory (const PresetCategory& open, const std::vector<PresetCategory>& rows)
    {
        for (int row = 0; row < (int) rows.size(); ++row)
            if (isSameCategory (open, rows[(size_t) row]))
                return row;

        if (open.name == ReservedPresetNames::favoritesCategory && ! rows.empty() && rows.front().name == ReservedPresetNames::favoritesCategory)
            return 0;

        return -1;
    }
}

ModernPresetSelectorWrapper::ModernPresetSelectorWrapper (ProcessorPresetManager* store,
                                                          std::function<void()> loaded)
    : presetManager (store),
      onPresetLoaded (std::move (loaded)),
      library (*store)
{
    addAndMakeVisible (selector);

    selector.onPresetSelected = [this] (int index) { onPresetSelected (index); };
    selector.onMenuCreated = [this] { setupHeartClickHandler (presetManager->favoritesManager.get()); };

    // The poll only looks at the name: presets added or removed meanwhile show up at each opening.
    selector.onMenuOpening = [this] { refresh(); };

    refresh();
    startTimer (500);
}

ModernPresetSelectorWrapper::~ModernPresetSelectorWrapper()
{
    stopTimer();
}

void ModernPresetSelectorWrapper::resized()
{
    selector.setBounds (getLocalBounds());
}

//==============================================================================
juce::String ModernPresetSelectorWrapper::getTextToShow() const
{
    const auto name = presetManager->getCurrentPresetName();
    auto text = name.isEmpty() ? juce::String (ReservedPresetNames::noPreset) : name;

    if (presetManager->isPresetModified())
        text << "*";

    return text;
}

void ModernPresetSelectorWrapper::refresh()
{
    auto categories = library.buildCategories();

    selector.categories = std::move (categories.rows);
    selector.currentIndex = categories.currentIndex;
    selector.text = getTextToShow();
    selector.repaint();
}

void ModernPresetSelectorWrapper::timerCallback()
{
    const auto shown = library.getShownName();

    if (shown == lastShownName)
        return;

    lastShownName = shown;
    refresh();
    tellPresetChanged();
}

void ModernPresetSelectorWrapper::tellPresetChanged()
{
    if (onPresetChanged != nullptr)
        onPresetChanged();
}

//==============================================================================
juce::File ModernPresetSelectorWrapper::getCurrentPresetFile()    { return library.getCurrentPresetFile(); }
int ModernPresetSelectorWrapper::getCurrentPresetIndex()          { return library.getCurrentPresetIndex(); }

void ModernPresetSelectorWrapper::loadPresetAtIndex (int index)
{
    library.loadPresetAtIndex (index);
}

void ModernPresetSelectorWrapper::onPresetSelected (int index)
{
    // The number is only good in the rows the user picked from: the open menu's, else the bar's.
    const auto* menu = selector.menu.get();
    const auto& rows = menu != nullptr && menu->isVisible() ? menu->categories : selector.categories;

    if (const auto file = PresetLibrary::fileInRows (rows, index); file != juce::File())
        library.loadPresetFile (file);

    if (onPresetLoaded != nullptr)
        onPresetLoaded();

    refresh();
    tellPresetChanged();
}

void ModernPresetSelectorWrapper::loadPreviousPreset()
{
    if (library.loadPreviousPreset())
        refresh();
}

void ModernPresetSelectorWrapper::loadNextPreset()
{
    if (library.loadNextPreset())
        refresh();
}

bool ModernPresetSelectorWrapper::savePresetAs (const juce::String& name, const juce::String& subFolder)
{
    if (! library.savePresetAs (name, subFolder))
        return false;

    refresh();
    tellPresetChanged();
    return true;
}

bool ModernPresetSelectorWrapper::deleteCurrentPreset()
{
    if (! library.deleteCurrentPreset())
        return false;

    refresh();
    return true;
}

bool ModernPresetSelectorWrapper::toggleFavoriteForCurrentPreset()
{
    if (! library.toggleFavoriteForCurrentPreset())
        return false;

    refresh();
    return true;
}

//==============================================================================
void ModernPresetSelectorWrapper::setupHeartClickHandler (FavoritesManager* favorites)
{
    auto* menu = selector.menu.get();

    if (favorites == nullptr || menu == nullptr)
        return;

    menu->favoritesManager = favorites;

    if (menu->subMenu != nullptr)
        menu->subMenu->onHeartClicked = [this] (const juce::File& file) { onHeartClicked (file); };
}

void ModernPresetSelectorWrapper::onHeartClicked (const juce::File& file)
{
    library.toggleFavorite (file);

    // The bar's rows and the editor's heart show the click at once, as the open menu does.
    refresh();
    tellPresetChanged();

    auto* menu = selector.menu.get();

    if (menu == nullptr || menu->openRow < 0)
        return;

    const auto openRow = menu->openRow;
    const auto wasOpen = juce::isPositiveAndBelow (openRow, (int) menu->categories.size())
                             ? menu->categories[(size_t) openRow] : PresetCategory();

    menu->categories = selector.categories;
    menu->currentIndex = selector.currentIndex;
    menu->repaint();

    // The first favourite adds the "Favorites" row and the last one takes it away, moving the
    // rows below: open the same category again, not whatever now sits at its row number.
    const auto row = findOpenCategory (wasOpen, menu->categories);

    if (row >= 0)
    {
        menu->showSubMenu (row);
        return;
    }

    // The last favourite went from the open "Favorites" list: that list has nothing left to show.
    menu->closeSubMenu();
}
