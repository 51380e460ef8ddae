// GetComponent on an interface object that carries what a button does (a RectTransform, an Image, a
// Text, a Button, a CanvasGroup): by a final class at the front and at the end of the list, by a base
// class (Selectable finds the Button), and a miss. The scene builders and the event system ask these
// questions by the hundred when a board or a panel is made.
#include "bench/statistics.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <benchmark/benchmark.h>

namespace
{

struct ButtonObject
{
    Engine::Runtime Rt;
    Engine::GameObject* Object = nullptr;

    ButtonObject()
    {
        Rt.Scenes().SetBuildList({{"Main", nullptr}});
        Rt.Scenes().LoadSceneNow(0);
        Object = &Rt.CreateObject("button");
        Object->AddComponent<Engine::RectTransform>();
        Object->AddComponent<Engine::Image>();
        Object->AddComponent<Engine::Text>();
        Object->AddComponent<Engine::Button>();
        Object->AddComponent<Engine::CanvasGroup>();
    }
};

template <class T>
void BM_GetComponent(benchmark::State& state)
{
    ButtonObject button;
    const Engine::GameObject& object = *button.Object;
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<T>());
}
BENCHMARK(BM_GetComponent<Engine::RectTransform>)
    ->Name("BM_GetComponent/first/RectTransform")
    ->Apply(Bench::WithMinimum);
BENCHMARK(BM_GetComponent<Engine::CanvasGroup>)
    ->Name("BM_GetComponent/last/CanvasGroup")
    ->Apply(Bench::WithMinimum);
BENCHMARK(BM_GetComponent<Engine::Selectable>)
    ->Name("BM_GetComponent/base/Selectable")
    ->Apply(Bench::WithMinimum);
BENCHMARK(BM_GetComponent<Engine::Canvas>)->Name("BM_GetComponent/miss/Canvas")->Apply(Bench::WithMinimum);

} // namespace
