// Opening a link in the system's browser. Only http and https links leave the game; the browser is started
// directly (no shell sees the link). Without a display, or when a headless run asks for it, the link is written
// to the diagnostics instead, so tests and scripted runs never start a browser.
#pragma once
#include <string>
#include <string_view>

namespace engine {

/// What became of a request to open a link.
enum class UrlOutcome { Opened, Logged, Refused };

/// Opens an http or https link in the browser (or logs it when headless); anything else is refused with an error.
UrlOutcome openUrl(std::string_view url);
/// Why a link may not be opened ("" when it may): only http:// and https:// links with a host and no spaces or
/// control characters.
std::string urlProblem(std::string_view url);
/// Forces the logging path whatever the display says (headless runs, tests); false goes back to asking the display.
void setHeadlessLinks(bool headless);
/// Whether links are logged rather than opened now.
bool linksAreHeadless();

}  // namespace engine
