// Puts the simulated in-app review dialog on screen with the interface's widgets: five stars to pick,
// "Not now" and "Submit". Either button leaves the dialog (the service never tells which). The dialog
// lives in a canvas above every other that survives scene loads.
#pragma once

#include "engine/clients/review/review_presenter.h"
#include "engine/core/handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class GameObject;
class Image;
class Runtime;

class UiReviewPresenter : public IReviewPresenter
{
public:
    // productName is the app's name as the dialog's title asks about it ("Enjoying <productName>?").
    UiReviewPresenter(Runtime& runtime, std::string productName);
    ~UiReviewPresenter() override;

    void ShowReviewDialog(std::function<void()> done) override;

    bool DialogOpen() const { return m_Dialog.IsAlive(); }
    GameObject* Dialog() const { return m_Dialog.Get(); }
    int Stars() const { return m_Stars; }

private:
    void Leave();
    void SetStars(int stars);

    Runtime& m_Runtime;
    std::string m_ProductName;
    std::shared_ptr<UiReviewPresenter*> m_Self;
    Handle<GameObject> m_Canvas, m_Dialog;
    std::vector<Handle<Image>> m_StarImages;
    std::function<void()> m_Done;
    int m_Stars = 0;
};

} // namespace Engine
