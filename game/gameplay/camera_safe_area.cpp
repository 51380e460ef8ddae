/*
 * Works out which part of the screen the interface leaves free and passes it to the camera
 * controller as fractions of the screen. Compute is plain arithmetic on rectangles, while Current
 * feeds it the elements active in the hierarchy and the screen's size and insets. LateUpdate keeps
 * the last rectangle and recomputes it only when the layout generation, insets, gap or shown
 * elements change.
 */
#include "game/gameplay/camera_safe_area.h"

#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/core/runtime.h"
#include "game/gameplay/camera_controller.h"

#include <algorithm>

namespace Ostrin::Glidepot::Gameplay
{

Engine::UiRect CameraSafeArea::Compute(glm::vec2 screen, const std::vector<Engine::UiRect>& topBar, float gap,
                                       glm::vec2 insetMin, glm::vec2 insetMax,
                                       const std::vector<Engine::UiRect>& ends)
{
    const float margin = gap * std::min(screen.x, screen.y);
    // The banner's place, on the safe area's lower edge, is kept whether or not a banner has loaded, so
    // the board does not jump.
    const glm::vec2 banner = Engine::BannerPixelSize(Engine::AdSize::Standard(), static_cast<int>(screen.x),
                                                     static_cast<int>(screen.y));
    // Screen y grows upwards, so the banner raises Min.y. On a 1080 by 1920 screen with a gap of
    // 0.015 the margin is 16.2, and a banner 150 high would put the lower edge at 166.2 plus the
    // inset.
    Engine::UiRect free{insetMin + glm::vec2(0.0f, banner.y + margin),
                        screen - insetMax - glm::vec2(0.0f, margin)};
    const bool landscape = screen.x > screen.y;
    for (const Engine::UiRect& r : topBar)
    {
        if (r.Width() <= 0.0f || r.Height() <= 0.0f)
            continue;
        // Upright, a bar element lowers the top edge. Sideways, the half its centre lies in
        // decides which side moves inwards, and the height stays untouched. The min and max make
        // the result independent of the elements' order.
        if (!landscape)
            free.Max.y = std::min(free.Max.y, r.Min.y - margin);
        else if (r.Center().x < screen.x * 0.5f)
            free.Min.x = std::max(free.Min.x, r.Max.x + margin);
        else
            free.Max.x = std::min(free.Max.x, r.Min.x - margin);
    }
    // A 1536 by 2048 screen qualifies, as 2048 is below 2457.6; a 1080 by 1920 one does not, as
    // its limit is 1728. An exactly square screen counts as upright.
    if (!landscape && screen.y < kNearSquareAspect * screen.x)
        for (const Engine::UiRect& r : ends)
        {
            if (r.Width() <= 0.0f || r.Height() <= 0.0f)
                continue;
            if (r.Center().y < screen.y * 0.5f)
                free.Min.y = std::max(free.Min.y, r.Max.y + margin);
            else
                free.Max.y = std::min(free.Max.y, r.Min.y - margin);
        }
    // A screen too small for its bars still gets a view, however thin.
    free.Max = glm::max(free.Max, free.Min + glm::vec2(1.0f));
    return free;
}

Engine::UiRect CameraSafeArea::Current() const
{
    // Local lists let this const overload leave the component's reused buffers alone.
    std::vector<Engine::UiRect> bar, ends;
    return Current(bar, ends);
}

Engine::UiRect CameraSafeArea::Current(std::vector<Engine::UiRect>& bar,
                                       std::vector<Engine::UiRect>& ends) const
{
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    const auto gather = [](const auto& elements, std::vector<Engine::UiRect>& rects)
    {
        // Clearing keeps the capacity, which is what makes the reused lists free of allocation
        // once they have grown.
        rects.clear();
        for (const auto& element : elements)
            if (element && element->Object().ActiveInHierarchy())
                rects.push_back(element->ScreenRect());
    };
    gather(TopBar, bar);
    gather(Ends, ends);
    return Compute({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())}, bar,
                   Gap, input.SafeInsetMin(), input.SafeInsetMax(), ends);
}

CameraSafeArea::Shown CameraSafeArea::ShownOf(const Engine::Handle<Engine::RectTransform>& element)
{
    const Engine::RectTransform* rect = element.Get();
    return {rect, rect && rect->Object().ActiveInHierarchy()};
}

bool CameraSafeArea::SameShown() const
{
    // Besides detecting added or removed elements, equal sizes keep the iterator below from
    // running past the end.
    if (m_Shown.size() != TopBar.size() + Ends.size())
        return false;
    auto kept = m_Shown.begin();
    // This order, TopBar and then Ends, must match the one in which LateUpdate fills m_Shown.
    for (const auto* elements : {&TopBar, &Ends})
        for (const auto& element : *elements)
            if (!(ShownOf(element) == *kept++))
                return false;
    return true;
}

void CameraSafeArea::LateUpdate()
{
    Gameplay::CameraController* controller = Gameplay::CameraController::Instance();
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    // A zero width or height would end up as a divisor below.
    if (!controller || input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0)
        return;
    const Inputs now{Object().GetScene().GetRuntime().LayoutGeneration(), input.SafeInsetMin(),
                     input.SafeInsetMax(), Gap};
    if (!(now == m_Inputs && SameShown()))
    {
        m_Free = Current(m_Bar, m_Ends);
        m_Inputs = now;
        m_Shown.clear();
        for (const auto* elements : {&TopBar, &Ends})
            for (const auto& element : *elements)
                m_Shown.push_back(ShownOf(element));
    }
    const Engine::UiRect r = m_Free;
    const glm::vec2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    // Sent every frame, even when unchanged, since FitInto itself decides whether to frame again.
    // In the example above, a lower edge of 166.2 becomes 166.2 / 1920, about 0.087.
    controller->FitInto(
        {r.Min.x / screen.x, r.Min.y / screen.y, r.Width() / screen.x, r.Height() / screen.y});
}

} // namespace Ostrin::Glidepot::Gameplay
