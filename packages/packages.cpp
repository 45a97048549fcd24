// The packages layer: components the game would get from third parties, written here on the engine.
// Each package lives in its own folder; this file only anchors the library.
