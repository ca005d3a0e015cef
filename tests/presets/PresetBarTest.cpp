/*
 * Tests the editor's preset bar on a processor's store: the text, category rows and current index
 * it shows, and how it follows selection, stepping, host restores, deletion, refused saves and
 * heart clicks in its menu. makeBar counts the constructor's callback in loadedCalls and
 * onPresetChanged in changedCalls, so each test can check how often either fires. barOf flattens
 * the bar to "text | rows | index", so one expectation covers all three at once.
 */
#include "tests/presets/LibraryTestSupport.h"

#include "presets/browser/ModernPresetSelectorWrapper.h"

using namespace LibraryTestSupport;

namespace
{
    /** The editor's preset bar on a processor's store, with onPresetChanged counted. */
    struct PresetBarTest : LibraryFixture
    {
        std::unique_ptr<ModernPresetSelectorWrapper> makeBar()
        {
            auto bar = std::make_unique<ModernPresetSelectorWrapper> (&store(), [this] { ++loadedCalls; });
            bar->onPresetChanged = [this] { ++changedCalls; };
            // Giving the bar a size lays out its selector, which the first test checks fills it.
            bar->setBounds (0, 0, 400, 40);
            return bar;
        }

        /** What the bar shows: its text, its rows and its mark. */
        static juce::String barOf (ModernPresetSelectorWrapper& bar)
        {
            // Wraps the selector's rows and index in a Categories, so rowsOf formats them just as
            // it formats the library's.
            PresetLibrary::Categories categories { bar.selector.categories, bar.selector.currentIndex };
            return bar.selector.text + " | " + rowsOf (categories) + " | " + juce::String (categories.currentIndex);
        }

        int loadedCalls = 0, changedCalls = 0;
    };
}

TEST_F (PresetBarTest, ShowsTheCurrentPresetItsRowsAndItsMark)
{
    makePreset ("Lead.rcp");
    makePreset ("User/Mine.rcp");
    auto bar = makeBar();

    EXPECT_EQ (bar->selector.getBounds(), bar->getLocalBounds());
    // The index counts items across the rows in order: Default 0, Lead 1, Mine 2.
    EXPECT_EQ (barOf (*bar), "Default | Default: Default / Lead: Lead / User: Mine | 0");

    bar->onPresetSelected (2);
    EXPECT_EQ (loadedCalls, 1);
    EXPECT_EQ (barOf (*bar), "Mine | Default: Default / Lead: Lead / User: Mine | 2");

    // Next from the last item, Mine, wraps around to Default.
    bar->loadNextPreset();
    EXPECT_EQ (barOf (*bar), "Default | Default: Default / Lead: Lead / User: Mine | 0");

    bar->loadPreviousPreset();
    EXPECT_EQ (bar->selector.text, "Mine");

    state().setProperty (StateProperties::presetModified, true, nullptr);
    // The modified flag shows as "*" once the bar refreshes.
    bar->refresh();
    EXPECT_EQ (barOf (*bar), "Mine* | Default: Default / Lead: Lead / User: Mine | 2");
}

TEST_F (PresetBarTest, FollowsAHostRestoreWithinOnePoll)
{
    makePreset ("Lead.rcp", 140.0f);
    auto bar = makeBar();

    // The first tick sees the name for the first time, as after opening the editor.
    bar->timerCallback();
    // The first tick counts as a change, since the bar has not seen the name before.
    EXPECT_EQ (changedCalls, 1);

    // A project saved with "Lead" loaded, restored by the host.
    GuipluginAudioProcessor other;
    other.getPresetManager().loadPresetFromFile (folder.getChildFile ("Lead.rcp"));
    const auto project = stateOf (other);
    // Restores, into this processor, a state saved by another processor with Lead loaded.
    processor.setStateInformation (project.getData(), (int) project.getSize());

    // The bar does not change until its next tick.
    EXPECT_EQ (bar->selector.text, "Default");
    bar->timerCallback();
    EXPECT_EQ (barOf (*bar), "Lead | Default: Default / Lead: Lead | 1");
    EXPECT_EQ (changedCalls, 2);

    bar->timerCallback();
    EXPECT_EQ (changedCalls, 2) << "nothing changed since the last tick";
}

TEST_F (PresetBarTest, DeletingTheCurrentPresetShowsInitAndTheHeartOff)
{
    makePreset ("Lead.rcp");
    auto bar = makeBar();
    bar->onPresetSelected (1);
    ASSERT_TRUE (bar->toggleFavoriteForCurrentPreset());
    // Adding the Favorites row above leaves the mark at 1, so that row does not shift the index.
    EXPECT_EQ (barOf (*bar), "Lead | Favorites: Lead / Default: Default / Lead: Lead | 1");

    ASSERT_TRUE (bar->deleteCurrentPreset());

    EXPECT_EQ (barOf (*bar), "Init | Default: Default | -1");
    EXPECT_EQ (bar->getCurrentPresetFile(), juce::File());
    // With no current file there is nothing to mark as a favourite, and the Favorites row has gone
    // with the deleted preset.
    EXPECT_FALSE (bar->toggleFavoriteForCurrentPreset());
}

TEST_F (PresetBarTest, ARefusedSaveLeavesTheBarTheStateAndTheFilesAsTheyWere)
{
    makePreset ("Lead.rcp");
    auto bar = makeBar();
    bar->onPresetSelected (1);

    // The folder changes behind the bar's back: a refresh would show it.
    makePreset ("Later.rcp");
    const auto barBefore = barOf (*bar);
    const auto filesBefore = snapshotOf (home());
    const auto stateBefore = stateOf (processor);

    EXPECT_FALSE (bar->savePresetAs ("Sub/Name", "User"));
    // Both names are refused before anything is refreshed, saved or changed.
    EXPECT_FALSE (bar->savePresetAs ("CON", "User"));

    EXPECT_EQ (barOf (*bar), barBefore);
    EXPECT_EQ (snapshotOf (home()), filesBefore);
    EXPECT_EQ (stateOf (processor), stateBefore);

    ASSERT_TRUE (bar->savePresetAs ("Saved", "User"));
    // A successful save refreshes the bar, which now shows Later too; Saved is the fourth item,
    // index 3.
    EXPECT_EQ (barOf (*bar), "Saved | Default: Default / Later: Later / Lead: Lead / User: Saved | 3");
}

TEST_F (PresetBarTest, AHeartInTheSubMenuReopensTheSameCategoryWhenFavoritesComesOrGoes)
{
    const auto mine = makePreset ("User/Mine.rcp");
    const auto lead = makePreset ("Lead.rcp");
    auto bar = makeBar();

    // The menu as the bar makes it on its first opening, without putting it on the screen.
    auto& selector = bar->selector;
    selector.menu = std::make_unique<ModernPresetMenu>();
    // Builds the menu as the bar does on its first opening, without showing a window.
    selector.onMenuCreated();
    auto& menu = *selector.menu;
    ASSERT_EQ (menu.favoritesManager, store().favoritesManager.get());

    const auto openRowNames = [&menu]
    {
        if (menu.openRow < 0)
            return juce::String ("closed");

        juce::StringArray names;

        for (const auto& item : menu.subMenu->items)
            names.add (item.name + (item.isFavorite ? " (fav)" : ""));

        return menu.categories[(size_t) menu.openRow].name + ": " + names.joinIntoString (", ");
    };

    const auto clickHeart = [&menu] (const juce::File& file) { menu.subMenu->onHeartClicked (file); };

    menu.setCategories (selector.categories, selector.currentIndex);
    // Before any favourite, row 2 is User.
    menu.showSubMenu (2);
    ASSERT_EQ (openRowNames(), "User: Mine");

    struct Step { const juce::File* file; int rowToOpenFirst; const char* expected; };

    const Step steps[] =
    {
        { &mine, -1, "User: Mine (fav)" },                  // "Favorites" appears above
        { &lead, 2,  "Lead: Lead (fav)" },
        { &lead, 0,  "Favorites: Mine (fav)" },              // "Favorites" stays, one item less
        { &mine, -1, "closed" },                             // the open "Favorites" goes
    };

    for (const auto& step : steps)
    {
        if (step.rowToOpenFirst >= 0)
            menu.showSubMenu (step.rowToOpenFirst);

        clickHeart (*step.file);
        EXPECT_EQ (openRowNames(), step.expected);

        // The bar's own rows show the click at once, and the editor hears of it.
        EXPECT_EQ (rowsOf ({ selector.categories, selector.currentIndex }), rowsOf ({ menu.categories, menu.currentIndex }));
    }

    // One onPresetChanged for each of the four heart clicks.
    EXPECT_EQ (changedCalls, 4);

    EXPECT_FALSE (store().favoritesManager->isFavorite (mine));
    EXPECT_FALSE (store().favoritesManager->isFavorite (lead));
    // Every favourite is removed again, so the three rows are Default, Lead and User.
    EXPECT_EQ (selector.categories.size(), 3u);
}
