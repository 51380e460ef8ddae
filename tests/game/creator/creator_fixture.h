// The level editor's scene in a runtime of its own, for the editor's tests: the slots by cell, its
// controls by type and name, its trace, and clicks at screen points.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/creator/creator.h"
#include "game/scenes/editor_scene.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport
{
using namespace Engine;
using namespace Ostrin::Glidepot;
using Creator::Slot;
using Creator::SlotState;
using Ostrin::Location;

// The component T on the object of that name in the active scene, or null.
template <class T>
T* NamedIn(Runtime& runtime, const std::string& name)
{
    for (const auto& o : runtime.Scenes().ActiveScene()->Objects())
        if (o->IsAlive() && o->Name() == name)
            if (T* t = o->GetComponent<T>())
                return t;
    return nullptr;
}

// A page around the editor that records what the editor asks of it; the person's answers are given by
// the test (Name, and the functions kept for a later frame).
struct FakeEditorHost : Creator::IEditorHost
{
    std::optional<std::string> Name;
    std::vector<std::string> Asked, Offered;
    std::function<void(const std::string&)> Chosen;
    std::string ExportedFile, ExportedText, SharedFragment;
    std::function<void(const std::string&, const std::string&)> Opened;
    std::function<void(const std::string&)> ShareDone;
    int GameOpened = 0, EditorOpened = 0;

    std::optional<std::string> AskName(const std::string& current) override
    {
        Asked.push_back(current);
        return Name;
    }
    void ChooseLevel(const std::vector<std::string>& names,
                     std::function<void(const std::string&)> chosen) override
    {
        Offered = names;
        Chosen = std::move(chosen);
    }
    void Export(const std::string& fileName, const std::string& text) override
    {
        ExportedFile = fileName;
        ExportedText = text;
    }
    void Import(std::function<void(const std::string&, const std::string&)> opened) override
    {
        Opened = std::move(opened);
    }
    void Share(const std::string& fragment, std::function<void(const std::string&)> done) override
    {
        SharedFragment = fragment;
        ShareDone = std::move(done);
    }
    void OpenGame() override { ++GameOpened; }
    void OpenEditor() override { ++EditorOpened; }
};

struct CreatorTest : ::testing::Test
{
    TestSupport::TempDir Dir{"editor"};
    Runtime Rt;
    Creator::Creator* Editor = nullptr;
    std::vector<Json> Events;
    Trace::ScopedSink Sink{[this](const Json& r) { Events.push_back(r); }};

    CreatorTest()
    {
        Log::SetStderr(false);
        Rt.Input().SetScreenSize(1080, 1920);
        Rebuild([](Scenes::EditorSetup&) {});
    }
    // The editor scene built afresh from the test's set-up as change leaves it.
    void Rebuild(const std::function<void(Scenes::EditorSetup&)>& change)
    {
        Scenes::EditorSetup setup;
        setup.LevelFolder = Dir.Path() / "levels";
        change(setup);
        Rt.Scenes().SetBuildList({{"Editor", [setup](Scene& s) { Scenes::BuildEditorScene(s, setup); }}});
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
        Editor = Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::Creator>();
    }
    ~CreatorTest() override { Log::SetStderr(true); }

    Slot& At(int x, int y)
    {
        Slot* slot = Editor->GetSlot(Location(x, y));
        EXPECT_NE(slot, nullptr) << x << "," << y;
        return *slot;
    }
    static SlotState StateOf(const Slot& s) { return {s.FieldExist, s.PlayerId, s.TargetPlayerId}; }
    // The slider's value as its listeners get it (a dragged slider gives whole numbers only).
    void Colour(float value) { FindControl<Slider>()->OnValueChanged.Invoke(value); }
    void Targets(bool on) { FindControl<Toggle>()->SetIsOn(on); }
    void Name(const std::string& name) { FindControl<InputField>()->SetText(name); }
    template <class T>
    T* FindControl()
    {
        return Rt.Scenes().ActiveScene()->FindObjectOfType<T>();
    }
    template <class T>
    T* Named(const std::string& name)
    {
        return NamedIn<T>(Rt, name);
    }
    std::vector<Json> EventsNamed(const std::string& ev) const
    {
        std::vector<Json> out;
        for (const auto& r : Events)
            if (r["ev"] == ev)
                out.push_back(r);
        return out;
    }
    std::filesystem::path FileOf(const std::string& name) const
    {
        return Dir.Path() / "levels" / (name + ".txt");
    }
    // A press and a release of the pointer at this screen point.
    void Click(glm::vec2 screen)
    {
        Rt.Input().SetPointerPosition(screen);
        Rt.Input().SetPointerButton(true);
        Rt.Step(1.0 / 60);
        Rt.Input().SetPointerButton(false);
        Rt.Step(1.0 / 60);
    }
};
} // namespace TestSupport
