// UIPrivacyButton: opens the privacy-policy setting through the runtime's open-URL client, and a
// setting that is not a web address opens nothing.
#include "engine/clients/open_url/open_url_service.h"
#include "game/ui/ui_privacy_button.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::UI::PrivacyPolicyUrl;
using Ostrin::Glidepot::UI::UIPrivacyButton;

namespace
{
struct PrivacyButtonTest : UiTest::RuntimeFixture
{
    Handle<UIPrivacyButton> Button;
    // The setting is a global that the tests write to. This copy is taken while the fixture is
    // built, before a test body runs, and the destructor puts it back so that no test sees
    // another's address.
    const std::string SavedUrl = PrivacyPolicyUrl;

    PrivacyButtonTest()
    {
        LoadScene([this](Scene& scene)
                  { Button = &scene.CreateObject("Privacy").AddComponent<UIPrivacyButton>(); });
    }
    ~PrivacyButtonTest() override { PrivacyPolicyUrl = SavedUrl; }
    const std::vector<std::string>& Opened() { return OpenUrlService::Of(Rt).Recorder()->Opened(); }
};
} // namespace

TEST_F(PrivacyButtonTest, WithoutAnAddressFromTheBuildItIsTheShippedPageForTheFrontendToPlace)
{
    EXPECT_EQ(PrivacyPolicyUrl, Ostrin::Glidepot::UI::kShippedPrivacyPage);
    // Headless, where no frontend has placed it, it opens nothing.
    Button->Open();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(PrivacyButtonTest, OpenHandsThePrivacyPolicyToTheClientEachTime)
{
    PrivacyPolicyUrl = "https://maker.example/glidepot/privacy";
    Button->Open();
    Button->Open();
    // Two equal entries: the second press is handed on like the first, not dropped as a repeat.
    EXPECT_EQ(Opened(), std::vector<std::string>(2, "https://maker.example/glidepot/privacy"));
}

TEST_F(PrivacyButtonTest, ASettingThatIsNoWebAddressOpensNothing)
{
    // Other schemes are refused, and so is a bare host: maker.example/privacy has no scheme in
    // front.
    for (const char* url : {"", "file:///etc/passwd", "javascript:void(0)", "maker.example/privacy"})
    {
        PrivacyPolicyUrl = url;
        Button->Open();
    }
    EXPECT_TRUE(Opened().empty());
    // An empty list alone would also fit a button that does nothing; the warning shows that a
    // setting was looked at and refused.
    EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "not a web address"));
}
