// UISoundButton and UIVibeButton: the switch they show on their first frame, a press that flips the
// switch and its stored value, and an inert button while the switch's owner is missing.
#include "engine/ui/image.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/ui/ui_sound_button.h"
#include "game/ui/ui_vibe_button.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Engine;
using Ostrin::Glidepot::AudioController;
using Ostrin::Glidepot::UI::UISoundButton;
using Ostrin::Glidepot::UI::UIVibeButton;

namespace
{
// Runs the same checks on the sound and the vibration button, with a parameter choosing which one
// is built. Load makes the object that owns the switch, then a button with a background and two
// icons, and steps the first frame. After that the tests compare three views of one state: the
// owner's switch, the number in the store and what the button displays. Stored values and the
// owner flag have to be set before Load, since the scene is built and started there.
constexpr glm::vec4 kOn{0.1f, 0.6f, 0.9f, 1.0f};
constexpr glm::vec4 kOff{0.5f, 0.5f, 0.5f, 1.0f};
// Differs from both switch colours, so a background the button never painted can be told apart.
constexpr glm::vec4 kUnset{0.3f, 0.2f, 0.1f, 1.0f};

// One of the two buttons, as the test sees it.
struct SwitchCase
{
    const char* Name;
    const char* Key;
    bool Sound; // else vibration
};
const SwitchCase kCases[] = {{"sound", "AUDIO_STATUS", true}, {"vibration", "VibeEnabled", false}};

// GetParam selects the component, the owner and the stored key, so helpers leave the other
// button's handle unset.
struct SwitchButtonTest : UiTest::RuntimeFixture, ::testing::WithParamInterface<SwitchCase>
{
    Handle<Image> Background;
    Handle<GameObject> OnIcon;
    Handle<GameObject> OffIcon;
    Handle<UISoundButton> Sound;
    Handle<UIVibeButton> Vibe;
    // Read while the scene is being built, so changing it after Load has no effect on that scene.
    bool WithOwner = true;

    // May be called again in one test: the new scene's objects replace the old ones in the
    // handles, while Prefs keeps its contents.
    void Load()
    {
        LoadScene(
            [this](Scene& scene)
            {
                if (WithOwner && GetParam().Sound)
                    scene.CreateObject("Audio").AddComponent<AudioController>();
                if (WithOwner && !GetParam().Sound)
                    scene.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>();
                GameObject& button = scene.CreateObject("Button");
                Background = &button.AddComponent<Image>();
                Background->Color = kUnset;
                OnIcon = &scene.CreateObject("On", &button.GetTransform());
                OffIcon = &scene.CreateObject("Off", &button.GetTransform());
                if (GetParam().Sound)
                {
                    Sound = &button.AddComponent<UISoundButton>();
                    Sound->SetWidgets(Background.Get(), OnIcon.Get(), OffIcon.Get(), kOn, kOff);
                }
                else
                {
                    Vibe = &button.AddComponent<UIVibeButton>();
                    Vibe->SetWidgets(Background.Get(), OnIcon.Get(), OffIcon.Get(), kOn, kOff);
                }
            });
    }
    void Press()
    {
        if (GetParam().Sound)
            Sound->ChangeSoundStatus();
        else
            Vibe->ChangeVibeStatus();
    }
    // Empty means that no owner exists, which is different from a switch that is off.
    std::optional<bool> SwitchIsOn() const
    {
        if (GetParam().Sound)
        {
            const AudioController* audio = AudioController::Instance();
            return audio ? std::optional<bool>(audio->SoundStatus()) : std::nullopt;
        }
        const NiceVibrationsManager* vibes = NiceVibrationsManager::Instance();
        return vibes ? std::optional<bool>(vibes->IsVibeEnabled()) : std::nullopt;
    }
    // Tells a key that was never written from a stored 0, which GetInt alone might not.
    std::optional<int> Stored() const
    {
        return Prefs->HasKey(GetParam().Key) ? std::optional<int>(Prefs->GetInt(GetParam().Key))
                                             : std::nullopt;
    }
    void ExpectShows(bool on) const
    {
        // Both icons are checked, since showing one without hiding the other would leave the two
        // visible together.
        EXPECT_EQ(OnIcon->ActiveSelf(), on);
        EXPECT_EQ(OffIcon->ActiveSelf(), !on);
        EXPECT_EQ(Background->Color, on ? kOn : kOff);
    }
};
} // namespace

TEST_P(SwitchButtonTest, OnAFirstStartTheButtonShowsOn)
{
    Load();
    EXPECT_EQ(SwitchIsOn(), true);
    ExpectShows(true);
}

TEST_P(SwitchButtonTest, WithTheSwitchStoredOffTheFirstFrameShowsTheOffIconAndColour)
{
    // Written before Load so that the owner finds it when it starts.
    Prefs->SetInt(GetParam().Key, 0);
    Load();
    EXPECT_EQ(SwitchIsOn(), false);
    ExpectShows(false);
}

TEST_P(SwitchButtonTest, APressFlipsTheSwitchAndStoresIt)
{
    Load();
    Press();
    EXPECT_EQ(SwitchIsOn(), false);
    // The switch starts on with nothing stored, so one press has to write a 0.
    EXPECT_EQ(Stored(), 0);
    ExpectShows(false);
}

TEST_P(SwitchButtonTest, PressingTwiceReturnsButtonSwitchAndStoredValueToWhereTheyWere)
{
    // With nothing stored the switch starts on, the first press stores 0 and the second stores 1.
    // The store therefore ends with a 1 where it had no key at all.
    for (std::optional<int> stored : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1)})
    {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "nothing stored");
        // The store outlives each reload, so the last round's value would otherwise decide this
        // round's start.
        Prefs->DeleteAll();
        if (stored)
            Prefs->SetInt(GetParam().Key, *stored);
        Load();
        // Dereferencing is valid only because the owner is present here.
        const bool before = *SwitchIsOn();
        Press();
        Press();
        EXPECT_EQ(SwitchIsOn(), before);
        EXPECT_EQ(Stored(), before ? 1 : 0);
        ExpectShows(before);
    }
}

TEST_P(SwitchButtonTest, WithoutTheSwitchsOwnerTheButtonIsInert)
{
    WithOwner = false;
    Load();
    // Stops the test if an owner exists after all, since the checks below would then prove
    // nothing.
    ASSERT_EQ(SwitchIsOn(), std::nullopt);
    Press();
    EXPECT_EQ(Background->Color, kUnset);
    // Both icons are still active, as they were created: the button has picked neither.
    EXPECT_TRUE(OnIcon->ActiveSelf());
    EXPECT_TRUE(OffIcon->ActiveSelf());
    EXPECT_EQ(Stored(), std::nullopt);
}

// Uses the case's name as the suffix, so a failure names the button instead of an index.
INSTANTIATE_TEST_SUITE_P(SoundAndVibration, SwitchButtonTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });
