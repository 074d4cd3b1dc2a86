/*
 * Takes over the references by move; no control is wired here.
 */
#include "title/debug/DebugPuzzle.h"

DebugPuzzle::DebugPuzzle(Parts parts) : _parts(std::move(parts)) {}
