/*
 * Tests what each editor action does to the undo history, the preset folder, the current preset
 * name and the heart, on a fresh editor set up by EditorActionsTest. Each step runs on the message
 * thread through onMessageThread, and flush follows any dialog answer because answers arrive as
 * posted steps. dialog() is null once a dialog has closed. contentsOf snapshots taken before an
 * action let a test show that a refused, cancelled or failed action leaves every file and its text
 * as it was. Tests that loop over cases set SCOPED_TRACE so that a failure names its case.
 */
#include "tests/common/TestPictures.h"
#include "tests/editor/EditorActionsFixture.h"

#include <filesystem>

namespace
{
    // The text of the delete button, given as UTF-8 bytes; presetButton finds a button by its
    // exact text, so this must match the label byte for byte.
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
}

//==============================================================================
TEST_F (EditorActionsTest, EachActionTakesItsOneUndoSnapshotOrNone)
{
    // The getter is called inside the message-thread lambda when the case acts, not when the table
    // is built. The returned lambda holds control by value, because the parameter dies when
    // clickOnly returns.
    const auto clickOnly = [this] (std::function<juce::Component&()> control)
    {
        return [this, control] { onMessageThread ([&] { clickButton (control()); }); };
    };

    // snapshots is the number of states an action must add to the undo history: one for preset
    // stepping and for each bypass click, none for the heart, the dialogs, the power switch and
    // the about box.
    struct Case { const char* what; std::function<void()> act; size_t snapshots; };
    // The cases run in order on one editor, so each depends on the ones before it. "save" leaves
    // "Snap" current for the checks after the loop, the two bypass cases toggle it off and on
    // again, and the about box comes last because its dimming covers the rest.
    const Case cases[] =
    {
        { "previous", clickOnly ([this]() -> juce::Component& { return access->presetButton ("<"); }), 1 },
        { "next", clickOnly ([this]() -> juce::Component& { return access->presetButton (">"); }), 1 },
        { "heart", clickOnly ([this]() -> juce::Component& { return access->heartButton(); }), 0 },
        { "save, cancelled", [this] { openAndAnswer ("+", "Cancel"); }, 0 },
        { "save", [this] { openAndAnswer ("+", "Save", "Snap"); }, 0 },
        { "delete, cancelled", [this] { openAndAnswer (minus, "Cancel"); }, 0 },
        { "bypass (off)", clickOnly ([this]() -> juce::Component& { return access->bypassButton(); }), 1 },
        { "bypass (on)", clickOnly ([this]() -> juce::Component& { return access->bypassButton(); }), 1 },
        { "power switch", clickOnly ([this]() -> juce::Component& { return access->switchFor (ParameterIDs::power); }), 0 },
        { "about box (its dimming covers the rest)", clickOnly ([this]() -> juce::Component& { return access->logoButton(); }), 0 },
    };

    for (const auto& c : cases)
    {
        // The depth is read fresh for each case and only the difference is checked: with 4 states
        // before "previous", there must be exactly 5 after it.
        const auto before = onMessageThread ([this] { return undoDepth(); });
        c.act();
        EXPECT_EQ (onMessageThread ([this] { return undoDepth(); }), before + c.snapshots) << c.what;
    }

    // The end state shows the actions really happened, even those that added no snapshot: the save
    // wrote and selected "Snap", the about box is still shown, and the one power click left the
    // parameter below 0.5.
    onMessageThread ([this]
    {
        EXPECT_TRUE (userPreset ("Snap").existsAsFile());
        EXPECT_EQ (currentName(), "Snap");
        EXPECT_TRUE (access->aboutDialog()->isVisible());
        EXPECT_FALSE (parameter (ParameterIDs::power).getValue() >= 0.5f);
    });

    // Each click on "BYPASS" or the power switch was one gesture for the host.
    EXPECT_EQ (host->gestureBegins, 3);
    // Ends must match begins, so the host is never left with an open gesture.
    EXPECT_EQ (host->gestureEnds, 3);
}

TEST_F (EditorActionsTest, SaveAsksForANameAndSavesIntoUser)
{
    // Settling first matters here: without it, the field's posted first text would replace what
    // typeOver types below.
    clickAndSettle ("+");

    onMessageThread ([this]
    {
        auto* window = dialog();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Save Preset");
        EXPECT_EQ (access->presetDialogs().getMessage(), "Enter preset name:");
        EXPECT_EQ (&window->getLookAndFeel(), &access->alertLook());
        EXPECT_TRUE (window->isCurrentlyModal());
        ASSERT_EQ (window->getNumButtons(), 2);
        EXPECT_EQ (window->getButton (0)->getButtonText(), "Save");
        EXPECT_EQ (window->getButton (1)->getButtonText(), "Cancel");
        // The field starts with the current preset's name.
        EXPECT_EQ (window->getTextEditorContents ("name"), "Default");

        // The field has the keyboard focus, so typing goes straight into it.
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), window->getTextEditor ("name"));
        saveTestPicture (window->createComponentSnapshot (window->getLocalBounds()), "save-dialog");

        // typeOver selects all and backspaces before typing, so "Default" is replaced rather than
        // added to.
        typeOver ("Warm Mix");
        clickDialogButton ("Save");
    });

    flush();

    onMessageThread ([this]
    {
        EXPECT_EQ (dialog(), nullptr);
        EXPECT_TRUE (userPreset ("Warm Mix").existsAsFile());
        EXPECT_EQ (currentName(), "Warm Mix");
        EXPECT_EQ (access->presetBar().selector.text, "Warm Mix");
        // Only the editor remains on the desktop, which shows the dialog's window has gone as
        // well.
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 1);
    });
}

TEST_F (EditorActionsTest, SavingUnderTheShownNameReplacesThatFileInOneStep)
{
    onMessageThread ([this]
    {
        ASSERT_TRUE (store().savePresetAs ("Mine", "User"));
        // Changing a parameter makes the new save differ from the file on disk, so the check after
        // the save can tell whether the file was rewritten.
        setNormalised (ParameterIDs::lowFreq, 0.25f);
    });

    const auto file = userPreset ("Mine");
    const auto before = file.loadFileAsString();

    // A second name for the old file: a write in place would change what it shows too, while
    // a new file renamed over the old one leaves it as it was.
    const auto keep = folder.getChildFile ("kept-old-contents");
    // The link sits in the preset folder, not in "User", so it does not count towards the single
    // child checked below.
    std::filesystem::create_hard_link (file.getFullPathName().toStdString(), keep.getFullPathName().toStdString());

    clickAndSettle ("+");

    onMessageThread ([this]
    {
        ASSERT_NE (dialog(), nullptr);
        EXPECT_EQ (dialog()->getTextEditorContents ("name"), "Mine");
        clickDialogButton ("Save");
    });

    flush();

    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_EQ (keep.loadFileAsString(), before);
    // Exactly one entry in "User", Mine.rcp itself.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "no temporary file is left beside it";
}

TEST_F (EditorActionsTest, CancelEscapeAndAnEmptyNameSaveNothing)
{
    enum class Answer { cancel, escape, emptyName };

    for (const auto answer : { Answer::cancel, Answer::escape, Answer::emptyName })
    {
        // The trace shows the answer as its enum index: 0 cancel, 1 escape, 2 empty name.
        SCOPED_TRACE ((int) answer);
        const auto before = contentsOf (folder);

        clickAndSettle ("+");

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            typeOver ("Never");

            switch (answer)
            {
                case Answer::cancel:     clickDialogButton ("Cancel"); break;
                // pressKey returns true only when the focused component's peer handled the key, so
                // this also checks that Escape reached the dialog.
                case Answer::escape:     EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey))); break;
                // typeOver with an empty string clears the field, so Save is pressed with no name
                // at all.
                case Answer::emptyName:  typeOver ({}); clickDialogButton ("Save"); break;
            }
        });

        flush();

        onMessageThread ([&]
        {
            EXPECT_EQ (dialog(), nullptr);
            // Comparing whole maps catches added files as well as changed text.
            EXPECT_EQ (contentsOf (folder), before);
            EXPECT_EQ (currentName(), "Default");
        });
    }
}

TEST_F (EditorActionsTest, ARefusedNameIsExplainedAndKeptForCorrection)
{
    // The list holds a path separator, a backslash climb, "CON", a leading space, a question mark,
    // a trailing dot, a leading tilde and a 129-character name.
    const juce::String refused[] = { "a/b", "..\\up", "CON", " padded", "what?", "dot.", "~home",
                                     juce::String::repeatedString ("x", 129) };

    for (const auto& name : refused)
    {
        SCOPED_TRACE (name.toStdString());
        const auto before = contentsOf (folder);

        // openAndAnswer types the name over the field and presses Save.
        openAndAnswer ("+", "Save", name);

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            EXPECT_TRUE (dialog()->isCurrentlyModal());
            EXPECT_EQ (access->presetDialogs().getMessage(), PresetDialogs::refusedNameMessage);
            // After a refusal the dialog stays modal and shows the refused text as typed, so the
            // user can correct it.
            EXPECT_EQ (dialog()->getTextEditorContents ("name"), name);
            EXPECT_EQ (contentsOf (folder), before);
            EXPECT_EQ (currentName(), "Default");
            // Cancel closes the dialog before the next name opens a fresh one.
            clickDialogButton ("Cancel");
        });

        flush();
    }

    // Corrected in the same dialog, the name saves.
    openAndAnswer ("+", "Save", "what?");

    onMessageThread ([this]
    {
        ASSERT_NE (dialog(), nullptr);
        saveTestPicture (dialog()->createComponentSnapshot (dialog()->getLocalBounds()), "save-dialog-refused");
        // The dialog still holds "what?" from the refusal; replacing it with "what" in the same
        // dialog saves.
        typeOver ("what");
        clickDialogButton ("Save");
    });

    flush();
    EXPECT_TRUE (userPreset ("what").existsAsFile());
    onMessageThread ([this] { EXPECT_EQ (dialog(), nullptr); });
}

TEST_F (EditorActionsTest, AUserFolderThatCannotBeWrittenShowsTheErrorAndKeepsEveryFile)
{
    enum class Setup { userIsAFile, readOnlyFolder };

    for (const auto setup : { Setup::userIsAFile, Setup::readOnlyFolder })
    {
        SCOPED_TRACE ((int) setup);
        const auto user = folder.getChildFile ("User");
        // Holds the read-only state only in the second case. Resetting it below gives back write
        // access before the folder is deleted, which would otherwise fail.
        std::unique_ptr<ReadOnlyFolder> readOnly;

        if (setup == Setup::userIsAFile)
        {
            // A plain file named "User" stands where the preset folder needs a directory.
            ASSERT_TRUE (user.replaceWithText ("not a folder"));
        }
        else
        {
            ASSERT_TRUE (user.deleteRecursively() && user.createDirectory());
            // The save makes "Mine" current and gives it an existing file, hence nameBefore rather
            // than "Default".
            ASSERT_TRUE (store().savePresetAs ("Mine", "User"));
            readOnly = std::make_unique<ReadOnlyFolder> (user);

            // GTEST_SKIP returns from the test body; this is the last case, so no later case is
            // lost.
            if (! readOnly->isApplied())
                GTEST_SKIP() << "this system lets us make no folder read-only";
        }

        const auto before = contentsOf (folder);
        const auto nameBefore = currentName();

        openAndAnswer ("+", "Save", "Mine");

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            EXPECT_EQ (access->presetDialogs().getMessage(), PresetDialogs::saveFailedMessage);
            EXPECT_EQ (dialog()->getTextEditorContents ("name"), "Mine");
            EXPECT_EQ (contentsOf (folder), before);
            EXPECT_EQ (currentName(), nameBefore);
            // Escape closes the error dialog so the next case starts with none open.
            EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
        });

        flush();
        readOnly.reset();
        // Removes "User", whether a file or a folder, so the next case builds its own.
        user.deleteRecursively();
    }
}

TEST_F (EditorActionsTest, DeleteAsksFirstAndEscapeOrCancelKeepThePreset)
{
    const auto file = folder.getChildFile ("Default.rcp");

    for (const bool escape : { true, false })
    {
        onMessageThread ([&]
        {
            // The delete dialog has no text field to settle, so the click and the checks share one
            // message-thread step.
            clickButton (access->presetButton (minus));

            ASSERT_NE (dialog(), nullptr);
            EXPECT_EQ (dialog()->getName(), "Delete Preset");
            // The question quotes the current preset's name.
            EXPECT_EQ (access->presetDialogs().getMessage(), "Delete \"Default\"?");
            EXPECT_EQ (&dialog()->getLookAndFeel(), &access->alertLook());
            ASSERT_EQ (dialog()->getNumButtons(), 2);
            EXPECT_EQ (dialog()->getButton (0)->getButtonText(), "Delete");
            EXPECT_EQ (dialog()->getButton (1)->getButtonText(), "Cancel");

            if (escape)
                EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
            else
                clickDialogButton ("Cancel");
        });

        flush();

        onMessageThread ([&]
        {
            EXPECT_EQ (dialog(), nullptr);
            EXPECT_TRUE (file.existsAsFile());
            EXPECT_EQ (currentName(), "Default");
        });
    }

    // A favourite: its heart empties with the bar's next look at the name, not at once.
    onMessageThread ([&]
    {
        ASSERT_TRUE (store().favoritesManager->addFavorite (file));
        // The bar is told of a change so the heart takes up the new favourite before the delete.
        access->presetBar().onPresetChanged();
        ASSERT_TRUE (access->heartButton().getFavorite());
    });

    openAndAnswer (minus, "Delete");

    onMessageThread ([&]
    {
        EXPECT_EQ (dialog(), nullptr);
        EXPECT_FALSE (file.exists());
        // After the delete no preset is current, while the selector shows "Init".
        EXPECT_EQ (currentName(), "");
        EXPECT_EQ (access->presetBar().selector.text, "Init");

        EXPECT_TRUE (access->heartButton().getFavorite());
        // The fixture stopped the bar's timer, so the test steps it by hand here.
        access->presetBar().timerCallback();
        EXPECT_FALSE (access->heartButton().getFavorite());

        // With no current preset there is nothing to delete, and no dialog opens.
        clickButton (access->presetButton (minus));
        EXPECT_EQ (dialog(), nullptr);
    });
}

TEST_F (EditorActionsTest, ADeleteThatFailsSaysSoAndKeepsThePreset)
{
    // A name without a file (a project saved with a preset since removed), and a file in a
    // folder that refuses the delete.
    for (const bool missingFile : { true, false })
    {
        SCOPED_TRACE (missingFile ? "missing file" : "read-only folder");
        const auto user = folder.getChildFile ("User");
        std::unique_ptr<ReadOnlyFolder> readOnly;

        onMessageThread ([&]
        {
            // "Gone" becomes current. In the first case its file is removed at once, leaving a
            // name with no file.
            ASSERT_TRUE (store().savePresetAs ("Gone", "User"));

            if (missingFile)
                userPreset ("Gone").deleteFile();
        });

        if (! missingFile)
        {
            readOnly = std::make_unique<ReadOnlyFolder> (user);

            if (! readOnly->isApplied())
                GTEST_SKIP() << "this system lets us make no folder read-only";
        }

        const auto before = contentsOf (folder);

        openAndAnswer (minus, "Delete");

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            EXPECT_EQ (dialog()->getName(), "Delete Preset");
            // Only the start of the message is checked: the quoted name and the failure.
            EXPECT_TRUE (access->presetDialogs().getMessage().startsWith ("\"Gone\" could not be deleted"));
            EXPECT_EQ (&dialog()->getLookAndFeel(), &access->alertLook());
            // A failure dialog offers a single button, "OK".
            ASSERT_EQ (dialog()->getNumButtons(), 1);
            EXPECT_EQ (contentsOf (folder), before);
            EXPECT_EQ (currentName(), "Gone");

            if (! missingFile)
                saveTestPicture (dialog()->createComponentSnapshot (dialog()->getLocalBounds()), "delete-failed");

            clickDialogButton ("OK");
        });

        flush();
        onMessageThread ([this] { EXPECT_EQ (dialog(), nullptr); });
        // Write access comes back before the fixture deletes the folder in TearDown.
        readOnly.reset();
    }
}

TEST_F (EditorActionsTest, ClosingTheEditorUnderADialogSavesAndDeletesNothing)
{
    // Each case leaves a dialog open, or answered with the answer not yet delivered, and then
    // the host closes the window.
    struct Case
    {
        const char* what;
        const juce::String button;
        const char* answer; // nullptr: left open
    };

    // Each kind of dialog is closed under the editor twice: left open, and answered with the
    // answer still queued.
    const Case cases[] =
    {
        { "save dialog open", "+", nullptr },
        { "save answered", "+", "Save" },
        { "delete dialog open", minus, nullptr },
        { "delete answered", minus, "Delete" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = contentsOf (folder);

        clickAndSettle (c.button);

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);

            // Only the save dialog has a name field.
            if (dialog()->getTextEditor ("name") != nullptr)
                typeOver ("Late");

            if (c.answer != nullptr)
                clickDialogButton (c.answer);

            // The editor goes in the same message-thread step as the click, so a clicked answer is
            // still queued when it is destroyed.
            access.reset();
            editor.reset();
        });

        // Delivers any queued answer only after the editor is gone; the checks show it neither
        // saved nor deleted.
        flush();

        onMessageThread ([&]
        {
            // No window and no modal component may outlive the editor.
            EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
            EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
            EXPECT_EQ (contentsOf (folder), before);
            EXPECT_EQ (currentName(), "Default");
        });

        // Reopens the editor, with its bar timer stopped again, for the next case.
        openEditor();
    }
}

TEST_F (EditorActionsTest, TheHeartFollowsTheFavouritesOfTheCurrentPreset)
{
    onMessageThread ([this]
    {
        auto& heart = access->heartButton();
        auto& favourites = *store().favoritesManager;
        const auto file = folder.getChildFile ("Default.rcp");

        // The bar reports the preset when it changes; the heart then follows the list.
        EXPECT_FALSE (heart.getFavorite());
        ASSERT_TRUE (favourites.addFavorite (file));
        access->presetBar().onPresetChanged();
        EXPECT_TRUE (heart.getFavorite());

        // A click toggles both the favourites list and the heart at once, with no timer step
        // needed.
        clickButton (heart);
        EXPECT_FALSE (favourites.isFavorite (file));
        EXPECT_FALSE (heart.getFavorite());

        clickButton (heart);
        EXPECT_TRUE (favourites.isFavorite (file));
        EXPECT_TRUE (heart.getFavorite());

        // A current name without a file: the heart is empty and a click changes nothing.
        processor->getValueTreeState().state.setProperty (StateProperties::currentPreset, "Ghost", nullptr);
        access->presetBar().timerCallback();
        EXPECT_FALSE (heart.getFavorite());

        // The list is captured so the check below can show the click added and removed nothing.
        const auto entries = favourites.getEntries();
        clickButton (heart);
        EXPECT_EQ (favourites.getEntries(), entries);
        EXPECT_FALSE (heart.getFavorite());
    });
}

TEST_F (EditorActionsTest, PreviousAndNextStepThroughTheLibraryAndRefreshTheHeart)
{
    onMessageThread ([this]
    {
        // Flat order: "Default" in the preset folder, then "A" and "B" in "User".
        for (const auto* name : { "A", "B" })
            ASSERT_TRUE (store().savePresetAs (name, "User"));

        ASSERT_TRUE (store().favoritesManager->addFavorite (userPreset ("B")));
        // Loading "Default" sets the starting point of the walk.
        ASSERT_TRUE (store().loadPresetFromFile (folder.getChildFile ("Default.rcp")));

        struct Step { const char* button; const char* name; bool favourite; };
        // The walk wraps at both ends: ">" after "B" goes back to "Default", and "<" from
        // "Default" goes to "B".
        const Step steps[] = { { ">", "A", false }, { ">", "B", true }, { ">", "Default", false },
                               { "<", "B", true }, { "<", "A", false } };

        for (const auto& step : steps)
        {
            clickButton (access->presetButton (step.button));
            EXPECT_EQ (currentName(), step.name) << step.button;
            EXPECT_EQ (access->presetBar().selector.text, step.name);
            EXPECT_EQ (access->heartButton().getFavorite(), step.favourite) << step.name;
        }

        // With no presets at all, stepping changes nothing.
        folder.getChildFile ("User").deleteRecursively();
        // Removes every preset, so "<" and ">" below have nothing to step to.
        folder.getChildFile ("Default.rcp").deleteFile();

        for (const auto* button : { "<", ">" })
        {
            clickButton (access->presetButton (button));
            // "A", current after the last step, stays current.
            EXPECT_EQ (currentName(), "A");
            EXPECT_FALSE (access->heartButton().getFavorite());
        }
    });
}
