// The game's way to ask the frontend to close the app (Escape on the desktop). The desktop frontend
// reads it after each frame; the web page cannot close itself and ignores it.
#pragma once

#include "engine/core/runtime.h"

namespace Engine
{

class QuitRequest : public RuntimeService
{
public:
    explicit QuitRequest(Runtime&) {}
    static QuitRequest& Of(Runtime& runtime) { return runtime.Service<QuitRequest>(); }

    void Request() { m_Requested = true; }
    bool Requested() const { return m_Requested; }

private:
    bool m_Requested = false;
};

} // namespace Engine
