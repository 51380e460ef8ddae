// Messages from the game to its page (index.html): the first frame is on screen (the loading bar goes),
// or the game cannot run here (the page shows why). The page defines Module.glidepotStatus to hear them.
#pragma once

#include <string>

namespace Web::Page
{

void ReportReady();
void ReportFailure(const std::string& message);
// Milliseconds since the page began to load (performance.now()).
double Now();

} // namespace Web::Page
