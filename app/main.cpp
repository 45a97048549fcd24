// busline: play, run, validate, autoplay, replay.
#include "app/cli.h"

int main(int argc, char** argv) { return app::main(argc, argv); }
