// Messages from the game to its page (index.html): the first frame is on screen (the loading bar goes),
// or the game cannot run here (the page shows why). The page defines Module.glidepotStatus to hear them.
#pragma once

#include <string>

namespace Web::Page
{

void ReportReady();
void ReportFailure(const std::string& message);
// A line the page shows over the game for a while ("This level link cannot be opened: ...").
void ShowNotice(const std::string& message);
// The level of the address has been played (or could not be): the page drops it from its address, so a
// reload opens the game.
void ReportLinkDone();
// Milliseconds since the page began to load (performance.now()).
double Now();

} // namespace Web::Page
