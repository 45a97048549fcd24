// ModeSelection: the run-wide free-drive flag.
#include "game/menus/mode_selection.h"

#include "engine/core/reflection.h"

bool ModeSelection::FreeMoode = false;

void ModeSelection::describe(engine::TypeBuilder<ModeSelection>&) {}

BUSLINE_REGISTER(ModeSelection)
