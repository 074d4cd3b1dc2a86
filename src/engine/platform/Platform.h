#pragma once

namespace engine {

// Puts every platform service back in its start state: facts to their defaults, no persistent data root,
// empty preferences and settings, no queued main-thread work, no log sinks, fresh random seed, empty
// recordings. The test harness runs it between tests.
void ResetPlatform();

}  // namespace engine
