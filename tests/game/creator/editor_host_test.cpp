// The editor on a page that holds it (the web page's host): the row of Levels, Export, Import and Share,
// the name asked for instead of typed, Escape into the game, and the ways in from "Main" (the settings
// card, "Edit" on a link's play).
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/quit_request.h"
#include "engine/ui/text.h"
#include "game/creator/editor_session.h"
#include "game/creator/level_link.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/map_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_tutorial_hand.h"
#include "tests/game/creator/creator_fixture.h"

using namespace TestSupport;

namespace
{
// A fake host stands in for the page. The constructor rebuilds the editor with it, and the tests
// press the page's buttons by name. What the editor hands over is then read from the fake's fields
// (Offered, ExportedText, SharedFragment). The callbacks it was given (Chosen, Opened, ShareDone)
// are called by the test itself, as a page would when the player has picked something, so an
// operation has two halves and the second only happens when the test makes it. The outcome is read
// from the message line and the editor's snapshot.
struct EditorHostTest : CreatorTest
{
    std::shared_ptr<FakeEditorHost> Host = std::make_shared<FakeEditorHost>();

    EditorHostTest()
    {
        // The base class is constructed before Host exists, so the editor it set up cannot know
        // the host; rebuilding here, once the member is initialised, gives it one.
        Rebuild([this](Scenes::EditorSetup& setup) { setup.Host = Host; });
    }
    // This refers to the live text, not a copy, so call it again after each step.
    const std::string& Message() { return Named<Text>("Message")->Content; }
    // The button must exist, because Named returns null for a name it does not find.
    void Press(const std::string& button) { Named<Button>(button)->OnClick.Invoke(); }
    // A ball of colour 1 one slide from its target.
    void Draw()
    {
        // Three floor cells in a row come first, drawn with the brush at colour 0 and targets off.
        // The ball then goes on the left cell and the target on the right one. The brush is put
        // back at the end so that later clicks draw floor again.
        Editor->ClickSlot(At(-1, 0));
        Editor->ClickSlot(At(0, 0));
        Editor->ClickSlot(At(1, 0));
        Colour(1);
        Editor->ClickSlot(At(-1, 0));
        Targets(true);
        Editor->ClickSlot(At(1, 0));
        Colour(0);
        Targets(false);
    }
    void Escape()
    {
        // The release gets a frame of its own, so a second call counts as a new press and not as a
        // key still held down.
        Rt.Input().SetKey(Key::Escape, true);
        Rt.Step(1.0 / 60);
        Rt.Input().SetKey(Key::Escape, false);
        Rt.Step(1.0 / 60);
    }
};
} // namespace

TEST_F(EditorHostTest, SavedLevelsAreListedAndTheOneChosenLoads)
{
    Press("LevelsButton");
    EXPECT_EQ(Message(), "No levels kept in " + (Dir.Path() / "levels").string() + " yet");
    Draw();
    const auto grid = Editor->Snapshot();
    // Saved in reverse alphabetical order, so the offered list shows sorting and not merely the
    // order of saving.
    for (const char* name : {"b level", "a level"})
    {
        Name(name);
        Editor->SaveLevel();
        ASSERT_TRUE(Editor->LastResult().Ok) << Editor->LastResult().Message;
    }
    // Without clearing, the comparison after the load would hold even if loading did nothing.
    Press("ClearButton");
    Press("LevelsButton");
    EXPECT_EQ(Host->Offered, (std::vector<std::string>{"a level", "b level"}));
    ASSERT_TRUE(Host->Chosen);
    // Choosing is the page's half of the operation: pressing the button only offers the names, and
    // this call loads the level.
    Host->Chosen("b level");
    EXPECT_EQ(Editor->Snapshot(), grid);
    EXPECT_EQ(Editor->LevelName(), "b level");
    EXPECT_EQ(Message(), "Loaded \"b level\"");
    // The grid now equals the file it came from, so there is nothing to lose by leaving.
    EXPECT_FALSE(Editor->HasUnsavedChanges());
}

TEST_F(EditorHostTest, AnExportedLevelImportsAsTheSameGridNotYetSaved)
{
    Draw();
    Name("trip");
    Press("ExportButton");
    EXPECT_EQ(Host->ExportedFile, "trip.txt");
    EXPECT_EQ(Host->ExportedText, Editor->LevelText());
    const auto grid = Editor->Snapshot();

    Press("ClearButton");
    // The grid and the name are both emptied, so both have to come back through the import: the
    // cells from the text, and the name from the file name without its ".txt".
    Name("");
    Press("ImportButton");
    ASSERT_TRUE(Host->Opened);
    Host->Opened("trip.txt", Host->ExportedText);
    EXPECT_EQ(Editor->Snapshot(), grid);
    EXPECT_EQ(Editor->LevelName(), "trip");
    EXPECT_EQ(Message(), "Imported \"trip\"");
    EXPECT_TRUE(Editor->HasUnsavedChanges()) << "nothing kept it here yet";
    Editor->Undo();
    EXPECT_NE(Editor->Snapshot(), grid) << "the import is one edit";

    // A file that is no level changes nothing and says why; a name the rule refuses is left out.
    const auto before = Editor->Snapshot();
    // The callback kept from the single Import press is called again here and once more below, so
    // it has to serve more than one file.
    Host->Opened("notes.txt", "shopping list");
    EXPECT_EQ(Editor->Snapshot(), before);
    EXPECT_FALSE(Editor->LastResult().Ok);
    // Searching backwards from position 0 can only match at the start, which makes this a "begins
    // with" check; the reason after the file name is left open.
    EXPECT_EQ(Message().rfind("Cannot import: notes.txt: ", 0), 0u) << Message();
    Host->Opened("a:b.txt", Host->ExportedText);
    // The level itself still comes in, and the message falls back to wording without a name.
    EXPECT_EQ(Editor->LevelName(), "");
    EXPECT_EQ(Message(), "Imported the level");
}

TEST_F(EditorHostTest, ShareHandsOnTheLinkOfTheGridAndRefusesAGridThatCannotBePlayed)
{
    Press("ShareButton");
    // The refusal comes before the host is involved, so no fragment may have reached it.
    EXPECT_TRUE(Host->SharedFragment.empty());
    EXPECT_EQ(Message(), "Cannot share the grid: its level has no balls or no targets");
    Draw();
    Press("ShareButton");
    ASSERT_EQ(Host->SharedFragment.rfind("level=", 0), 0u);
    // Decoding what the host received and writing it out again must give the editor's own text,
    // which shows that the link carries the whole level and not just something of the right form.
    EXPECT_EQ(Creator::LevelSerializer::ToText(Creator::LevelLink::Decode(Host->SharedFragment)),
              Editor->LevelText());
    ASSERT_TRUE(Host->ShareDone);
    // The host reports how sharing ended, and its words are shown unchanged.
    Host->ShareDone("Link copied");
    EXPECT_EQ(Message(), "Link copied");
}

TEST_F(EditorHostTest, APressOnTheNameAsksForItAndEscapeOpensTheGameAfterAskingOnce)
{
    auto* name = FindControl<InputField>();
    Host->Name = "from the page";
    name->ActivateInputField();
    Rt.Step(1.0 / 60);
    // Exactly one question was asked, and the answer lands in the field without it keeping the
    // focus, so key presses do not go on typing into it.
    EXPECT_EQ(Host->Asked, (std::vector<std::string>{""}));
    EXPECT_EQ(name->GetText(), "from the page");
    EXPECT_FALSE(name->IsFocused());
    Host->Name.reset(); // cancelled: the name stays
    name->ActivateInputField();
    Rt.Step(1.0 / 60);
    EXPECT_EQ(name->GetText(), "from the page");

    Draw();
    // The drawing is unsaved, so the first Escape only warns. The second one leaves, and it does
    // so through the host's game page instead of a request to quit.
    Escape();
    EXPECT_EQ(Host->GameOpened, 0);
    EXPECT_EQ(Message(), "Unsaved changes: Escape again to leave");
    Escape();
    EXPECT_EQ(Host->GameOpened, 1);
    EXPECT_FALSE(QuitRequest::Of(Rt).Requested()) << "a page does not close";
}

TEST_F(CreatorTest, WithoutAHostTheEditorHasNoPageRowAndItsOperationsDoNothing)
{
    for (const char* button : {"LevelsButton", "ExportButton", "ImportButton", "ShareButton"})
        EXPECT_EQ(Named<Button>(button), nullptr) << button;
    // One cell is drawn first, so the operations have a grid to work on. The events are counted
    // after that click, and any event from the four calls would raise the count.
    Editor->ClickSlot(At(0, 0));
    const std::size_t events = Events.size();
    Editor->ChooseLevel();
    Editor->ExportLevel();
    Editor->ImportLevel();
    Editor->ShareLevel();
    EXPECT_EQ(Events.size(), events);
}

namespace
{
// The whole game with a host: "Main" from the pack, or a link's level played on its own.
struct HostedGameTest : ::testing::Test
{
    TempDir Dir{"hosted-game"};
    Runtime Rt;
    std::shared_ptr<FakeEditorHost> Host = std::make_shared<FakeEditorHost>();

    HostedGameTest()
    {
        // The log switch is static and outlives the fixture, so the destructor turns it back on
        // for the tests that follow.
        Log::SetStderr(false);
        Scenes::GameSetup setup;
        setup.Editor.LevelFolder = Dir.Path();
        setup.Editor.Host = Host;
        Rt.Input().SetScreenSize(1080, 1920);
        // This only registers the scenes. Each test loads "Main" itself, after it has set the
        // stored progress and, for a link, prepared the play.
        Rt.Scenes().SetBuildList(Scenes::BuildList(setup));
    }
    ~HostedGameTest() override { Log::SetStderr(true); }
    template <class T>
    T* Named(const std::string& name)
    {
        return NamedIn<T>(Rt, name);
    }
};
} // namespace

TEST_F(HostedGameTest, TheSettingsCardOpensTheEditor)
{
    Rt.Scenes().LoadSceneNow(Scenes::MainSceneIndex);
    Rt.Step(1.0 / 60);
    auto* button = Named<Button>("EditorButton");
    ASSERT_NE(button, nullptr);
    button->OnClick.Invoke();
    EXPECT_EQ(Host->EditorOpened, 1);
}

TEST_F(HostedGameTest, ALinksPlayShowsTheFirstSwipesHandOnlyToAPlayerStillOnTheFirstLevel)
{
    // A link plays as the first level of a pack of one: its hand shows as on the game's own first level
    // to a new player, and not to one who has passed that level (or the whole pack).
    Data::LevelData level;
    level.Fields = {{-1, 0}, {0, 0}, {1, 0}};
    // A record is id, x, y: this is a ball of colour 2 at (-1, 0), and its target of the same
    // colour is at (1, 0), one slide to the right.
    level.Players = {{2, -1, 0}};
    level.PlayerTargets = {{2, 1, 0}};
    // Only the row where both values are zero expects the hand. The last row has a nonzero
    // increment, for a player who has been through the whole pack.
    const struct
    {
        int Stored, Increment;
        bool Hand;
    } cases[] = {{0, 0, true}, {1, 0, false}, {7, 0, false}, {6, 75, false}};
    auto& session = Creator::EditorSession::Of(Rt);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stored " << c.Stored << ", increment " << c.Increment);
        // The progress has to be stored before the play is prepared, since the check at the end of
        // the round expects this same value back once the play is over.
        Rt.Prefs().SetInt("LastLevelPlayed", c.Stored);
        Rt.Prefs().SetInt(Gameplay::MapController::LevelsIncrementKey, c.Increment);
        session.PreparePlay(Rt, Creator::LevelSerializer::ToText(level),
                            Creator::EditorSession::Origin::Link);
        Rt.Scenes().LoadSceneNow(Scenes::MainSceneIndex);
        // Several frames pass before looking, so a hand that appears a little late would still be
        // caught in the rows that expect none.
        for (int i = 0; i < 3; ++i)
            Rt.Step(1.0 / 60);
        const auto* spawner =
            Rt.Scenes().ActiveScene()->FindObjectOfType<UI::TutorialSpawnerController>(true);
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->SpawnedTutorial(), c.Hand);
        EXPECT_EQ(Rt.Scenes().ActiveScene()->FindObjectOfType<UI::UITutorialHand>(true) != nullptr, c.Hand);
        // The session belongs to the runtime and is shared by all rounds, so each play must be
        // over before the next one is prepared.
        session.EndPlay(Rt);
        Rt.Step(1.0 / 60);
        ASSERT_FALSE(session.Playing);
        EXPECT_EQ(Rt.Prefs().GetInt("LastLevelPlayed"), c.Stored) << "the player's own progress is back";
    }
    // The game's own first level keeps its hand.
    Rt.Prefs().SetInt("LastLevelPlayed", 0);
    Rt.Prefs().SetInt(Gameplay::MapController::LevelsIncrementKey, 0);
    // No play is prepared this time, so "Main" opens on the game's own level.
    Rt.Scenes().LoadSceneNow(Scenes::MainSceneIndex);
    Rt.Step(1.0 / 60);
    EXPECT_NE(Rt.Scenes().ActiveScene()->FindObjectOfType<UI::UITutorialHand>(true), nullptr);
}

TEST_F(HostedGameTest, EditOnALinksPlayOpensItsLevelInTheEditorNotYetSaved)
{
    Data::LevelData level;
    level.Fields = {{-1, 0}, {0, 0}, {1, 0}};
    level.Players = {{2, -1, 0}};
    level.PlayerTargets = {{2, 1, 0}};
    // A value other than zero, so that finding it again at the end means the player's progress
    // came back.
    Rt.Prefs().SetInt("LastLevelPlayed", 7);
    auto& session = Creator::EditorSession::Of(Rt);
    session.PreparePlay(Rt, Creator::LevelSerializer::ToText(level), Creator::EditorSession::Origin::Link);
    Rt.Scenes().LoadSceneNow(Scenes::MainSceneIndex);
    Rt.Step(1.0 / 60);
    // A play from a link did not start in the editor, so it offers "Edit" instead of a way back.
    EXPECT_EQ(Named<Button>("BackToEditor"), nullptr);
    auto* edit = Named<Button>("EditLevel");
    ASSERT_NE(edit, nullptr);
    edit->OnClick.Invoke();
    // The scene change gets two frames to finish; the lookups below search the active scene and
    // need it to be the editor's.
    Rt.Step(1.0 / 60);
    Rt.Step(1.0 / 60);
    ASSERT_EQ(Rt.Scenes().ActiveScene()->Name(), "Editor");
    auto* editor = Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::Creator>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Creator::LevelSerializer::ToText(editor->Level()), Creator::LevelSerializer::ToText(level));
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_EQ(Named<Text>("Message")->Content, "Editing the level");
    // The test never calls EndPlay: pressing "Edit" has to end the play and restore the progress
    // by itself.
    EXPECT_FALSE(session.Playing);
    EXPECT_EQ(Rt.Prefs().GetInt("LastLevelPlayed"), 7) << "the player's own progress is back";
}
