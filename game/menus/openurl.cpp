// openurl.
#include "game/menus/openurl.h"

#include "engine/core/reflection.h"
#include "engine/platform/open_url.h"

// Hands the link supplied by a button's binding to the engine's URL opener, unchanged.
void openurl::describe(engine::TypeBuilder<openurl>& t) { t.op("url", &openurl::url); }

void openurl::url(std::string link) { engine::openUrl(link); }

BUSLINE_REGISTER(openurl)
